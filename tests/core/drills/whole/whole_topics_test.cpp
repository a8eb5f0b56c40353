/*
 * Checks the tables of whole-number and greatest-common-divisor topics, and the question and key
 * strings drawn from them. Two kinds of test work together: scripted ones feed chosen numbers to a
 * draw and compare the exact text, while sweeps draw thousands of rows from fixed seeds, parse the
 * question back and work out the answer independently of the generator. Both kinds of topic go
 * through one adapter, so the same checks serve them. The sweeps take their limits from a single
 * table of expectations, and a separate test holds that table to the topic lists in content and
 * order. Random sources are created afresh for each script or seed, so no test depends on
 * another's draws.
 */
#include "drills/whole/whole_topics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "drills/divisors/gcd.h"
#include "support/scripted_random.h"

namespace zorvel {
namespace {

using test::ScriptedRandom;

// A topic of page 0: a whole-number topic of tab 1 or a divisor topic of tab 7.
struct Page0Topic {
    // Views, not copies, so the topic tables they point into must outlive this object.
    std::string_view name, caption;
    // topicNamed() sets exactly one of the two pointers. drawRow() relies on that: when this one
    // is null it dereferences the other without a further test.
    const WholeTopic* whole = nullptr;
    const GcdTopic* gcd = nullptr;
};

// Looks in the whole-number table first, then in the divisor table. An unknown name throws, so a
// mistyped topic in a test table fails by name and never reaches drawRow() with two null pointers.
Page0Topic topicNamed(std::string_view name) {
    if (const WholeTopic* t = findWholeTopic(name)) return {t->name, t->caption, t, nullptr};
    if (const GcdTopic* t = findGcdTopic(name)) return {t->name, t->caption, nullptr, t};
    throw std::invalid_argument("no topic " + std::string(name));
}

// Gives both kinds of topic the same row type, so the scripted cases, the sweep and the parser
// need no divisor version of their own.
WholeRow drawRow(const Page0Topic& topic, RandomSource& random) {
    if (topic.whole != nullptr) return drawWholeRow(*topic.whole, random);
    GcdRow row = drawGcdRow(*topic.gcd, random);
    // The divisor row is a local about to end, so its strings are moved into the result.
    return {std::move(row.question), std::move(row.key)};
}

// ---------------------------------------------------------------------------------------------
// Names, captions, lookup

TEST(WholeTopicsTest, NamesAreTheTabOneTopicsInOrder) {
    // The comparison below is of whole vectors, so a missing, added, renamed or swapped topic
    // fails. The position of a topic counts as well as its text.
    const std::vector<std::string_view> expected{"10以内加法",
                                                 "20以内加法",
                                                 "50以内加法",
                                                 "100以内加法",
                                                 "1000以内加法",
                                                 "5000以内加法",
                                                 "一位数加一位数",
                                                 "两位数加一位数-简单",
                                                 "两位数加一位数-较难",
                                                 "两位数加两位数-简单",
                                                 "两位数加两位数-较难",
                                                 "三位数加两位数",
                                                 "三位数加三位数",
                                                 "四位数加四位数",
                                                 "10以内减法",
                                                 "20以内减法",
                                                 "50以内减法",
                                                 "100以内减法",
                                                 "1000以内减法",
                                                 "5000以内减法",
                                                 "一位数减一位数",
                                                 "两位数减一位数-简单",
                                                 "两位数减一位数-较难",
                                                 "两位数减两位数-简单",
                                                 "两位数减两位数-较难",
                                                 "三位数减两位数",
                                                 "三位数减三位数",
                                                 "四位数减四位数",
                                                 "一位数乘法",
                                                 "100内两位数乘一位数",
                                                 "250内两位数乘一位数",
                                                 "250内两位数乘两位数",
                                                 "500内两位数乘一位数",
                                                 "500内两位数乘两位数",
                                                 "1000内两位数乘一位数",
                                                 "1000内两位数乘两位数",
                                                 "10000内两位数乘两位数",
                                                 "10000内三位数乘两位数",
                                                 "10000以上三位数乘两位数",
                                                 "10000以上三位数乘三位数",
                                                 "直用乘法口诀除法",
                                                 "两位数除一位数",
                                                 "三位数除一位数",
                                                 "四位数除一位数",
                                                 "两位数除两位数",
                                                 "三位数除两位数",
                                                 "四位数除两位数",
                                                 "五位数除两位数",
                                                 "三位数除三位数",
                                                 "四位数除三位数",
                                                 "五位数除三位数",
                                                 "六位数除三位数"};
    std::vector<std::string_view> names;
    std::vector<WholeOp> ops;
    for (const WholeTopic& t : wholeTopics()) {
        names.push_back(t.name);
        ops.push_back(t.op);
    }
    EXPECT_EQ(names, expected);

    // Blocks of 14, 14, 12, 12 in dispatch order.
    std::vector<WholeOp> expectedOps;
    // The block sizes add up to 52, the number of names above. Since both vectors are filled in
    // one pass, a topic listed under the wrong operation fails here even when its name is in the
    // right place.
    expectedOps.insert(expectedOps.end(), 14, WholeOp::Add);
    expectedOps.insert(expectedOps.end(), 14, WholeOp::Subtract);
    expectedOps.insert(expectedOps.end(), 12, WholeOp::Multiply);
    expectedOps.insert(expectedOps.end(), 12, WholeOp::Divide);
    EXPECT_EQ(ops, expectedOps);

    // An assertion that ends the test, because the next lines index both elements and would read
    // past the end of a shorter table.
    ASSERT_EQ(gcdTopics().size(), 2u);
    EXPECT_EQ(gcdTopics()[0].name, "求最大公约数（简单）");
    EXPECT_EQ(gcdTopics()[1].name, "求最大公约数（中等）");
}

TEST(WholeTopicsTest, LookupIsByExactWholeText) {
    // Compares addresses, not names: the lookup must return the table's own entry. Two entries
    // with the same name would fail too, as a search by name can give only one address for both.
    for (const WholeTopic& t : wholeTopics()) EXPECT_EQ(findWholeTopic(t.name), &t) << t.name;
    for (const GcdTopic& t : gcdTopics()) EXPECT_EQ(findGcdTopic(t.name), &t) << t.name;

    // Near misses: a space at either end, a name cut short, a caption used as a name, a full-width
    // hyphen in place of the ASCII one, and a name from the divisor table. A lookup that trimmed,
    // matched prefixes or normalised characters would accept some of them.
    const std::vector<std::string_view> wholeMisses{
        "20以内加法 ",          " 20以内加法",         "20以内加", "20以内加法   填空", "",
        "两位数加一位数－简单", "求最大公约数（简单）"};
    // The brackets in the message make leading and trailing spaces visible in the log.
    for (std::string_view name : wholeMisses)
        EXPECT_EQ(findWholeTopic(name), nullptr) << "[" << name << "]";

    // The divisor names are written with full-width brackets but their captions with ASCII ones,
    // so the first and third entries check that the two forms are not mixed up.
    const std::vector<std::string_view> gcdMisses{"求最大公约数(简单)",
                                                  "求最大公约数（简单） ",
                                                  "求最大公约数(中等)   在括号内填入适当的数",
                                                  "求最大公约数（较难）",
                                                  "20以内加法",
                                                  ""};
    for (std::string_view name : gcdMisses)
        EXPECT_EQ(findGcdTopic(name), nullptr) << "[" << name << "]";
}

TEST(WholeTopicsTest, CaptionsAreExact) {
    // Spacing is part of the expected text. The first caption has four spaces before its last word
    // where the other whole-number captions have three, so it is not a slip to tidy up.
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"10以内加法", "10以内加法    填空"},
        {"20以内加法", "20以内加法   填空"},
        {"两位数加两位数-简单", "两位数加两位数-简单   填空"},
        {"四位数加四位数", "四位数加四位数   填空"},
        {"10以内减法", "10以内减法   填空"},
        {"两位数减一位数-较难", "两位数减一位数-较难   填空"},
        {"一位数乘法", "一位数乘法   填空"},
        {"10000以上三位数乘三位数", "10000以上三位数乘三位数   填空"},
        {"直用乘法口诀除法", "直用乘法口诀除法   填空"},
        {"六位数除三位数", "六位数除三位数   填空"},
        {"求最大公约数（简单）", "求最大公约数(简单)   在括号内填入适当的数"},
        {"求最大公约数（中等）", "求最大公约数(中等)   在括号内填入适当的数"},
    };
    for (const auto& [name, caption] : cases) EXPECT_EQ(topicNamed(name).caption, caption) << name;

