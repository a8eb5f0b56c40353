#include "drills/number_names/chinese_numbers.h"

#include <array>
#include <string_view>

namespace zorvel {

namespace {

constexpr std::array<std::string_view, 10> kDigits{"零", "一", "二", "三", "四",
                                                   "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, 4> kPlaces{"", "十", "百", "千"};
constexpr std::array<std::string_view, 3> kLevels{"", "万", "亿"};

// One level of four digits, 1 <= v <= 9999, without the zeros in front of its first digit.
std::string readLevel(int v) {
    std::string out;
    bool zeroPending = false;
    for (int place = 3; place >= 0; --place) {
        int power = 1;
        for (int k = 0; k < place; ++k) power *= 10;
        const int digit = v / power % 10;
        if (digit == 0) {
            if (!out.empty()) zeroPending = true;
            continue;
        }
        if (zeroPending) out += "零";
        zeroPending = false;
        out += std::string(kDigits[static_cast<std::size_t>(digit)]) +
               std::string(kPlaces[static_cast<std::size_t>(place)]);
    }
    return out;  // trailing zeros set a pending zero that is never read
}

}  // namespace

std::string chineseReading(long long n) {
    if (n == 0) return "零";
    const int levels[3] = {static_cast<int>(n / 100000000 % 10000),
                           static_cast<int>(n / 10000 % 10000), static_cast<int>(n % 10000)};
    std::string out;
    bool gap = false;  // a whole level of zeros since the last digit read
    for (int i = 0; i < 3; ++i) {
        const int v = levels[i];
        if (v == 0) {
            if (!out.empty()) gap = true;
            continue;
        }
        // Zeros before the level's first digit, or a silent level between, are read as one "零".
        if (!out.empty() && (gap || v < 1000)) out += "零";
        gap = false;
        std::string level = readLevel(v);
        // A number that starts with 一十 is read with 十 alone (十五, 十万).
        if (out.empty() && v >= 10 && v <= 19) level.erase(0, std::string_view("一").size());
        out += level + std::string(kLevels[static_cast<std::size_t>(2 - i)]);
    }
    return out;
}

int zerosRead(long long n) {
    const std::string reading = chineseReading(n);
    const std::string_view zero = "零";
    int count = 0;
    for (std::size_t at = reading.find(zero); at != std::string::npos;
         at = reading.find(zero, at + 1))
        ++count;
    return n == 0 ? 0 : count;
}

}  // namespace zorvel
