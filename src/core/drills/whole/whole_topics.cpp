/*
 * Holds the whole-number topics as data and draws a question with its key for any of them. The
 * private rules give the ranges and limits; topicsFrom derives from them, at compile time, the
 * public topics that callers look up by name. Such a topic carries only an index back to its rule,
 * which drawWholeRow uses to draw operands until the rule accepts them and then to write the
 * question. Reordering or adding rules is therefore harmless as long as the topics are derived
 * from the same array.
 */
#include "drills/whole/whole_topics.h"

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "common/numbers.h"
#include "drills/topic_table.h"

namespace zorvel {
namespace {

struct Range {
    long long lo;
    long long hi;
    // Both ends belong to the range: {0, 100} accepts a sum of exactly 100.
    constexpr bool holds(long long v) const { return lo <= v && v <= hi; }
};

// Stands for an open upper end, so that holds needs no special case.
constexpr long long kNoLimit = std::numeric_limits<long long>::max();

// How a subtraction may treat the columns: anything goes, no column may borrow (every digit of
// the subtrahend at most the minuend's), or the units column must borrow.
enum class Borrow { Any, Never, Units };

// One topic. The two operands are drawn in this order, each from its range, and drawn again
// (both, first one first) until the checked value lies in `accept` and the borrow rule holds.
// The checked value is the sum, the difference, the product or the dividend.
// A division draws the divisor first and the quotient second, so it is always exact.
struct TopicRule {
    std::string_view name;
    // Becomes the page caption in myframe0, while lookups compare the name alone.
    std::string_view caption;
    WholeOp op;
    Range first;
    Range second;
    // Tested against the result of checkedValue, not against the operands: for a division it
    // limits the dividend, while the divisor and quotient are limited by first and second.
    Range accept;
    // Read for subtractions only; elsewhere the value has no effect.
    Borrow borrow;
};

// Open at the top but not below zero. This is what keeps differences from going negative: 3 - 8 =
// -5 falls outside and the pair is drawn again. Lowering the bound would let negative answers into
// the subtractions that use it.
constexpr Range kAny{0, kNoLimit};

// Tab 1 in dispatch order (14 additions, 14 subtractions, 12 multiplications, 12 divisions).
// Every one-digit factor, divisor and times-table quotient
// runs from 2 to 9: a 0 or 1 there teaches nothing.
constexpr std::array<TopicRule, 52> kRules{{
    // Additions: the sum may not pass the limit.
    {"10以内加法", "10以内加法    填空", WholeOp::Add, {0, 9}, {0, 9}, {0, 10}, Borrow::Any},
    {"20以内加法", "20以内加法   填空", WholeOp::Add, {10, 20}, {1, 20}, {0, 20}, Borrow::Any},
    {"50以内加法", "50以内加法   填空", WholeOp::Add, {20, 50}, {0, 30}, {0, 50}, Borrow::Any},
    {"100以内加法", "100以内加法   填空", WholeOp::Add, {50, 100}, {0, 50}, {0, 100}, Borrow::Any},
    {"1000以内加法",
     "1000以内加法   填空",
     WholeOp::Add,
     {500, 1000},
     {0, 500},
     {0, 1000},
     Borrow::Any},
    {"5000以内加法",
     "5000以内加法   填空",
     WholeOp::Add,
     {1000, 5000},
     {0, 4000},
     {0, 5000},
     Borrow::Any},
    {"一位数加一位数", "一位数加一位数   填空", WholeOp::Add, {0, 9}, {0, 9}, kAny, Borrow::Any},
    {"两位数加一位数-简单",
     "两位数加一位数-简单   填空",
     WholeOp::Add,
     {10, 50},
     {0, 9},
     kAny,
     Borrow::Any},
    {"两位数加一位数-较难",
     "两位数加一位数-较难   填空",
     WholeOp::Add,
     {50, 99},
     {0, 9},
     kAny,
     Borrow::Any},
    {"两位数加两位数-简单",
     "两位数加两位数-简单   填空",
     WholeOp::Add,
     {10, 30},
     {10, 30},
     kAny,
     Borrow::Any},
    {"两位数加两位数-较难",
     "两位数加两位数-较难   填空",
     WholeOp::Add,
     {50, 99},
     {10, 99},
     kAny,
     Borrow::Any},
    {"三位数加两位数",
     "三位数加两位数   填空",
     WholeOp::Add,
     {100, 999},
     {10, 99},
     kAny,
     Borrow::Any},
    {"三位数加三位数",
     "三位数加三位数   填空",
     WholeOp::Add,
     {100, 999},
     {100, 999},
     kAny,
     Borrow::Any},
    {"四位数加四位数",
     "四位数加四位数   填空",
     WholeOp::Add,
     {1000, 9999},
     {1000, 9999},
     kAny,
     Borrow::Any},

    // Subtractions: the difference is never negative.
    {"10以内减法", "10以内减法   填空", WholeOp::Subtract, {1, 10}, {1, 10}, kAny, Borrow::Any},
    {"20以内减法", "20以内减法   填空", WholeOp::Subtract, {10, 20}, {1, 20}, kAny, Borrow::Any},
    {"50以内减法", "50以内减法   填空", WholeOp::Subtract, {20, 50}, {1, 50}, kAny, Borrow::Any},
    {"100以内减法",
     "100以内减法   填空",
     WholeOp::Subtract,
     {50, 100},
     {1, 100},
     kAny,
     Borrow::Any},
    {"1000以内减法",
     "1000以内减法   填空",
     WholeOp::Subtract,
     {500, 1000},
     {1, 1000},
     kAny,
     Borrow::Any},
    {"5000以内减法",
     "5000以内减法   填空",
     WholeOp::Subtract,
     {1000, 5000},
     {1, 5000},
     kAny,
     Borrow::Any},
    {"一位数减一位数",
     "一位数减一位数   填空",
     WholeOp::Subtract,
     {0, 9},
     {0, 9},
     kAny,
     Borrow::Any},
    {"两位数减一位数-简单",
     "两位数减一位数-简单   填空",
     WholeOp::Subtract,
     {10, 50},
     {1, 9},
     kAny,
     Borrow::Never},
    {"两位数减一位数-较难",
     "两位数减一位数-较难   填空",
     WholeOp::Subtract,
     {50, 99},
     {1, 9},
     kAny,
     Borrow::Units},
    {"两位数减两位数-简单",
     "两位数减两位数-简单   填空",
     WholeOp::Subtract,
     {10, 99},
     {10, 99},
     kAny,
     Borrow::Never},
    {"两位数减两位数-较难",
     "两位数减两位数-较难   填空",
     WholeOp::Subtract,
     {50, 99},
     {10, 99},
     kAny,
     Borrow::Units},
    {"三位数减两位数",
     "三位数减两位数   填空",
     WholeOp::Subtract,
     {100, 999},
     {10, 99},
     kAny,
     Borrow::Any},
    {"三位数减三位数",
     "三位数减三位数   填空",
     WholeOp::Subtract,
     {100, 999},
     {100, 999},
     kAny,
     Borrow::Any},
    {"四位数减四位数",
     "四位数减四位数   填空",
     WholeOp::Subtract,
     {1000, 9999},
     {1000, 9999},
     kAny,
     Borrow::Any},

    // Multiplications: the product stays within (or, for "以上", above) the bound. Ranges are
    // narrowed where the bound would otherwise reject most pairs.
    {"一位数乘法", "一位数乘法   填空", WholeOp::Multiply, {2, 9}, {2, 9}, kAny, Borrow::Any},
    {"100内两位数乘一位数",
     "100内两位数乘一位数   填空",
     WholeOp::Multiply,
     {10, 50},
     {2, 9},
     {0, 100},
     Borrow::Any},
    {"250内两位数乘一位数",
     "250内两位数乘一位数   填空",
     WholeOp::Multiply,
     {10, 99},
     {2, 9},
     {0, 250},
     Borrow::Any},
    {"250内两位数乘两位数",
     "250内两位数乘两位数   填空",
     WholeOp::Multiply,
     {10, 25},
     {10, 25},
     {0, 250},
     Borrow::Any},
    {"500内两位数乘一位数",
     "500内两位数乘一位数   填空",
     WholeOp::Multiply,
     {10, 99},
     {2, 9},
     {0, 500},
     Borrow::Any},
    {"500内两位数乘两位数",
     "500内两位数乘两位数   填空",
     WholeOp::Multiply,
     {10, 50},
     {10, 50},
     {0, 500},
     Borrow::Any},
    {"1000内两位数乘一位数",
     "1000内两位数乘一位数   填空",
     WholeOp::Multiply,
     {10, 99},
     {2, 9},
     {0, 1000},
     Borrow::Any},
    {"1000内两位数乘两位数",
     "1000内两位数乘两位数   填空",
     WholeOp::Multiply,
     {10, 99},
     {10, 99},
     {0, 1000},
     Borrow::Any},
    {"10000内两位数乘两位数",
     "10000内两位数乘两位数   填空",
     WholeOp::Multiply,
     {10, 99},
     {10, 99},
     {0, 10000},
     Borrow::Any},
    {"10000内三位数乘两位数",
     "10000内三位数乘两位数   填空",
     WholeOp::Multiply,
     {100, 999},
     {10, 99},
     {0, 10000},
     Borrow::Any},
    {"10000以上三位数乘两位数",
     "10000以上三位数乘两位数   填空",
     WholeOp::Multiply,
     {100, 999},
     {10, 99},
     {10001, kNoLimit},
     Borrow::Any},
    {"10000以上三位数乘三位数",
     "10000以上三位数乘三位数   填空",
     WholeOp::Multiply,
     {100, 999},
     {100, 999},
     {10001, kNoLimit},
     Borrow::Any},

    // Divisions: divisor, then quotient; the dividend must have the named number of digits.
    {"直用乘法口诀除法",
     "直用乘法口诀除法   填空",
     WholeOp::Divide,
     {2, 9},
     {2, 9},
     kAny,
     Borrow::Any},
    {"两位数除一位数",
     "两位数除一位数   填空",
     WholeOp::Divide,
     {2, 9},
     {2, 49},
     {10, 99},
     Borrow::Any},
    {"三位数除一位数",
     "三位数除一位数   填空",
     WholeOp::Divide,
     {2, 9},
     {12, 499},
     {100, 999},
     Borrow::Any},
    {"四位数除一位数",
     "四位数除一位数   填空",
     WholeOp::Divide,
     {2, 9},
     {112, 4999},
     {1000, 9999},
     Borrow::Any},
    {"两位数除两位数",
     "两位数除两位数   填空",
     WholeOp::Divide,
     {10, 49},
     {2, 9},
     {10, 99},
     Borrow::Any},
    {"三位数除两位数",
     "三位数除两位数   填空",
     WholeOp::Divide,
     {10, 99},
     {2, 99},
     {100, 999},
     Borrow::Any},
    {"四位数除两位数",
     "四位数除两位数   填空",
     WholeOp::Divide,
     {10, 99},
     {11, 999},
     {1000, 9999},
     Borrow::Any},
    {"五位数除两位数",
     "五位数除两位数   填空",
     WholeOp::Divide,
     {10, 99},
     {102, 9999},
     {10000, 99999},
     Borrow::Any},
    {"三位数除三位数",
     "三位数除三位数   填空",
     WholeOp::Divide,
     {100, 499},
     {2, 9},
     {100, 999},
     Borrow::Any},
    {"四位数除三位数",
     "四位数除三位数   填空",
     WholeOp::Divide,
     {100, 999},
     {2, 99},
     {1000, 9999},
     Borrow::Any},
    {"五位数除三位数",
     "五位数除三位数   填空",
     WholeOp::Divide,
     {100, 999},
     {11, 999},
     {10000, 99999},
     Borrow::Any},
    {"六位数除三位数",
     "六位数除三位数   填空",
     WholeOp::Divide,
     {100, 999},
     {101, 9999},
     {100000, 999999},
     Borrow::Any},
}};

// Tells topicsFrom how many rules to publish. It must change together with the size of kRules, and
// the assertion stops the build when the two differ.
constexpr std::size_t kWholeCount = 52;
static_assert(kWholeCount == kRules.size());

// What stands between the two numbers of a question and what closes it.
struct OpText {
    std::string_view between;
    std::string_view tail;
};

constexpr OpText opText(WholeOp op) {
    switch (op) {
        case WholeOp::Add: return {"  + ", " = ("};
        case WholeOp::Subtract: return {"  - ", " = ("};
        case WholeOp::Multiply: return {"  × ", " = ("};
        case WholeOp::Divide: return {"  ÷ ", " = ("};
    }
    // Not reached for the four operations above; another value would give empty texts.
    return {};
}

// Stores the rule's position in the whole of kRules, Begin + i, rather than its position in the
// result, because drawWholeRow indexes kRules with it. With Begin 0 the first subtraction, after
// 14 additions, gets index 14. A range running past the end of kRules fails to compile, as the
// result is a constant.
template <std::size_t Begin, std::size_t Count>
constexpr std::array<WholeTopic, Count> topicsFrom() {
    std::array<WholeTopic, Count> out{};
    for (std::size_t i = 0; i < Count; ++i) {
        const TopicRule& rule = kRules[Begin + i];
        out[i] = WholeTopic{rule.name, rule.caption, rule.op, static_cast<int>(Begin + i)};
    }
    return out;
}

constexpr auto kWholeTopics = topicsFrom<0, kWholeCount>();
constexpr TopicTable<WholeTopic> kWholeTable{kWholeTopics};

// Compares decimal digits of a - b. For 47 - 25 no digit of 25 exceeds the one above it, so Never
// holds and Units does not; for 52 - 17 the 7 exceeds the 2, so it is the other way round.
bool borrowHolds(Borrow borrow, long long a, long long b) {
    switch (borrow) {
        case Borrow::Any: return true;
        case Borrow::Never:
            // Runs until b has no digits left. If a runs out first, its missing digits count as 0,
            // so a remaining nonzero digit of b fails the test.
            for (; b > 0; a /= 10, b /= 10)
                if (b % 10 > a % 10) return false;
            return true;
        // Looks at the units column alone. A minuend ending in 9 can never pass, since no digit is
        // greater, so such numbers do not appear in these topics.
        case Borrow::Units: return b % 10 > a % 10;
    }
    return true;
}

// Multiplication and division share the product: for a division x is the divisor and y the
// quotient, so x * y is the dividend. The largest product the rules allow to be drawn is 999 *
// 9999 = 9989001, far from overflowing long long.
long long checkedValue(WholeOp op, long long x, long long y) {
    switch (op) {
        case WholeOp::Add: return x + y;
        case WholeOp::Subtract: return x - y;
        case WholeOp::Multiply:
        case WholeOp::Divide: return x * y;
    }
    return 0;
}

}  // namespace

std::span<const WholeTopic> wholeTopics() {
    return kWholeTopics;
}

// Gives nullptr for an unknown name; otherwise the pointer leads into a constant table and stays
// valid while the program runs.
const WholeTopic* findWholeTopic(std::string_view name) {
    return kWholeTable.find(name);
}

WholeRow drawWholeRow(const WholeTopic& topic, RandomSource& random) {
    // WholeTopic can be filled in by a caller, so its index is checked before use. The negative
    // test comes first because the cast would turn -1 into a huge unsigned number.
    if (topic.index < 0 || static_cast<std::size_t>(topic.index) >= kRules.size())
        throw std::out_of_range("drawWholeRow: not a topic of the whole-number tables");
    const TopicRule& rule = kRules[static_cast<std::size_t>(topic.index)];

    long long x = 0;
    long long y = 0;
    long long value = 0;
    // There is no limit on attempts, so each rule must admit at least one pair or this never ends.
    // Both operands are replaced after a rejection. For four-digit dividends, divisor 2 with
    // quotient 112 gives 224 and is drawn again, while 9 with 112 gives 1008 and is kept.
    do {
        x = drawInt(random, rule.first.lo, rule.first.hi);
        y = drawInt(random, rule.second.lo, rule.second.hi);
        value = checkedValue(rule.op, x, y);
    } while (!rule.accept.holds(value) ||
             (rule.op == WholeOp::Subtract && !borrowHolds(rule.borrow, x, y)));

    const OpText text = opText(rule.op);
    // The drawn numbers change places here: divisor 6 and quotient 7 are asked as 42 ÷ 6 with key
    // 7. For the other operations the checked value itself is the key.
    if (rule.op == WholeOp::Divide)  // x is the divisor, y the quotient
        return {spaced(value) + std::string(text.between) + spaced(x) + std::string(text.tail),
                plain(y)};
    return {spaced(x) + std::string(text.between) + spaced(y) + std::string(text.tail),
            plain(value)};
}

}  // namespace zorvel
