#pragma once
// The page-2 topics of the tab "比例与分数": a proportion with one unknown term, and a fraction
// written as a decimal with two places. Every topic is a row of a table.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct Page2Exercise {
    std::string question;  // ends with the bracket before the box
    std::string key;       // digits, and "." in a decimal
};

struct Tab5Page2Topic {
    std::string_view name;
    bool showsHint;    // Label31: round half up to two places
    bool genericRule;  // the page-2 marker has no rule of its own: raise Label32
    Page2Exercise (*draw)(RandomSource& random);
};

std::span<const Tab5Page2Topic> tab5Page2Topics();
const Tab5Page2Topic* findTab5Page2Topic(std::string_view name);

// "a : b = c : d" with the term at `unknown` (0 to 3) written as x; the key is that term.
Page2Exercise proportionExercise(const std::array<long long, 4>& terms, int unknown);
// n/d as a decimal, rounded half up to two places on exact integers: "0.50", "0.33", "1.25".
std::string twoDecimals(long long numerator, long long denominator);
Page2Exercise fractionToDecimalExercise(long long numerator, long long denominator);

// Fills page 2 with a set of the topic.
void fillRatioPage(Form1& form, const Tab5Page2Topic& topic);

}  // namespace zorvel