    // Apart from the first, every tab-1 caption is the name and three spaces before "填空".
    for (const WholeTopic& t : wholeTopics().subspan(1))
        EXPECT_EQ(t.caption, std::string(t.name) + "   填空") << t.name;
}

TEST(WholeTopicsTest, ForeignTopicIsRefused) {
    ScriptedRandom random{0.5, 0.5};
    // The table holds 52 topics, at positions 0 to 51, so 52 is the first number past the end.
    const WholeTopic forged{"x", "x", WholeOp::Add, 52};
    // std::out_of_range derives from std::logic_error, which a script that has run dry raises in a
    // later test. Asking for the narrower type keeps the two failures apart.
    EXPECT_THROW(drawWholeRow(forged, random), std::out_of_range);
}

// ---------------------------------------------------------------------------------------------
// Scripted rows: every value of the source is given, the rejected draws included.

struct Draw {
    // One number for the script: the value to hand out, and the range pushed along with it. Both
    // ends of the range count as possible values, as in 0 and 9 for 0 to 9.
    long long want, lo, hi;
};

// The draws come in pairs, one pair per attempt, and the last pair is the one shown. The question
// ends with an open bracket, and the key is what belongs after it.
struct ScriptedCase {
    std::string_view topic;
    std::vector<Draw> draws;
    std::string question;
    std::string key;
};

