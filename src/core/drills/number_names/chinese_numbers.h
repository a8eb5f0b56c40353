#pragma once
// How a whole number is read aloud in Chinese, as primary school teaches it: by levels of four
// digits (亿, 万, ones); the zeros at the end of a level are not read, and one zero or a run of
// zeros anywhere else is read as a single "零".

#include <string>

namespace zorvel {

// The reading of n, 0 <= n < 10^12 ("三百万五千零二十" for 3005020; "十五" for 15).
std::string chineseReading(long long n);

// How many "零" the reading says.
int zerosRead(long long n);

}  // namespace zorvel
