#include "common/random.h"

#include <chrono>
#include <cmath>

namespace zorvel {

long long drawInt(RandomSource& random, long long m, long long n) {
    const double r = random.next();
    return m + static_cast<long long>(std::floor(r * static_cast<double>(n - m + 1)));
}

double MtRandom::next() {
    // 53 random bits give every double in [0, 1) that a division by 2^53 can give.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void MtRandom::randomize() {
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

}  // namespace zorvel
