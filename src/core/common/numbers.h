#pragma once
// Number texts shared by questions, keys and summaries.

#include <string>

namespace zorvel {

// Plain form: the shortest decimal writing, no space ("7", "-3").
std::string plain(long long value);
// Spaced form: the plain form preceded by one space (" 7").
std::string spaced(long long value);

}  // namespace zorvel