TEST(WholeRowsTest, ScriptedDrawsPinTheRow) {
    // A refused attempt discards both numbers, never just one. For the limit of 10, 9 + 2 = 11 is
    // refused and 9 + 1 = 10 is kept, so limits are inclusive; above 10000, 101 × 99 = 9999 is
    // refused and 102 × 99 = 10098 is kept. Divisions multiply back to get the dividend and then
    // check its length: 12 × 8 = 96 has two digits where three are wanted, so the next pair gives
    // 12 × 9 = 108. Changing the order or number of draws in a generator breaks these cases even
    // if its rows stay correct.
    const std::vector<ScriptedCase> cases{
        // Additions.
        {"10以内加法", {{0, 0, 9}, {0, 0, 9}}, " 0  +  0 = (", "0"},
        {"10以内加法", {{9, 0, 9}, {9, 0, 9}, {3, 0, 9}, {7, 0, 9}}, " 3  +  7 = (", "10"},
        {"10以内加法", {{9, 0, 9}, {2, 0, 9}, {9, 0, 9}, {1, 0, 9}}, " 9  +  1 = (", "10"},
        {"20以内加法", {{13, 10, 20}, {5, 1, 20}}, " 13  +  5 = (", "18"},
        {"20以内加法", {{20, 10, 20}, {1, 1, 20}, {19, 10, 20}, {1, 1, 20}}, " 19  +  1 = (", "20"},
        {"100以内加法",
         {{100, 50, 100}, {1, 0, 50}, {100, 50, 100}, {0, 0, 50}},
         " 100  +  0 = (",
         "100"},
        {"1000以内加法", {{1000, 500, 1000}, {0, 0, 500}}, " 1000  +  0 = (", "1000"},
        {"5000以内加法", {{1000, 1000, 5000}, {250, 0, 4000}}, " 1000  +  250 = (", "1250"},
        {"5000以内加法",
         {{5000, 1000, 5000}, {1, 0, 4000}, {4999, 1000, 5000}, {1, 0, 4000}},
         " 4999  +  1 = (",
         "5000"},
        {"四位数加四位数", {{9999, 1000, 9999}, {9999, 1000, 9999}}, " 9999  +  9999 = (", "19998"},
        {"四位数加四位数", {{1000, 1000, 9999}, {1000, 1000, 9999}}, " 1000  +  1000 = (", "2000"},
        // Subtractions: negative differences and the wrong kind of borrowing are drawn again.
        {"10以内减法", {{3, 1, 10}, {4, 1, 10}, {10, 1, 10}, {10, 1, 10}}, " 10  -  10 = (", "0"},
        {"两位数减一位数-简单",
         {{43, 10, 50}, {5, 1, 9}, {43, 10, 50}, {3, 1, 9}},
         " 43  -  3 = (",
         "40"},
        {"两位数减一位数-较难",
         {{57, 50, 99}, {7, 1, 9}, {57, 50, 99}, {8, 1, 9}},
         " 57  -  8 = (",
         "49"},
        {"两位数减两位数-简单",
         {{58, 10, 99}, {19, 10, 99}, {35, 10, 99}, {41, 10, 99}, {58, 10, 99}, {26, 10, 99}},
         " 58  -  26 = (",
         "32"},
        {"两位数减两位数-较难",
         {{72, 50, 99}, {81, 10, 99}, {72, 50, 99}, {38, 10, 99}},
         " 72  -  38 = (",
         "34"},
        {"三位数减三位数",
         {{300, 100, 999}, {301, 100, 999}, {301, 100, 999}, {301, 100, 999}},
         " 301  -  301 = (",
         "0"},
        {"四位数减四位数", {{9999, 1000, 9999}, {1000, 1000, 9999}}, " 9999  -  1000 = (", "8999"},
        // Multiplications.
        {"一位数乘法", {{9, 2, 9}, {9, 2, 9}}, " 9  ×  9 = (", "81"},
        {"100内两位数乘一位数",
         {{17, 10, 50}, {6, 2, 9}, {11, 10, 50}, {9, 2, 9}},
         " 11  ×  9 = (",
         "99"},
        {"10000内三位数乘两位数",
         {{401, 100, 999}, {25, 10, 99}, {400, 100, 999}, {25, 10, 99}},
         " 400  ×  25 = (",
         "10000"},
        {"10000以上三位数乘两位数",
         {{100, 100, 999},
          {99, 10, 99},
          {101, 100, 999},
          {99, 10, 99},
          {102, 100, 999},
          {99, 10, 99}},
         " 102  ×  99 = (",
         "10098"},
        {"10000以上三位数乘三位数",
         {{100, 100, 999}, {100, 100, 999}, {999, 100, 999}, {999, 100, 999}},
         " 999  ×  999 = (",
         "998001"},
        // Divisions: divisor first, then quotient; the dividend is shown first.
        {"直用乘法口诀除法", {{7, 2, 9}, {8, 2, 9}}, " 56  ÷  7 = (", "8"},
        {"三位数除两位数",
         {{12, 10, 99}, {8, 2, 99}, {12, 10, 99}, {9, 2, 99}},
         " 108  ÷  12 = (",
         "9"},
        {"两位数除一位数", {{9, 2, 9}, {12, 2, 49}, {9, 2, 9}, {11, 2, 49}}, " 99  ÷  9 = (", "11"},
        {"六位数除三位数",
         {{100, 100, 999}, {999, 101, 9999}, {999, 100, 999}, {1001, 101, 9999}},
         " 999999  ÷  999 = (",
         "1001"},
        // Greatest common divisor: a pair without one is drawn again.
        {"求最大公约数（简单）", {{12, 2, 20}, {18, 2, 20}}, " 12 和  18 最大公约数是：(", "6"},
        {"求最大公约数（简单）",
         {{7, 2, 20}, {9, 2, 20}, {14, 2, 20}, {14, 2, 20}},
         " 14 和  14 最大公约数是：(",
         "14"},
        {"求最大公约数（简单）", {{20, 2, 20}, {8, 2, 20}}, " 20 和  8 最大公约数是：(", "4"},
        {"求最大公约数（中等）",
         {{119, 20, 120}, {120, 20, 120}, {120, 20, 120}, {120, 20, 120}},
         " 120 和  120 最大公约数是：(",
         "120"},
    };
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " -> " + c.question);
        ScriptedRandom random;
        // The whole script is queued before the row is drawn, rejected attempts included.
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        const WholeRow row = drawRow(topicNamed(c.topic), random);
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.key, c.key);
        // Numbers left over mean that a pair meant to be refused was accepted. The opposite
        // mistake, refusing a good pair, asks for more numbers than the script has.
        EXPECT_EQ(random.left(), 0u) << "the row came before the script ended";
    }
}

