#pragma once
// A random source for tests: replays the given values in order and fails loudly when it runs dry,
// so a test pins every draw of a set, the rejected ones included.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/random.h"

namespace zorvel::test {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) : values_(values) {}

    void push(double value) { values_.push_back(value); }
    // The value that makes drawInt(m, n) give exactly `want`.
    void pushInt(long long want, long long m, long long n) {
        values_.push_back((static_cast<double>(want - m) + 0.5) / static_cast<double>(n - m + 1));
    }

    double next() override {
        if (pos_ >= values_.size())
            throw std::logic_error("ScriptedRandom ran dry after " + std::to_string(pos_) +
                                   " values");
        return values_[pos_++];
    }

    // Start-up seeds the source once; the count shows that nothing seeds it again.
    void randomize() override { ++seeds; }
    int seeds = 0;

    std::size_t used() const { return pos_; }
    std::size_t left() const { return values_.size() - pos_; }

private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
};

// Gives `value` every time and counts the draws: how many a generator makes for one row.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(double value = 0.5) : value_(value) {}
    double next() override {
        ++count;
        return value_;
    }
    int count = 0;

private:
    double value_;
};

// A real generator that start-up's seeding sets back to its seed, so a started window draws the
// same values for the same seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : seed_(seed), engine_(seed) {}
    double next() override { return engine_.next(); }
    void randomize() override { engine_ = MtRandom(seed_); }

private:
    std::uint64_t seed_;
    MtRandom engine_;
};

}  // namespace zorvel::test
