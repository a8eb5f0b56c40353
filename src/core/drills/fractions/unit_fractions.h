#pragma once
// Sums and differences of two unit fractions (tab 5, page 7) and their topic table. The fractions
// stand on three lines: numerators, bars, denominators; the result is typed as a numerator over a
// denominator in lowest terms.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct FractionTopic {
    std::string_view name;
    bool subtract;  // 1/d1 - 1/d2, drawn again until d1 < d2
    long long d1Lo, d1Hi;
    long long d2Lo, d2Hi;
    bool d1Spaced;      // d1 in spaced form (else plain) on the denominators line
    int spacesBetween;  // spaces between d1 and the spaced d2
};

// The numerators line over every row: a space, 1, ten spaces, 1.
inline constexpr std::string_view kNumerators = " 1          1";
inline constexpr std::string_view kPlusBars = "—— + —— = ———";
inline constexpr std::string_view kMinusBars = "—— - —— = ———";

struct FractionRow {
    long long d1, d2;
    std::string denominators;                  // the denominators line
    std::string numeratorKey, denominatorKey;  // the result in lowest terms, plain form
};

std::span<const FractionTopic> fractionTopics();
// Exact, whole-text lookup; nullptr when the name is not a topic.
const FractionTopic* findFractionTopic(std::string_view name);
std::string_view barsOf(const FractionTopic& topic);

// The result of 1/d1 + 1/d2 (or -) for the given denominators.
FractionRow fractionRow(const FractionTopic& topic, long long d1, long long d2);
// Draws d1, then d2 (both again while a difference would not be positive).
FractionRow drawFractionRow(const FractionTopic& topic, RandomSource& random);

// Fills page 7 with a set of the topic.
void fillUnitFractionPage(Form1& form, const FractionTopic& topic);
// The two boxes of every row as wide as the set's longest numerator and denominator need (the
// design's 600 twips at least); they grow to the right, short of the mark.
void fitFractionBoxes(Form1& form);

}  // namespace zorvel
