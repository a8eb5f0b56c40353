/*
 * Makes the worded exercises on greatest common divisors, least common multiples and prime
 * factors, and fills the page for a chosen topic. Each generator draws its numbers, redraws pairs
 * or triples that do not suit, and returns the question text, the closing bracket and the answer
 * key. kWordedTopics ties the topic names to generators with their ranges. divisorsSubject joins
 * that table with the gcd topics, and fillDivisorsPage looks a name up there and hands the topic
 * to the matching page filler.
 */
#include "drills/divisors/divisors.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "common/numbers.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// Two numbers that share exactly the divisor g: g times two coprime factors.
Page0Exercise gcdOfMultiples(R& r, long long gLo, long long gHi, long long fLo, long long fHi) {
    // With g = 6, x = 4 and y = 9 the question shows 24 and 54, and the key is 6.
    const long long g = draw(r, gLo, gHi);
    long long x = 0;
    long long y = 0;
    // Coprime pairs are plentiful (about six in ten), so this ends quickly.
    do {
        x = draw(r, fLo, fHi);
        y = draw(r, fLo, fHi);
    } while (std::gcd(x, y) != 1 || x == y);
    return {spaced(g * x) + " 和 " + spaced(g * y) + " 最大公约数是：(", ")", plain(g)};
}

Page0Exercise lcmOfTwo(R& r, long long lo, long long hi) {
    long long a = 0;
    long long b = 0;
    // Equal numbers are redrawn, so lo must be below hi or the loop never ends. One number may
    // still divide the other: 3 and 6 give 6.
    do {
        a = draw(r, lo, hi);
        b = draw(r, lo, hi);
    } while (a == b);
    return {spaced(a) + " 和 " + spaced(b) + " 最小公倍数是：(", ")", plain(std::lcm(a, b))};
}

Page0Exercise lcmOfThree(R& r, long long lo, long long hi) {
    long long a = 0;
    long long b = 0;
    long long c = 0;
    // The range must hold at least three different values for this loop to end.
    do {
        a = draw(r, lo, hi);
        b = draw(r, lo, hi);
        c = draw(r, lo, hi);
    } while (a == b || b == c || a == c);
    return {spaced(a) + " 、" + spaced(b) + " 和 " + spaced(c) + " 最小公倍数是：(", ")",
            plain(std::lcm(std::lcm(a, b), c))};
}

// n written as its prime factors from the smallest up, the largest one left for the child.
Page0Exercise primeFactors(R& r, std::span<const long long> primes, int count) {
    // The same prime may be drawn more than once. Draws of 3, 2 and 3 sort to 2, 3, 3, so n is 18,
    // the question shows 2 and 3, and the key is 3. count must be at least 1, because the key is
    // the last factor.
    std::vector<long long> factors;
    for (int i = 0; i < count; ++i)
        factors.push_back(primes[static_cast<std::size_t>(
            draw(r, 0, static_cast<long long>(primes.size()) - 1))]);
    std::sort(factors.begin(), factors.end());
    long long n = 1;
    for (long long p : factors) n *= p;
    std::string question = spaced(n) + " =";
    for (std::size_t i = 0; i + 1 < factors.size(); ++i) question += spaced(factors[i]) + " ×";
    return {question + " (", ")", plain(factors.back())};
}

constexpr std::array<long long, 4> kSmallPrimes{2, 3, 5, 7};
constexpr std::array<long long, 5> kMiddlePrimes{2, 3, 5, 7, 11};
constexpr std::array<long long, 7> kLargerPrimes{2, 3, 5, 7, 11, 13, 17};

// The largest products the factor topics can reach are 7^3 = 343, 11^4 = 14641 and 17^5 = 1419857.
constexpr std::array<Page0Topic, 7> kWordedTopics{{
    {"求最大公约数（较难）", "求最大公约数(较难)   在括号内填入适当的数",
     [](R& r) { return gcdOfMultiples(r, 6, 40, 2, 15); }, false},
    {"求最小公倍数（简单）", "求最小公倍数(简单)   在括号内填入适当的数",
     [](R& r) { return lcmOfTwo(r, 2, 10); }, false},
    {"求最小公倍数（中等）", "求最小公倍数(中等)   在括号内填入适当的数",
     [](R& r) { return lcmOfTwo(r, 6, 30); }, false},
    {"求最小公倍数（较难）", "求最小公倍数(较难)   在括号内填入适当的数",
     [](R& r) { return lcmOfThree(r, 2, 15); }, false},
    {"分解因数（简单）", "分解质因数(简单)   填出最大的质因数",
     [](R& r) { return primeFactors(r, kSmallPrimes, 3); }, false},
    {"分解因数（中等）", "分解质因数(中等)   填出最大的质因数",
     [](R& r) { return primeFactors(r, kMiddlePrimes, 4); }, false},
    {"分解因数（较难）", "分解质因数(较难)   填出最大的质因数",
     [](R& r) { return primeFactors(r, kLargerPrimes, 5); }, false},
}};

}  // namespace

std::span<const Page0Topic> divisorWordedTopics() {
    return kWordedTopics;
}

const DivisorsSubject& divisorsSubject() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const DivisorsSubject subject(gcdTopics(), divisorWordedTopics());
    return subject;
}

bool fillDivisorsPage(Form1& f, std::string_view name) {
    const auto* topic = divisorsSubject().find(name);
    // An unknown name leaves the page as it was, and false tells the caller so.
    if (topic == nullptr) return false;
    std::visit(KindVisitor{
                   [&f](const GcdTopic* gcd) { fillGcdPage(f, *gcd); },
                   [&f](const Page0Topic* worded) { fillPage0Topic(f, *worded); },
               },
               topic->rule);
    return true;
}

}  // namespace zorvel