TEST(WholeRowsTest, TwentyIsNeverKeptAsFirstNumberOfTwentyAddition) {
    const WholeTopic& topic = *findWholeTopic("20以内加法");
    // Goes through the whole range of the second number. With 20 first the sums run from 21 to 40,
    // all over the limit, so the pair must be dropped each time and 12 + 8 = 20 kept. This is why
    // the expectations below let the first number go no higher than 19.
    for (long long b = 1; b <= 20; ++b) {
        ScriptedRandom random;
        random.pushInt(20, 10, 20);
        random.pushInt(b, 1, 20);
        random.pushInt(12, 10, 20);
        random.pushInt(8, 1, 20);
        const WholeRow row = drawWholeRow(topic, random);
        EXPECT_EQ(row.question, " 12  +  8 = (") << "b = " << b;
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST(WholeRowsTest, ConsecutiveRowsUseFreshDraws) {
    ScriptedRandom random;
    // Four numbers make exactly two rows. The third call must then fail for want of numbers, which
    // shows that nothing is reused from an earlier row.
    random.pushInt(2, 0, 9);
    random.pushInt(3, 0, 9);
    random.pushInt(4, 0, 9);
    random.pushInt(5, 0, 9);
    const WholeTopic& topic = *findWholeTopic("一位数加一位数");
    EXPECT_EQ(drawWholeRow(topic, random).question, " 2  +  3 = (");
    EXPECT_EQ(drawWholeRow(topic, random).question, " 4  +  5 = (");
    EXPECT_THROW(drawWholeRow(topic, random), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// Sweeps over many seeds: rules every row must keep.

struct Bounds {
    // Both ends are allowed values.
    long long lo, hi;
};

// NoBorrow means no digit of the second number exceeds the digit above it. UnitsBorrow looks at
// the units alone: 57 - 8 qualifies, 57 - 7 does not.
enum class Extra { None, NoBorrow, UnitsBorrow };

// What a row of each topic must satisfy, read from its name. For a division the first number is
// the dividend and the second the divisor; the key is the quotient.
struct Expectation {
    // The sign is compared as text with what parseQuestion() captures, so it must be written with
    // the same character as in the questions.
    std::string_view topic;
    std::string_view sign;
    Bounds first, second, key;
    Extra extra = Extra::None;
};

const std::vector<Expectation>& expectations() {
    // Built on the first call and then shared. Entries must follow the order of the topic tables,
    // whole-number topics first. The limits for quotients come from the digit counts: a
    // three-digit number divided by 2 to 9 gives at least 12, since 100 ÷ 9 is a little over 11,
    // and at most 499, from 998 ÷ 2.
    static const std::vector<Expectation> table{
        {"10以内加法", "+", {0, 9}, {0, 9}, {0, 10}},
        {"20以内加法", "+", {10, 19}, {1, 10}, {11, 20}},
        {"50以内加法", "+", {20, 50}, {0, 30}, {20, 50}},
        {"100以内加法", "+", {50, 100}, {0, 50}, {50, 100}},
        {"1000以内加法", "+", {500, 1000}, {0, 500}, {500, 1000}},
        {"5000以内加法", "+", {1000, 5000}, {0, 4000}, {1000, 5000}},
        {"一位数加一位数", "+", {0, 9}, {0, 9}, {0, 18}},
        {"两位数加一位数-简单", "+", {10, 50}, {0, 9}, {10, 59}},
        {"两位数加一位数-较难", "+", {50, 99}, {0, 9}, {50, 108}},
        {"两位数加两位数-简单", "+", {10, 30}, {10, 30}, {20, 60}},
        {"两位数加两位数-较难", "+", {50, 99}, {10, 99}, {60, 198}},
        {"三位数加两位数", "+", {100, 999}, {10, 99}, {110, 1098}},
        {"三位数加三位数", "+", {100, 999}, {100, 999}, {200, 1998}},
        {"四位数加四位数", "+", {1000, 9999}, {1000, 9999}, {2000, 19998}},

        {"10以内减法", "-", {1, 10}, {1, 10}, {0, 9}},
        {"20以内减法", "-", {10, 20}, {1, 20}, {0, 19}},
        {"50以内减法", "-", {20, 50}, {1, 50}, {0, 49}},
        {"100以内减法", "-", {50, 100}, {1, 100}, {0, 99}},
        {"1000以内减法", "-", {500, 1000}, {1, 1000}, {0, 999}},
        {"5000以内减法", "-", {1000, 5000}, {1, 5000}, {0, 4999}},
        {"一位数减一位数", "-", {0, 9}, {0, 9}, {0, 9}},
        {"两位数减一位数-简单", "-", {10, 99}, {1, 9}, {10, 98}, Extra::NoBorrow},
        {"两位数减一位数-较难", "-", {10, 99}, {1, 9}, {1, 98}, Extra::UnitsBorrow},
        {"两位数减两位数-简单", "-", {10, 99}, {10, 99}, {0, 89}, Extra::NoBorrow},
        {"两位数减两位数-较难", "-", {10, 99}, {10, 99}, {1, 89}, Extra::UnitsBorrow},
        {"三位数减两位数", "-", {100, 999}, {10, 99}, {1, 989}},
        {"三位数减三位数", "-", {100, 999}, {100, 999}, {0, 899}},
        {"四位数减四位数", "-", {1000, 9999}, {1000, 9999}, {0, 8999}},

        {"一位数乘法", "×", {2, 9}, {2, 9}, {4, 81}},
        {"100内两位数乘一位数", "×", {10, 99}, {2, 9}, {20, 100}},
        {"250内两位数乘一位数", "×", {10, 99}, {2, 9}, {20, 250}},
        {"250内两位数乘两位数", "×", {10, 99}, {10, 99}, {100, 250}},
        {"500内两位数乘一位数", "×", {10, 99}, {2, 9}, {20, 500}},
        {"500内两位数乘两位数", "×", {10, 99}, {10, 99}, {100, 500}},
        {"1000内两位数乘一位数", "×", {10, 99}, {2, 9}, {20, 1000}},
        {"1000内两位数乘两位数", "×", {10, 99}, {10, 99}, {100, 1000}},
        {"10000内两位数乘两位数", "×", {10, 99}, {10, 99}, {100, 10000}},
        {"10000内三位数乘两位数", "×", {100, 999}, {10, 99}, {1000, 10000}},
        {"10000以上三位数乘两位数", "×", {100, 999}, {10, 99}, {10001, 98901}},
        {"10000以上三位数乘三位数", "×", {100, 999}, {100, 999}, {10001, 998001}},

        {"直用乘法口诀除法", "÷", {4, 81}, {2, 9}, {2, 9}},
        {"两位数除一位数", "÷", {10, 99}, {2, 9}, {2, 49}},
        {"三位数除一位数", "÷", {100, 999}, {2, 9}, {12, 499}},
        {"四位数除一位数", "÷", {1000, 9999}, {2, 9}, {112, 4999}},
        {"两位数除两位数", "÷", {10, 99}, {10, 99}, {1, 9}},
        {"三位数除两位数", "÷", {100, 999}, {10, 99}, {2, 99}},
        {"四位数除两位数", "÷", {1000, 9999}, {10, 99}, {11, 999}},
        {"五位数除两位数", "÷", {10000, 99999}, {10, 99}, {102, 9999}},
        {"三位数除三位数", "÷", {100, 999}, {100, 999}, {1, 9}},
        {"四位数除三位数", "÷", {1000, 9999}, {100, 999}, {2, 99}},
        {"五位数除三位数", "÷", {10000, 99999}, {100, 999}, {11, 999}},
        {"六位数除三位数", "÷", {100000, 999999}, {100, 999}, {101, 9999}},

        {"求最大公约数（简单）", "和", {2, 20}, {2, 20}, {2, 20}},
        {"求最大公约数（中等）", "和", {20, 120}, {20, 120}, {2, 120}},
    };
    return table;
}

// Both numbers in the order shown, so for a division the first is the dividend although the
// divisor is drawn first.
struct Parsed {
    long long first = 0, second = 0;
    std::string sign;
};

// Returns false and leaves the output untouched if the text differs from the expected layout in
// even one space.
bool parseQuestion(const std::string& question, Parsed& out) {
    // The signs are written as alternatives and not as a character class, because × and ÷ take
    // more than one char in UTF-8 and a class would match single bytes.
    static const std::regex arithmetic(R"(^ ([0-9]+)  (\+|-|×|÷)  ([0-9]+) = \($)");
    // A separate pattern because the spacing differs: one space before the joining word, two after
    // it. That word is captured so that groups 1, 2 and 3 mean the same in both patterns and the
    // code below can serve either.
    static const std::regex divisor(R"(^ ([0-9]+) (和)  ([0-9]+) 最大公约数是：\($)");
    std::smatch m;
    if (!std::regex_match(question, m, arithmetic) && !std::regex_match(question, m, divisor))
        return false;
    // Numbers are shown in their shortest writing: no leading zeros.
    for (int g : {1, 3})
        if (m[g].length() > 1 && m[g].str()[0] == '0') return false;
    // The pattern lets only digits through, so stoll can fail here only on a number too big for
    // long long, which it reports by throwing.
    out.first = std::stoll(m[1].str());
    out.sign = m[2].str();
    out.second = std::stoll(m[3].str());
    return true;
}

// A minus sign or a space in a key is refused as well as letters.
bool digitsOnly(const std::string& s) {
    // Without this test the loop would accept an empty key, having no character to object to.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Compares digits from the units upwards until the second number is used up; higher digits of the
// first have nothing taken from them. For 58 - 26, 6 fits under 8 and 2 under 5, so the result is
// true; for 43 - 5, 5 exceeds 3 and it is false. Both numbers must not be negative.
bool noColumnBorrows(long long a, long long b) {
    for (; b > 0; a /= 10, b /= 10)
        if (b % 10 > a % 10) return false;
    return true;
}

// Visits 3000 rows: 10 from each of 300 seeds. The seeds are fixed, so a failure comes back on the
// next run. The visitor is taken by value and must capture by reference to pass results out, and
// returning early from it skips one row, not the rest of the sweep.
template <typename Visit>
void sweep(const Page0Topic& topic, Visit visit) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        MtRandom random(seed);
        // The row is a temporary that ends with the visit, so visitors must copy whatever they
        // want to keep.
        for (int i = 0; i < 10; ++i) visit(drawRow(topic, random));
    }
}

TEST(WholeRowsTest, SweepTableCoversEveryTopic) {
    std::vector<std::string_view> all;
    for (const WholeTopic& t : wholeTopics()) all.push_back(t.name);
    for (const GcdTopic& t : gcdTopics()) all.push_back(t.name);
    std::vector<std::string_view> covered;
    for (const Expectation& e : expectations()) covered.push_back(e.topic);
    // Without this, a topic added to the tables but not to the expectations would simply go
    // unswept. Comparing vectors, not sets, also catches an entry listed twice or out of order.
    EXPECT_EQ(covered, all);
}

TEST(WholeRowsTest, SweepKeepsEveryRowRightAndWithinItsTopic) {
    for (const Expectation& e : expectations()) {
        SCOPED_TRACE(std::string(e.topic));
        const Page0Topic topic = topicNamed(e.topic);
        std::set<std::string> distinct;
        int failures = 0;
        sweep(topic, [&](const WholeRow& row) {
            // Counted per topic, so the topics after a broken one are still checked in full.
            if (failures > 5) return;  // one broken topic should not flood the log
            // Returns nothing, which lets the checks below write "return fail(...)" when later
            // steps depend on them. The range checks call it without returning, so one row can
            // report several faults.
            const auto fail = [&](const std::string& why) {
                ++failures;
                ADD_FAILURE() << why << ": [" << row.question << "] key [" << row.key << "]";
            };
            distinct.insert(row.question);
            Parsed p;
            if (!parseQuestion(row.question, p)) return fail("question does not parse");
            if (p.sign != e.sign) return fail("wrong operation");
            if (!digitsOnly(row.key)) return fail("key is not typable digits");

            // The sign has already been matched to the topic, so one of the branches below sets
            // the value. It is worked out from the shown numbers alone, never from the key.
            long long value = 0;
            if (p.sign == "+") value = p.first + p.second;
            if (p.sign == "-") value = p.first - p.second;
            if (p.sign == "×") value = p.first * p.second;
            if (p.sign == "÷") {
                // Zero is tested first because the remainder by zero is undefined. An inexact
                // division must stop here, or the truncated quotient could pass for a correct key.
                if (p.second == 0 || p.first % p.second != 0) return fail("division not exact");
                value = p.first / p.second;
            }
            if (p.sign == "和") value = std::gcd(p.first, p.second);
            // Compared as text, so a key with a leading zero fails even though its value is right.
            if (row.key != std::to_string(value)) return fail("key differs from the question");

            if (p.first < e.first.lo || p.first > e.first.hi) fail("first number out of range");
            if (p.second < e.second.lo || p.second > e.second.hi)
                fail("second number out of range");
            if (value < e.key.lo || value > e.key.hi) fail("answer out of range");
            if (e.extra == Extra::NoBorrow && !noColumnBorrows(p.first, p.second))
                fail("easy subtraction borrows");
            // Equal units digits need no borrowing, so they count as a fault here.
            if (e.extra == Extra::UnitsBorrow && p.second % 10 <= p.first % 10)
                fail("harder subtraction does not borrow");
        });
        // A stuck generator would repeat itself; every topic has at least 55 possible rows.
        EXPECT_GE(distinct.size(), 40u);
    }
}

// Of the 100 pairs of digits, 36 have a sum from 11 to 18, which leaves 64. For the other topic
// the counts 10, 9 and so on down to 1 add up to 55.
TEST(WholeRowsTest, SmallAdditionsReachEveryAllowedPair) {
    // 10以内加法: all pairs of 0..9 with a sum up to 10 (64 of them), 0 + 0 included.
    // 20以内加法: a from 10 to 19, b from 1 to 20 - a (55 pairs).
    const std::vector<std::pair<std::string_view, std::size_t>> cases{{"10以内加法", 64},
                                                                      {"20以内加法", 55}};
    for (const auto& [name, count] : cases) {
        std::set<std::string> seen;
        sweep(topicNamed(name), [&](const WholeRow& row) { seen.insert(row.question); });
        // Must match exactly: a smaller count means that an allowed pair never came up, a larger
        // one that a pair outside the rule did.
        EXPECT_EQ(seen.size(), count) << name;
    }
    std::set<std::string> ten;
    sweep(topicNamed("10以内加法"), [&](const WholeRow& row) { ten.insert(row.question); });
    EXPECT_TRUE(ten.count(" 0  +  0 = (")) << "0 + 0 is a row of 10以内加法";
}

TEST(GcdRowsTest, SweepNeverAsksForOneAndAllowsEqualNumbers) {
    for (const GcdTopic& gcd : gcdTopics()) {
        SCOPED_TRACE(std::string(gcd.name));
        const Page0Topic topic = topicNamed(gcd.name);
        int equal = 0;
        std::set<long long> keys;
        sweep(topic, [&](const WholeRow& row) {
            Parsed p;
            // Inside the lambda a failed assertion leaves only this visit, so the next row is
            // still read.
            ASSERT_TRUE(parseQuestion(row.question, p)) << row.question;
            EXPECT_NE(row.key, "1");
            // Checked from the numbers as well as from the key, so a wrong key cannot hide a pair
            // whose only common divisor is 1.
            EXPECT_GE(std::gcd(p.first, p.second), 2);
            if (p.first == p.second) ++equal;
            keys.insert(std::stoll(row.key));
        });
        EXPECT_GT(equal, 0) << "a = b never came up";
        // Keys lie from 2 to the largest number, and many of them come up.
        ASSERT_FALSE(keys.empty());
        // The set is sorted, so its first element is the smallest key and its last the largest.
        // Both are read only after the check that it is not empty.
        EXPECT_GE(*keys.begin(), 2);
        EXPECT_LE(*keys.rbegin(), gcd.hi);
        EXPECT_GE(keys.size(), 15u) << "the keys hardly vary";
    }
    // The easy topic reaches every key from 2 to 20 (20 needs a = b = 20).
    std::set<long long> easyKeys;
    // Keys from 11 to 20 are the rare ones: two different multiples of such a key cannot both lie
    // within 20, so each needs both numbers equal to it.
    sweep(topicNamed(gcdTopics()[0].name),
          [&](const WholeRow& row) { easyKeys.insert(std::stoll(row.key)); });
    // From 2 to 20 there are 19 whole numbers, so this size together with the two ends below
    // proves that no key is missing.
    EXPECT_EQ(easyKeys.size(), 19u);
    EXPECT_EQ(*easyKeys.begin(), 2);
    EXPECT_EQ(*easyKeys.rbegin(), 20);
}

}  // namespace
}  // namespace zorvel
