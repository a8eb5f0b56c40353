#pragma once
// Greatest common divisors of two drawn numbers on the whole-number page (tab 7) and their topic
// table. The page-0 marker marks these sets.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct GcdTopic {
    std::string_view name;     // tree node text
    std::string_view caption;  // page caption
    long long lo, hi;          // both numbers are drawn from lo to hi
};

struct GcdRow {
    std::string question;
    std::string key;
};

std::span<const GcdTopic> gcdTopics();
// Exact, whole-text lookup; nullptr when the name is not a topic.
const GcdTopic* findGcdTopic(std::string_view name);

// Draws a, then b, again and again until they share a divisor of at least 2.
GcdRow drawGcdRow(const GcdTopic& topic, RandomSource& random);

// Euclid on the larger and the smaller number.
long long greatestCommonDivisor(long long a, long long b);

// Fills page 0 with a set of the topic.
void fillGcdPage(Form1& form, const GcdTopic& topic);

}  // namespace zorvel
