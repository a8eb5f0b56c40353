#include "drills/fractions/fraction_pairs.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/fractions/unit_fractions.h"
#include "drills/new_rows.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using R = RandomSource;
using enum FractionOp;
using enum DenominatorPair;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// Draws that are taken again until they fit stop here; the chance of getting this far with a
// real source is far below one in a billion, and what follows is then a fixed choice that fits.
constexpr int kMaxTries = 1000;

// The levels climb: like denominators, then one denominator a multiple of the other, then two
// that share no such shortcut; products and quotients by the size of the denominators.
constexpr std::array<FractionPairTopic, 18> kPairTopics{{
    // name, operator, numerators 1, denominators, d1, d2, sum at most one
    {"分子为任意加法（简单）", Add, false, Same, 3, 12, 3, 12, true},
    {"分子为任意加法（中等）", Add, false, Multiple, 2, 12, 2, 12, false},
    {"分子为任意加法（较难）", Add, false, Unrelated, 3, 16, 3, 16, false},
    {"分子为任意减法（简单）", Subtract, false, Same, 3, 12, 3, 12, false},
    {"分子为任意减法（中等）", Subtract, false, Multiple, 2, 12, 2, 12, false},
    {"分子为任意减法（较难）", Subtract, false, Unrelated, 3, 16, 3, 16, false},
    {"分子为1乘法（简单）", Multiply, true, Any, 2, 6, 2, 6, false},
    {"分子为1乘法（中等）", Multiply, true, Any, 2, 9, 2, 9, false},
    {"分子为1乘法（较难）", Multiply, true, Any, 10, 25, 2, 9, false},
    {"分子为1除法（简单）", Divide, true, Divides, 2, 6, 4, 18, false},
    {"分子为1除法（中等）", Divide, true, Different, 2, 12, 2, 12, false},
    {"分子为1除法（较难）", Divide, true, Different, 10, 30, 10, 30, false},
    {"分子为任意乘法（简单）", Multiply, false, Any, 2, 6, 2, 6, false},
    {"分子为任意乘法（中等）", Multiply, false, Any, 3, 10, 3, 10, false},
    {"分子为任意乘法（较难）", Multiply, false, Any, 6, 20, 6, 20, false},
    {"分子为任意除法（简单）", Divide, false, Any, 2, 6, 2, 6, false},
    {"分子为任意除法（中等）", Divide, false, Any, 3, 10, 3, 10, false},
    {"分子为任意除法（较难）", Divide, false, Any, 6, 20, 6, 20, false},
}};
constexpr TopicTable<FractionPairTopic> kPairTable{kPairTopics};

std::string_view signOf(FractionOp op) {
    switch (op) {
        case Add: return "+";
        case Subtract: return "-";
        case Multiply: return "×";
        case Divide: return "÷";
    }
    return {};
}

bool denominatorsFit(DenominatorPair pair, long long d1, long long d2) {
    switch (pair) {
        case Any: return true;
        case Same: return d1 == d2;
        case Different: return d1 != d2;
        case Multiple: return d1 != d2 && (d1 % d2 == 0 || d2 % d1 == 0);
        case Unrelated: return d1 % d2 != 0 && d2 % d1 != 0;
        case Divides: return d1 != d2 && d2 % d1 == 0;
    }
    return false;
}

bool numeratorsFit(const FractionPairTopic& topic, long long a, long long d1, long long b,
                   long long d2) {
    if (std::gcd(a, d1) != 1 || std::gcd(b, d2) != 1) return false;
    // A difference of like fractions needs two different numerators to be positive.
    if (topic.op == Subtract && d1 == d2 && a == b) return false;
    if (topic.sumAtMostOne && a * d2 + b * d1 > d1 * d2) return false;
    return true;
}

struct Denominators {
    long long d1, d2;
};

Denominators drawDenominators(const FractionPairTopic& topic, R& r) {
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const long long d1 = draw(r, topic.d1Lo, topic.d1Hi);
        const long long d2 = topic.pair == Same ? d1 : draw(r, topic.d2Lo, topic.d2Hi);
        if (denominatorsFit(topic.pair, d1, d2)) return {d1, d2};
    }
    for (long long d1 = topic.d1Lo; d1 <= topic.d1Hi; ++d1)
        for (long long d2 = topic.d2Lo; d2 <= topic.d2Hi; ++d2)
            if (denominatorsFit(topic.pair, d1, d2)) return {d1, d2};
    return {topic.d1Lo, topic.d2Lo};  // not reached: every row of the table has a fitting pair
}

struct Numerators {
    long long a, b;
};

Numerators drawNumerators(const FractionPairTopic& topic, long long d1, long long d2, R& r) {
    if (topic.unitNumerators) return {1, 1};
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const long long a = draw(r, 1, d1 - 1);
        const long long b = draw(r, 1, d2 - 1);
        if (numeratorsFit(topic, a, d1, b, d2)) return {a, b};
    }
    for (long long a = 1; a < d1; ++a)
        for (long long b = 1; b < d2; ++b)
            if (numeratorsFit(topic, a, d1, b, d2)) return {a, b};
    return {1, 1};  // not reached: 1 and d - 1 are prime to d
}

// Where `token` would stand after `prefix`: its centre, in twips from the line's left edge.
int centreAfter(const StackLayout& l, const Font& font, const std::string& prefix,
                const std::string& token) {
    return l.metrics.widthTwips(prefix + token, font) - l.metrics.widthTwips(token, font) / 2;
}

