#pragma once
// The program's single source of randomness and the one helper every draw goes through.

#include <cstdint>
#include <random>

namespace zorvel {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform value in [0, 1).
    virtual double next() = 0;
    // Seeds the source from the clock; start-up calls it once.
    virtual void randomize() {}
};

// m + floor(r * (n - m + 1)): a whole number from m to n inclusive, one value of the source.
long long drawInt(RandomSource& random, long long m, long long n);

// The production source: std::mt19937_64, seeded from the clock by randomize().
class MtRandom final : public RandomSource {
public:
    explicit MtRandom(std::uint64_t seed = 0) : engine_(seed) {}
    double next() override;
    void randomize() override;

private:
    std::mt19937_64 engine_;
};

// A source that gives the same values from every start: randomize() goes back to its seed, so a
// draw can be made again from its number.
class SeededSource final : public RandomSource {
public:
    explicit SeededSource(std::uint64_t seed) : seed_(seed), engine_(seed) {}
    double next() override { return engine_.next(); }
    void randomize() override { engine_ = MtRandom(seed_); }
    void reseed(std::uint64_t seed) {
        seed_ = seed;
        engine_ = MtRandom(seed);
    }

private:
    std::uint64_t seed_;
    MtRandom engine_;
};

}  // namespace zorvel
