/*
 * Writes scaled whole numbers as decimal text and compares numbers as they were typed. The decimal
 * writers share fixedDecimal(), which places the point by counting digits; the readers share
 * partsOf(), which checks a text and splits it. Both sides work on digits, not on floating point,
 * so nothing is rounded and a typed number may be longer than a long long holds.
 */
#include "common/numbers.h"

#include <algorithm>
#include <optional>

namespace zorvel {

std::string plain(long long value) {
    return std::to_string(value);
}

std::string spaced(long long value) {
    return " " + std::to_string(value);
}

namespace {

// Writes |scaled| / 10^places with exactly `places` digits after the point (none when 0).
std::string fixedDecimal(long long scaled, int places) {
    const bool negative = scaled < 0;
    // Through unsigned, so that the smallest long long has a magnitude too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                            : static_cast<unsigned long long>(scaled);
    std::string digits = std::to_string(magnitude);
    if (places <= 0) return (negative ? "-" : "") + digits;
    const auto width = static_cast<std::size_t>(places);
    // Pads so that at least one digit stands before the point: 5 with 2 places becomes "005", then
    // "0.05".
    if (digits.size() <= width) digits.insert(0, width + 1 - digits.size(), '0');
    digits.insert(digits.size() - width, 1, '.');
    return (negative ? "-" : "") + digits;
}

}  // namespace

std::string plainDecimal(long long scaled, int places) {
    std::string text = fixedDecimal(scaled, places);
    // Without a point the zeros belong to the whole number; stripping them would turn 10 into 1.
    if (places <= 0) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string spacedDecimal(long long scaled, int places) {
    return " " + plainDecimal(scaled, places);
}

std::string oneDecimal(long long tenths) {
    return fixedDecimal(tenths, 1);
}

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A written number taken apart: its sign, its whole digits and the digits after its point.
struct Parts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool point = false;
};

// The parts are views into the caller's text, which must outlive them.
std::optional<Parts> partsOf(std::string_view text) {
    Parts p;
    if (!text.empty() && text.front() == '-') {
        p.negative = true;
        text.remove_prefix(1);
    }
    // Without a point, dot is npos and the whole rest is taken. With two points, as in "1.2.3",
    // the fraction becomes "2.3" and fails the digit test.
    const std::size_t dot = text.find('.');
    p.whole = text.substr(0, dot);
    if (!allDigits(p.whole)) return std::nullopt;
    if (dot != std::string_view::npos) {
        p.point = true;
        p.fraction = text.substr(dot + 1);
        if (!allDigits(p.fraction)) return std::nullopt;
    }
    return p;
}

std::string_view withoutLeadingZeros(std::string_view s) {
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    return s;
}

std::string_view withoutTrailingZeros(std::string_view s) {
    while (!s.empty() && s.back() == '0') s.remove_suffix(1);
    return s;
}

}  // namespace

bool isWrittenNumber(std::string_view text) {
    return partsOf(text).has_value();
}

bool isDecimalText(std::string_view text) {
    const std::optional<Parts> p = partsOf(text);
    return p && p->point;
}

bool sameValue(std::string_view typed, std::string_view key, bool samePlaces) {
    const std::optional<Parts> a = partsOf(typed);
    const std::optional<Parts> b = partsOf(key);
    if (!a || !b) return false;
    // Must come before the zeros are trimmed, since trimming hides how many places were typed.
    if (samePlaces && a->fraction.size() != b->fraction.size()) return false;
    const std::string_view aWhole = withoutLeadingZeros(a->whole);
    const std::string_view bWhole = withoutLeadingZeros(b->whole);
    const std::string_view aFraction = withoutTrailingZeros(a->fraction);
    const std::string_view bFraction = withoutTrailingZeros(b->fraction);
    // "05.00" and "5" both come down to whole "5" and an empty fraction, so they match.
    if (aWhole != bWhole || aFraction != bFraction) return false;
    // Zero has no sign: "-0" is "0".
    const bool zero = aWhole.empty() && aFraction.empty();
    return zero || a->negative == b->negative;
}

// Zeros before the point stay: "08.80" becomes "08.8".
std::string usualForm(std::string_view number) {
    const std::optional<Parts> p = partsOf(number);
    if (!p || !p->point) return std::string(number);
    std::string out = p->negative ? "-" : "";
    out += p->whole;
    const std::string_view fraction = withoutTrailingZeros(p->fraction);
    if (!fraction.empty()) (out += '.') += fraction;
    // "-0.0" has lost its fraction by now and would otherwise keep its sign.
    if (out == "-0") return "0";
    return out;
}

}  // namespace zorvel