// Adds `token` to `line` after the number of spaces (at least `minSpaces`) that brings its centre
// nearest to `centre`.
void appendCentred(const StackLayout& l, std::string& line, const std::string& token, int centre,
                   int minSpaces) {
    constexpr int kMaxSpaces = 80;
    int bestSpaces = minSpaces;
    int bestDistance = -1;
    for (int k = minSpaces; k <= minSpaces + kMaxSpaces; ++k) {
        const int at = centreAfter(l, l.numberFont,
                                   line + std::string(static_cast<std::size_t>(k), ' '), token);
        const int distance = std::abs(at - centre);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            bestSpaces = k;
        }
        if (at >= centre) break;  // more spaces only move it further right
    }
    line += std::string(static_cast<std::size_t>(bestSpaces), ' ') + token;
}

}  // namespace

void fillFractionPairPage(Form1& f, const FractionPairTopic& topic) {
    openDrillPage(f, 7, topic.name);
    const std::string_view bars = barsOf(topic.op);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 7};
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const FractionPairRow row = asked.drawNew(
            [&] { return drawFractionPairRow(topic, f.random()); },
            [](const FractionPairRow& r) {
                return plain(r.a) + "/" + plain(r.d1) + " " + plain(r.b) + "/" + plain(r.d2);
            });
        const StackedLines lines =
            stackFractions({f.metrics(), f.Label22[i].font(), f.Label24[i].font(),
                            f.Label24[i].left() - f.Label22[i].left(), bars},
                           {row.a, row.b}, {row.d1, row.d2});
        f.Text9[i].setText({});
        f.Text10[i].setText({});
        set.rows.push_back({.key = row.numeratorKey,
                            .key2 = row.denominatorKey,
                            .fractions = StackedFractions{
                                .numerators = {row.a, row.b},
                                .denominators = {row.d1, row.d2},
                                .sign = std::string(signOf(topic.op)),
                                .numeratorsLine = lines.numerators,
                                .barsLine = std::string(bars),
                                .denominatorsLine = lines.denominators,
                            }});
    }
    showSet(f, std::move(set));
    fitFractionBoxes(f);
}

std::span<const FractionPairTopic> fractionPairTopics() {
    return kPairTopics;
}

const FractionPairTopic* findFractionPairTopic(std::string_view name) {
    return kPairTable.find(name);
}

std::string_view barsOf(FractionOp op) {
    switch (op) {
        case Add: return kPlusBars;
        case Subtract: return kMinusBars;
        case Multiply: return "—— × —— = ———";
        case Divide: return "—— ÷ —— = ———";
    }
    return {};
}

FractionPairRow fractionPairRow(FractionOp op, long long a, long long d1, long long b,
                                long long d2) {
    long long n = 0;
    long long d = 0;
    switch (op) {
        case Add:
            n = a * d2 + b * d1;
            d = d1 * d2;
            break;
        case Subtract:
            n = a * d2 - b * d1;
            d = d1 * d2;
            break;
        case Multiply:
            n = a * b;
            d = d1 * d2;
            break;
        case Divide:
            n = a * d2;
            d = d1 * b;
            break;
    }
    const long long g = std::gcd(n, d);
    return {a, d1, b, d2, plain(n / g), plain(d / g)};
}

FractionPairRow drawFractionPairRow(const FractionPairTopic& topic, RandomSource& random) {
    const Denominators ds = drawDenominators(topic, random);
    const Numerators ns = drawNumerators(topic, ds.d1, ds.d2, random);
    long long a = ns.a, d1 = ds.d1, b = ns.b, d2 = ds.d2;
    // A difference takes the larger fraction first, so that it is positive.
    if (topic.op == Subtract && a * d2 < b * d1) {
        std::swap(a, b);
        std::swap(d1, d2);
    }
    return fractionPairRow(topic.op, a, d1, b, d2);
}

StackedLines stackFractions(const StackLayout& l, const std::array<long long, 2>& numerators,
                            const std::array<long long, 2>& denominators) {
    constexpr std::string_view kBar = "——";
    const std::string bars(l.bars);
    const std::string bar(kBar);
    const std::size_t second = bars.find(bar, bar.size());
    const int barCentre0 = l.barsLeft + centreAfter(l, l.barFont, {}, bar);
    const int barCentre1 = l.barsLeft + centreAfter(l, l.barFont, bars.substr(0, second), bar);

    StackedLines out;
    const std::string n0 = plain(numerators[0]), n1 = plain(numerators[1]);
    const std::string d0 = plain(denominators[0]), d1 = plain(denominators[1]);
    // A number wider than the room left of its bar's middle starts at the line's left edge; its
    // partner then centres on it instead of on the bar.
    const int centre0 = std::max(
        {barCentre0, centreAfter(l, l.numberFont, {}, n0), centreAfter(l, l.numberFont, {}, d0)});
    appendCentred(l, out.numerators, n0, centre0, 0);
    appendCentred(l, out.denominators, d0, centre0, 0);
    const int centre1 =
        std::max({barCentre1, centreAfter(l, l.numberFont, out.numerators + " ", n1),
                  centreAfter(l, l.numberFont, out.denominators + " ", d1)});
    appendCentred(l, out.numerators, n1, centre1, 1);
    appendCentred(l, out.denominators, d1, centre1, 1);
    return out;
}

}  // namespace zorvel
