#pragma once
// Sums, differences, products and quotients of two proper fractions (tab 5, page 7), each number
// stacked over its bar, the result typed as numerator over denominator in lowest terms. Every
// topic is a row of a table.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/random.h"
#include "form/controls.h"

namespace zorvel {

class Form1;
class TextMetrics;

enum class FractionOp { Add, Subtract, Multiply, Divide };

// How the two denominators of a row relate; the levels of a topic climb through these.
enum class DenominatorPair {
    Any,        // drawn independently
    Same,       // one denominator for both fractions (d2 is d1)
    Different,  // two different denominators
    Multiple,   // different, and one is a multiple of the other: it is the common denominator
    Unrelated,  // neither divides the other: the common denominator has to be worked out
    Divides,    // d1 divides d2 and is smaller, so 1/d1 ÷ 1/d2 is a whole number
};

struct FractionPairTopic {
    std::string_view name;
    FractionOp op;
    bool unitNumerators;  // both numerators are 1
    DenominatorPair pair;
    long long d1Lo, d1Hi;
    long long d2Lo, d2Hi;
    bool sumAtMostOne;  // a first sum of fractions: no more than one whole
};

// a/d1 op b/d2: two proper fractions in lowest terms, the larger first in a difference.
struct FractionPairRow {
    long long a, d1, b, d2;
    std::string numeratorKey, denominatorKey;  // the result in lowest terms, plain form
};

std::span<const FractionPairTopic> fractionPairTopics();
// Exact, whole-text lookup; nullptr when the name is not such a topic.
const FractionPairTopic* findFractionPairTopic(std::string_view name);
// The bars line: "—— × —— = ———" and so on.
std::string_view barsOf(FractionOp op);

// The reduced result of the given fractions; a whole number n is n over 1.
FractionPairRow fractionPairRow(FractionOp op, long long a, long long d1, long long b,
                                long long d2);
// d1, d2 (both again while they do not relate as the topic says), then a, b (both again while a
// fraction is not in lowest terms or the pair breaks the topic's rule). Every redraw is bounded;
// past the bound the first pair that fits, in counting order, is taken.
FractionPairRow drawFractionPairRow(const FractionPairTopic& topic, RandomSource& random);

// The numerators line and the denominators line of a row: each number centred, as near as spaces
// allow, on the middle of its bar; where a number is too wide for that, the numerator and the
// denominator of a fraction still share one centre.
struct StackedLines {
    std::string numerators, denominators;
};
struct StackLayout {
    const TextMetrics& metrics;
    Font numberFont;  // the font of the numerators and denominators lines
    Font barFont;     // the font of the bars line
    int barsLeft;     // the bars line's left edge minus the number lines' left edge
    std::string_view bars;
};
StackedLines stackFractions(const StackLayout& layout, const std::array<long long, 2>& numerators,
                            const std::array<long long, 2>& denominators);

// Fills page 7 with a set of the topic.
void fillFractionPairPage(Form1& form, const FractionPairTopic& topic);

}  // namespace zorvel
