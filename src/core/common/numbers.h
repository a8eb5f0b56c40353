#pragma once
// Number texts shared by questions, keys and summaries.

#include <string>
#include <string_view>

namespace zorvel {

// Plain form: the shortest decimal writing, no space ("7", "-3").
std::string plain(long long value);
// Spaced form: the plain form preceded by one space (" 7").
std::string spaced(long long value);

// A decimal value held exactly as a whole count of 10^-places units: 2385 with places 2 is 23.85.
// Plain form: the shortest decimal writing, no trailing zeros after the point and no point for a
// whole value ("23.85", "10", "0.5").
std::string plainDecimal(long long scaled, int places);
// Spaced form of such a value: one space, then the plain form (" 23.85", " 10").
std::string spacedDecimal(long long scaled, int places);
// One-decimal text of a count of tenths: exactly one digit after the point ("7.0", "0.5").
std::string oneDecimal(long long tenths);

// Whether `text` is a number as a child writes it: an optional "-", digits, and optionally a
// point followed by digits ("5", "08.80", "-0.5"; not ".5", "5." or "5,0").
bool isWrittenNumber(std::string_view text);
// Whether `text` is a written number with a decimal point.
bool isDecimalText(std::string_view text);
// Whether two written numbers have the same value: leading zeros before the point and trailing
// zeros after it do not count ("5" = "5.0" = "05.00"). With `samePlaces`, the digits after the
// point must be as many as well ("0.50" but not "0.5"). False when either is not a number.
bool sameValue(std::string_view typed, std::string_view key, bool samePlaces = false);
// A written number the way it is usually written: no trailing zeros after the point and no point
// for a whole value ("5.0" -> "5", "8.80" -> "8.8"). Anything else comes back as it is.
std::string usualForm(std::string_view number);

}  // namespace zorvel
