#include "common/numbers.h"

namespace zorvel {

std::string plain(long long value) { return std::to_string(value); }

std::string spaced(long long value) { return " " + std::to_string(value); }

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
    if (digits.size() <= width) digits.insert(0, width + 1 - digits.size(), '0');
    digits.insert(digits.size() - width, 1, '.');
    return (negative ? "-" : "") + digits;
}

}  // namespace

std::string plainDecimal(long long scaled, int places) {
    std::string text = fixedDecimal(scaled, places);
    if (places <= 0) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string spacedDecimal(long long scaled, int places) {
    return " " + plainDecimal(scaled, places);
}

std::string oneDecimal(long long tenths) { return fixedDecimal(tenths, 1); }

}  // namespace zorvel
