#pragma once
// Number texts shared by questions, keys and summaries.

#include <string>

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

}  // namespace zorvel
