#include "common/numbers.h"

namespace zorvel {

std::string plain(long long value) { return std::to_string(value); }

std::string spaced(long long value) { return " " + std::to_string(value); }

}  // namespace zorvel
