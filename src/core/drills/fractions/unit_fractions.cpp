/*
 * Draws sums and differences of two unit fractions and puts a set of them on page 7. A topic row
 * fixes the operation, the denominator ranges and the spacing; from it a pair of denominators is
 * drawn and the reduced result is worked out as two keys. Rows that repeat a question are redrawn
 * a limited number of times, and the answer boxes are fitted last, once the set is shown.
 */
#include "drills/fractions/unit_fractions.h"

#include <array>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/new_rows.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

constexpr std::array<FractionTopic, 6> kTopics{{
    {"分子为1加法（简单）", false, 1, 9, 1, 9, true, 9},
    {"分子为1加法（中等）", false, 10, 25, 1, 9, false, 8},
    {"分子为1加法（较难）", false, 50, 100, 50, 100, false, 7},
    {"分子为1减法（简单）", true, 1, 9, 1, 9, true, 9},
    {"分子为1减法（中等）", true, 10, 25, 10, 25, false, 6},
    {"分子为1减法（较难）", true, 50, 100, 50, 100, false, 7},
}};
constexpr TopicTable<FractionTopic> kTable{kTopics};

}  // namespace

std::span<const FractionTopic> fractionTopics() {
    return kTopics;
}

const FractionTopic* findFractionTopic(std::string_view name) {
    return kTable.find(name);
}

std::string_view barsOf(const FractionTopic& topic) {
    return topic.subtract ? kMinusBars : kPlusBars;
}

// Both denominators must be at least 1, and for a difference d1 must be below d2: equal
// denominators give a numerator of 0, and the Euclid loop would then take a remainder by zero. For
// 1/3 + 1/6, k stops at 3, common is 6 and the numerator is 3; Euclid ends with y = 3, so the keys
// are 1 and 2.
FractionRow fractionRow(const FractionTopic& topic, long long d1, long long d2) {
    // The common denominator: the first k down from d2 that divides both is their greatest
    // common divisor, so d1 * d2 / k is the least common multiple.
    long long k = d2;
    while (d1 % k != 0 || d2 % k != 0) --k;
    const long long common = d1 * d2 / k;
    const long long numerator =
        topic.subtract ? common / d1 - common / d2 : common / d1 + common / d2;
    // Lowest terms by Euclid.
    long long x = common;
    long long y = numerator;
    while (x % y != 0) {
        const long long r = x % y;
        x = y;
        y = r;
    }
    FractionRow row;
    row.d1 = d1;
    row.d2 = d2;
    row.denominators = (topic.d1Spaced ? spaced(d1) : plain(d1)) +
                       std::string(static_cast<std::size_t>(topic.spacesBetween), ' ') + spaced(d2);
    row.numeratorKey = plain(numerator / y);
    row.denominatorKey = plain(common / y);
    return row;
}

FractionRow drawFractionRow(const FractionTopic& topic, RandomSource& random) {
    long long d1 = 0;
    long long d2 = 0;
    // A table row that subtracts needs d1Lo below d2Hi, since this loop has no limit on its tries.
    // Equal denominators are redrawn too, because their difference is zero.
    do {
        d1 = drawInt(random, topic.d1Lo, topic.d1Hi);
        d2 = drawInt(random, topic.d2Lo, topic.d2Hi);
    } while (topic.subtract && d1 >= d2);
    return fractionRow(topic, d1, d2);
}

void fillUnitFractionPage(Form1& f, const FractionTopic& topic) {
    openDrillPage(f, 7, topic.name);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 7};
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        // The numerators are 1 and the topic fixes the sign, so the denominators line alone
        // identifies a question; the same two denominators in swapped order count as a new one.
        const FractionRow row = asked.drawNew([&] { return drawFractionRow(topic, f.random()); },
                                              [](const FractionRow& r) { return r.denominators; });
        f.Text9[i].setText({});
        f.Text10[i].setText({});
        set.rows.push_back({.key = row.numeratorKey,
                            .key2 = row.denominatorKey,
                            .fractions = StackedFractions{
                                .numerators = {1, 1},
                                .denominators = {row.d1, row.d2},
                                .sign = topic.subtract ? "-" : "+",
                                .numeratorsLine = std::string(kNumerators),
                                .barsLine = std::string(barsOf(topic)),
                                .denominatorsLine = row.denominators,
                            }});
    }
    showSet(f, std::move(set));
    fitFractionBoxes(f);
}

void fitFractionBoxes(Form1& f) {
    constexpr int kDesignWidth = 600;
    // One width serves the whole column, measured in the first row's font.
    const int numerators =
        boxWidthFor(f.metrics(), f.answerKey, f.Text9[0].font(), kDesignWidth, false);
    const int denominators =
        boxWidthFor(f.metrics(), f.answerKey2, f.Text10[0].font(), kDesignWidth, false);
    for (int i = 0; i < kRows; ++i) {
        f.Text9[i].setWidth(numerators);
        f.Text10[i].setWidth(denominators);
    }
}

}  // namespace zorvel
