// The other topics of the tab "四则运算": equations in x and mixed operations on page 2. Every
// question is read back as the page shows it and worked out by the tests' own evaluator
// (precedence, brackets, a number before x or a bracket multiplying it), independently of the
// generator.

#include "drills/operations/expressions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "drills/operations/chained.h"
#include "support/catalogue_fixture.h"
#include "support/expression.h"
#include "support/rig.h"
#include "support/text_numbers.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// Kept by hand, apart from each topic's equation flag, so that the flag can be checked against an
// independent list in EquationsAskForXAndTheMixedTopicsUseTheTextbookSigns.
const char* const kEquations[] = {
    "方程运算1（简单）", "方程运算1（较难）", "方程运算2（简单）", "方程运算2（较难）",
    "方程运算3（简单）", "方程运算3（较难）", "方程运算4（简单）", "方程运算4（较难）",
};

// Throws on an unknown name, so a misspelt topic in a test table fails with that name in the
// message instead of dereferencing a null pointer.
const Tab6Topic& topicNamed(const std::string& name) {
    const Tab6Topic* topic = findTab6Topic(name);
    if (topic == nullptr) throw std::logic_error("no topic " + name);
    return *topic;
}

// When read is false the other fields keep their defaults and mean nothing. When read is true the
// answer may still be empty: " 2x =  7，x = (" is well formed, but its x is not whole. Tests
// therefore check both.
struct Worked {
    bool read = false;                // the question has the page's form and could be read
    std::optional<long long> answer;  // the value, or x; nullopt when not a whole number
    bool negativeStep = false;
    bool remainder = false;
};

// The page's style: a leading space, operators with one space each side, every number after an
// operator in spaced form (so two spaces), right after a bracket plain.
bool pageStyle(const std::string& text) {
    // The bounds check comes first, so the lambda may be asked about positions past the end of the
    // text; the cast keeps isdigit defined for the bytes of × and ÷, which may be negative as
    // char.
    auto digit = [&](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    auto operand = [&](std::size_t i) {  // what may follow an operator's own space
        return (i + 1 < text.size() && text[i] == ' ' && digit(i + 1)) ||
               (i < text.size() && (text[i] == 'x' || text[i] == '('));
    };
    if (text.size() < 2 || text[0] != ' ' || !(digit(1) || text[1] == 'x' || text[1] == '('))
        return false;
    // Walks the bytes once. An operator is taken together with the spacing after it, while every
    // other byte is judged alone and moves i on by one.
    for (std::size_t i = 1; i < text.size();) {
        // Width counts bytes, not characters: × and ÷ take two bytes in UTF-8, and 0 means there
        // is no operator here.
        std::size_t width = 0;
        if (std::string("+-=").find(text[i]) != std::string::npos)
            width = 1;
        else if (text.compare(i, 2, "×") == 0 || text.compare(i, 2, "÷") == 0)
            width = 2;
        // Exactly one space must stand before the operator. Looking back two bytes stays in range
        // because the check above the loop rules out an operator at position 1, so i is at least 2
        // here.
        if (width > 0) {
            if (text[i - 1] != ' ' || text[i - 2] == ' ' || i + width >= text.size() ||
                text[i + width] != ' ' || !operand(i + width + 1))
                return false;
            // In " 2 +  3" the plus is at 3: i moves to 5, past the operator and its own space,
            // then to 6, past the number's space. Without the second step the space at 5 would
            // reach the check below and be refused, since no operator follows it.
            i += width + 1;
            if (text[i] == ' ') ++i;  // the spaced number's own space
            continue;
        }
        // The spaces after an operator are already consumed, so one met here is only allowed
        // directly before the next operator. A trailing space fails too, because nothing follows
        // it.
        if (text[i] == ' ' &&
            !(i + 1 < text.size() &&
              (text.compare(i + 1, 1, "+") == 0 || text.compare(i + 1, 1, "-") == 0 ||
               text.compare(i + 1, 1, "=") == 0 || text.compare(i + 1, 2, "×") == 0 ||
               text.compare(i + 1, 2, "÷") == 0)))
            return false;  // a space belongs to an operator or a spaced number
        // A bracket opens straight onto a digit or x, so "( 3" and "((" are both refused.
        if (text[i] == '(' && !(digit(i + 1) || (i + 1 < text.size() && text[i + 1] == 'x')))
            return false;
        ++i;
    }
    return true;
}

// Cuts off the ending that invites the answer, checks the spacing, then evaluates what is left.
// Every early return before read is set leaves the default result, which callers see as an
// unreadable question.
Worked work(const std::string& question, bool equation) {
    Worked w;
    const std::string end = equation ? "，x = (" : " = (";
    if (!question.ends_with(end)) return w;
    const std::string text = question.substr(0, question.size() - end.size());
    if (!pageStyle(text)) return w;
    if (!equation) {
        const Evaluation worked = evaluate(text, kPageQuestions);
        if (!worked.number()) return w;
        w.read = true;
        // A fraction leaves the answer empty but the question counts as read. The remainder flag
        // is separate from this: 7 ÷ 2 × 4 comes out whole at 14, yet has a remainder on the way.
        if (worked.number()->whole()) w.answer = worked.number()->num;
        w.negativeStep = worked.negativeStep;
        w.remainder = worked.remainder;
        return w;
    }
    // x on the left, a number on the right.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) return w;
    const std::string leftText = text.substr(0, eq);
    const Evaluation left = evaluate(leftText, kPageQuestions);
    const Evaluation right = evaluate(text.substr(eq + 1), kPageQuestions);
    // The left side must still depend on x and the right side must be a plain number; anything
    // else is not an equation of the page's form.
    if (!left.value || left.value->constant() || !right.number()) return w;
    w.read = true;
    const std::optional<Rational> x = solveForX(text);
    // The question was legible, so read stays true; only the answer is missing when there is no
    // solution or x is a fraction.
    if (!x || !x->whole()) return w;
    w.answer = x->num;
    // Worked again with x put in: both sides agree and no step goes below zero.
    const Evaluation check = evaluate(leftText, kPageQuestions, *x);
    // If the two sides disagree the answer is dropped, so the caller's comparison with the key
    // fails instead of passing on a wrong solution.
    if (!check.number() || !(*check.number() == *right.number())) w.answer.reset();
    // A negative x counts as a negative step even when the sum stays positive: x + 15 = 5 would
    // need x = -10.
    w.negativeStep = check.negativeStep || x->num < 0;
    w.remainder = check.remainder;
    return w;
}

// One scripted draw: the number wanted and the two ends of the range it is drawn from.
struct Draw {
    long long want, lo, hi;
};

}  // namespace

// The other tests trust work() to judge the generator, so its own results are pinned here on
// questions with known answers.
TEST(Tab6Reader, WorksOutQuestionsAsAChildWould) {
    struct Case {
        const char* question;
        bool equation;
        std::optional<long long> answer;
        bool negative, remainder;
    };
    // The flags describe the way to the answer, not the answer: 3 - 5 + 9 ends at 7 but passes
    // through -2, while 24 ÷ 4 ÷ 2 raises neither flag.
    const Case cases[] = {
        {" 2 +  3 ×  4 = (", false, 14, false, false},
        {" (2 +  3) ×  4 = (", false, 20, false, false},
        {" 20 -  6 -  4 = (", false, 10, false, false},
        {" 20 - (6 -  4) = (", false, 18, false, false},
        {" 24 ÷  4 ÷  2 = (", false, 3, false, false},
        {" 3 -  5 +  9 = (", false, 7, true, false},
        {" 7 ÷  2 ×  4 = (", false, 14, false, true},
        {" x +  15 =  32，x = (", true, 17, false, false},
        {" 3(x +  5) =  36，x = (", true, 7, false, false},
        {" 7x -  3x =  36，x = (", true, 9, false, false},
        {" x ÷  4 =  9，x = (", true, 36, false, false},
        {" 30 - x =  12，x = (", true, 18, false, false},
        {" 2x =  7，x = (", true, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        const Worked w = work(c.question, c.equation);
        ASSERT_TRUE(w.read);
        EXPECT_EQ(w.answer, c.answer);
        EXPECT_EQ(w.negativeStep, c.negative);
        EXPECT_EQ(w.remainder, c.remainder);
    }
    // Not in the page's style: no leading space, a number glued to its operator.
    EXPECT_FALSE(work("2 +  3 = (", false).read);
    EXPECT_FALSE(work(" 2 + 3 = (", false).read);
    // The spacing is right here, but the closing " = (" is incomplete, so the question is refused
    // before its style is looked at.
    EXPECT_FALSE(work(" 2 +  3 = ", false).read);
}

// Ties a row to its exact draws, text and key. Reordering the draws inside a form or changing its
// spacing breaks this test even if the questions would still be correct.
TEST(Tab6Rows, PinnedRowsOfEveryFamily) {
    struct Case {
        const char* topic;
        int row;
        std::vector<Draw> draws;
        std::string question, key;
    };
    // Draws are listed in the order the generator takes them, which is often not the order shown.
    // For 42 ÷ 6 - 3 they are the divisor 6, the quotient 7 and then 3; 42 is their product, so
    // the division is exact. The last range ends at 6, one below the quotient, which keeps the
    // result at 1 or more.
    const Case cases[] = {
        {"方程运算1（简单）", 0, {{17, 1, 50}, {15, 1, 50}}, " x +  15 =  32，x = (", "17"},
        {"方程运算1（简单）", 1, {{15, 1, 50}, {17, 1, 50}}, " 15 + x =  32，x = (", "17"},
        {"方程运算1（简单）", 2, {{50, 1, 50}, {50, 1, 50}}, " x -  50 =  50，x = (", "100"},
        {"方程运算1（较难）",
         3,
         {{250, 100, 499}, {120, 10, 500}},
         " 370 - x =  120，x = (",
         "250"},
        {"方程运算2（简单）", 0, {{6, 2, 9}, {7, 2, 9}}, " 6x =  42，x = (", "7"},
        {"方程运算2（简单）", 1, {{4, 2, 9}, {9, 2, 9}}, " x ÷  4 =  9，x = (", "36"},
        {"方程运算2（较难）", 1, {{25, 11, 30}, {40, 11, 60}}, " x ÷  25 =  40，x = (", "1000"},
        {"方程运算3（简单）", 1, {{3, 2, 9}, {7, 2, 10}, {5, 1, 20}}, " 3x -  5 =  16，x = (", "7"},
        {"方程运算3（简单）",
         2,
         {{12, 1, 20}, {4, 2, 9}, {6, 1, 10}},
         " 12 +  4x =  36，x = (",
         "6"},
        {"方程运算3（较难）",
         1,
         {{11, 11, 30}, {11, 11, 50}, {120, 10, 120}},
         " 11x -  120 =  1，x = (",
         "11"},
        {"方程运算4（简单）",
         0,
         {{3, 2, 9}, {7, 1, 20}, {5, 1, 20}},
         " 3(x +  5) =  36，x = (",
         "7"},
        {"方程运算4（简单）",
         1,
         {{4, 2, 9}, {6, 1, 20}, {3, 1, 20}},
         " 4(x -  6) =  12，x = (",
         "9"},
        {"方程运算4（简单）", 2, {{2, 2, 9}, {5, 2, 9}, {8, 1, 20}}, " 2x +  5x =  56，x = (", "8"},
        {"方程运算4（较难）",
         3,
         {{12, 11, 30}, {20, 14, 50}, {15, 10, 50}},
         " 20x -  12x =  120，x = (",
         "15"},
        {"加减混合运算（较难）",
         0,
         {{400, 300, 500}, {120, 50, 150}, {80, 50, 150}, {35, 10, 99}},
         " 400 - (120 +  80) +  35 = (",
         "235"},
        {"加减混合运算（较难）",
         5,
         {{300, 300, 500}, {150, 50, 150}, {150, 50, 150}, {10, 10, 99}},
         " 300 - (150 +  150) +  10 = (",
         "10"},
        {"加减混合运算（较难）",
         3,
         {{200, 200, 400}, {100, 100, 300}, {140, 10, 140}, {140, 10, 140}},
         " (200 +  100) - (140 +  140) = (",
         "20"},
        {"加减乘混合运算（简单）",
         2,
         {{60, 50, 99}, {7, 2, 9}, {5, 2, 5}},
         " 60 -  7 ×  5 = (",
         "25"},
        {"加减乘混合运算（中等）",
         3,
         {{4, 2, 9}, {50, 30, 99}, {20, 10, 29}},
         " 4 × (50 -  20) = (",
         "120"},
        {"加减乘混合运算（较难）",
         4,
         {{12, 10, 99}, {13, 10, 99}, {20, 20, 40}, {16, 2, 19}},
         " (12 +  13) × (20 -  16) = (",
         "100"},
        {"加减乘除混合运算（简单）",
         3,
         {{6, 2, 9}, {7, 2, 9}, {3, 1, 6}},
         " 42 ÷  6 -  3 = (",
         "4"},
        {"加减乘除混合运算（中等）",
         3,
         {{4, 2, 9}, {6, 2, 9}, {5, 2, 9}, {100, 82, 200}},
         " 100 -  24 ×  5 ÷  4 = (",
         "70"},
        {"加减乘除混合运算（较难）",
         0,
         {{15, 11, 25}, {4, 2, 9}, {25, 1, 59}, {12, 11, 30}},
         " 12 × (25 +  35) ÷  15 = (",
         "48"},
        {"加减乘除混合运算（较难）",
         3,
         {{3, 2, 9}, {20, 10, 50}, {11, 11, 99}, {100, 100, 999}},
         " 100 -  33 ÷ (23 -  20) = (",
         "89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        ScriptedRandom random;
        // The queue is consumed front to back, so the draws must go in exactly as the table lists
        // them.
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        const Tab6Row row = drawTab6Row(topicNamed(c.topic), c.row, random);
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(random.left(), 0u) << "every draw is used once, none again";
        // The pinned text and key are also worked out by the evaluator, so a wrong key typed into
        // the table is caught as well.
        const Worked w = work(row.question, topicNamed(c.topic).equation);
        EXPECT_TRUE(w.read);
        EXPECT_EQ(w.answer, std::stoll(c.key));
    }
}

TEST(Tab6Rows, SweepEveryKeyIsTheAnswerOfTheQuestionAsShown) {
    Rig rig(tab6Columns());  // for its keyboard filter
    // Allows no sign, no leading zero and no empty key. This matters because marking compares
    // text: a key such as "07" could not be matched by a typed 7.
    static const std::regex plainNumber("^(0|[1-9][0-9]*)$");
    for (const Tab6Topic& topic : tab6Topics()) {
        SCOPED_TRACE(std::string(topic.name));
        // Fixed seeds make the sweep repeatable, so a question that fails here fails again on the
        // next run.
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const Tab6Row row = drawTab6Row(topic, i, random);
                const Worked w = work(row.question, topic.equation);
                ASSERT_TRUE(w.read) << row.question;
                ASSERT_TRUE(w.answer.has_value()) << row.question;
                ASSERT_EQ(row.key, std::to_string(*w.answer)) << row.question;
                ASSERT_TRUE(std::regex_match(row.key, plainNumber)) << row.key;
                ASSERT_FALSE(w.negativeStep) << row.question;
                ASSERT_FALSE(w.remainder) << row.question;
                // A mixed question may come out at 0, as 22 ÷ 11 × 11 - 22 does, but the x of an
                // equation must be at least 1.
                if (topic.equation) {
                    ASSERT_GE(*w.answer, 1) << row.question;
                }
                // The key can be typed as it stands.
                const std::u32string typed(row.key.begin(), row.key.end());
                // Widening the key byte by byte is correct because the pattern above has already
                // limited it to ASCII digits. The keyboard filter must let every one of them
                // through.
                ASSERT_EQ(rig.form.typeInto({}, typed), row.key);
            }
        }
    }
}

// Every draw of every form at the ends of its range, in every combination: the worst cases of
// a difference or a quotient are at the ends.
TEST(Tab6Rows, EveryFormHoldsAtTheEndsOfItsRanges) {
    for (const Tab6Topic& topic : tab6Topics()) {
        for (std::size_t f = 0; f < topic.forms.size(); ++f) {
            SCOPED_TRACE(std::string(topic.name) + " " + std::string(topic.forms[f].pattern));
            // A dry run that only finds out how many draws the form takes; the numbers it produces
            // are not used.
            CountingRandom counting;
            topic.forms[f].draw(counting);
            // Keeps the combinations below to at most 2^6 = 64 for a form.
            ASSERT_LE(counting.count, 6);
            // Bit k of the mask sets draw k to the bottom or the top of its range. With three
            // draws, mask 5 (binary 101) puts draws 0 and 2 at the top and draw 1 at the bottom.
            for (int mask = 0; mask < (1 << counting.count); ++mask) {
                ScriptedRandom random;
                for (int k = 0; k < counting.count; ++k)
                    random.push((mask >> k) & 1 ? 0.999999 : 0.0);
                // The form's index serves as the row number, because the row decides which form is
                // drawn.
                const Tab6Row row = drawTab6Row(topic, static_cast<int>(f), random);
                const Worked w = work(row.question, topic.equation);
                ASSERT_TRUE(w.read && w.answer) << row.question;
                EXPECT_EQ(row.key, std::to_string(*w.answer)) << row.question;
                EXPECT_FALSE(w.negativeStep) << row.question;
                EXPECT_FALSE(w.remainder) << row.question;
            }
        }
    }
}

// Checks tab6Value, the library's own evaluation of a pattern, which gives no value as soon as any
// step is negative or inexact, even if the end result would be a whole positive number.
TEST(Tab6Rows, TheEvaluatorRefusesANegativeStepOrARemainder) {
    struct Case {
        const char* pattern;
        Tab6Numbers n;
        std::optional<long long> value;
    };
    // The numbers stand for a, b, c, d and x in that order. In the last case x is therefore the
    // fifth: 3 × (7 + 5) = 36, with d left at 0. In a-b÷(c-d) the steps are 7 - 3 = 4, 12 ÷ 4 = 3
    // and 10 - 3 = 7.
    const Case cases[] = {
        {"a+b×c", {1, 2, 3}, 7},
        {"(a+b)×c", {1, 2, 3}, 9},
        {"a-b+c", {5, 5, 1}, 1},
        {"a-b+c", {4, 5, 6}, std::nullopt},  // 4 - 5 goes below zero on the way
        {"a÷b×c", {7, 2, 4}, std::nullopt},  // 7 ÷ 2 leaves a remainder
        {"a×b÷c", {7, 2, 4}, std::nullopt},
        {"a×b÷c", {6, 2, 4}, 3},
        {"a-b÷(c-d)", {10, 12, 7, 3}, 7},
        {"a÷(b-c)", {10, 3, 3}, std::nullopt},  // no division by zero
        {"a(x+b)=c", {3, 5, 36, 0, 7}, 36},     // the left side, with x put in
    };
    for (const Case& c : cases) EXPECT_EQ(tab6Value(c.pattern, c.n), c.value) << c.pattern;
}

// Each level asks more than the one before: larger numbers and larger answers; the mixed topics
// bring brackets from the middle level on, and "加减混合运算（较难）" goes past the chained sets.
TEST(Tab6Rows, LevelsRise) {
    struct Level {
        long long largestShown = 0;
        double meanAnswer = 0;
        bool brackets = false;  // some row has brackets
    };
    // Takes any callable that returns a question and its key, so the topics here and the chained
    // sets are measured the same way. The seeds are fixed, so the comparisons below cannot change
    // from run to run.
    auto measure = [](auto drawRow, bool equation) {
        Level level;
        long long sum = 0;
        int count = 0;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const auto [question, key] = drawRow(i, random);
                // The chained sets have spacings of their own: read the numbers only.
                const std::string shown =
                    question.substr(0, question.rfind(equation ? "，" : " = ("));
                // For an equation the cut is at the comma, so the number on the right of the
                // equals sign still counts as shown.
                for (long long n : numbersIn(shown))
                    level.largestShown = std::max(level.largestShown, n);
                // The ending with its own open bracket has been cut off by now; otherwise every
                // mixed question would seem to contain brackets.
                level.brackets = level.brackets || shown.find('(') != std::string::npos;
                sum += std::stoll(key);
                ++count;
            }
        }
        level.meanAnswer = static_cast<double>(sum) / count;
        return level;
    };
    auto ofTopic = [&](const char* name) {
        const Tab6Topic& topic = topicNamed(name);
        return measure(
            [&](int i, RandomSource& r) {
                const Tab6Row row = drawTab6Row(topic, i, r);
                return std::pair{row.question, row.key};
            },
            topic.equation);
    };
    const std::vector<std::vector<const char*>> families = {
        {"方程运算1（简单）", "方程运算1（较难）"},
        {"方程运算2（简单）", "方程运算2（较难）"},
        {"方程运算3（简单）", "方程运算3（较难）"},
        {"方程运算4（简单）", "方程运算4（较难）"},
        {"加减乘混合运算（简单）", "加减乘混合运算（中等）", "加减乘混合运算（较难）"},
        {"加减乘除混合运算（简单）", "加减乘除混合运算（中等）", "加减乘除混合运算（较难）"},
    };
    for (const auto& family : families) {
        // Compares neighbouring levels only, which is enough to order a family of three. Both
        // measures must rise strictly; equal values fail.
        for (std::size_t k = 1; k < family.size(); ++k) {
            SCOPED_TRACE(std::string(family[k - 1]) + " < " + family[k]);
            const Level easier = ofTopic(family[k - 1]);
            const Level harder = ofTopic(family[k]);
            EXPECT_GT(harder.largestShown, easier.largestShown);
            EXPECT_GT(harder.meanAnswer, easier.meanAnswer);
        }
        // Only the mixed families have three levels. The equation families are left out because
        // brackets are no sign of level there: "方程运算4（简单）" already has 3(x + 5).
        if (family.size() == 3) {
            EXPECT_FALSE(ofTopic(family[0]).brackets) << family[0];
            EXPECT_TRUE(ofTopic(family[1]).brackets) << family[1];
            EXPECT_TRUE(ofTopic(family[2]).brackets) << family[2];
        }
    }

    const ChainTopic& chained = *findChainTopic("加减混合运算（中等）");
    // The reference is the middle chained level, since the hard level of the same operations is
    // drawn by the topics tested here.
    const Level before = measure(
        [&](int i, RandomSource& r) {
            const ChainRow row = drawChainRow(chained, i, r);
            return std::pair{row.question, row.key};
        },
        false);
    const Level after = ofTopic("加减混合运算（较难）");
    EXPECT_GT(after.largestShown, before.largestShown);
    EXPECT_GT(after.meanAnswer, before.meanAnswer);
    EXPECT_FALSE(before.brackets);
    EXPECT_TRUE(after.brackets);
}

TEST(Tab6Rows, EquationsAskForXAndTheMixedTopicsUseTheTextbookSigns) {
    for (const Tab6Topic& topic : tab6Topics()) {
        const bool equation = std::find(std::begin(kEquations), std::end(kEquations), topic.name) !=
                              std::end(kEquations);
        EXPECT_EQ(topic.equation, equation) << topic.name;
        // One whole set is joined into a single text, so a sign only has to appear in some row,
        // not in each one.
        MtRandom random(3);
        std::string all;
        for (int i = 0; i < kRows; ++i) all += drawTab6Row(topic, i, random).question;
        if (equation) continue;
        // The sign is expected exactly when the topic's name contains its character. The
        // comparison works both ways: a ÷ in a topic without 除 fails just like a missing one in a
        // topic with it.
        const bool multiplies = std::string_view(topic.name).find("乘") != std::string_view::npos;
        const bool divides = std::string_view(topic.name).find("除") != std::string_view::npos;
        EXPECT_EQ(all.find("×") != std::string::npos, multiplies) << topic.name;
        EXPECT_EQ(all.find("÷") != std::string::npos, divides) << topic.name;
        EXPECT_EQ(all.find('*'), std::string::npos);
        EXPECT_EQ(all.find('/'), std::string::npos);
    }
}

namespace {

// Starts the window with this tab's topics and brings tab 6 to the front, so each test can go
// straight to choosing a topic.
class Tab6Page : public StartedWindow {
protected:
    Tab6Page() : StartedWindow(tab6Columns()) {}
    void SetUp() override {
        // The base set-up has to come first, as selecting a tab needs the started window.
        StartedWindow::SetUp();
        rig.selectTab(6);
    }
    // Adds to the end of the window's random queue, so several calls in a row script consecutive
    // rows.
    void script(const std::vector<Draw>& draws) {
        for (const Draw& d : draws) rig.random.pushInt(d.want, d.lo, d.hi);
    }
    // A set of "方程运算4（简单）": rows 0 to 3 one of each form, and the rows after them the
    // same forms with another x (a set asks each question once).
    void scriptEquation4Set() {
        for (int i = 0; i < kRows; ++i) {
            // Grows by one every four rows, giving 0, 1 and 2 over a set. Row 8 therefore repeats
            // the form of row 0 with x = 7 + 2 = 9.
            const long long c = i / 4;
            switch (i % 4) {
                case 0: script({{3, 2, 9}, {7 + c, 1, 20}, {5, 1, 20}}); break;   // 3(x+5)=36
                // x itself is not drawn here but is the sum of the last two numbers: 6 + 3 = 9,
                // then 10 and 11 in rows 5 and 9.
                case 1: script({{4, 2, 9}, {6, 1, 20}, {3 + c, 1, 20}}); break;   // 4(x-6)=12
                case 2: script({{2, 2, 9}, {5, 2, 9}, {8 + c, 1, 20}}); break;    // 2x+5x=56
                // Counts down from 20 because 20 is already the top of the range. The smaller
                // factor is drawn first and the larger starts one above it, so 9x - 2x stays
                // positive.
                default: script({{2, 2, 8}, {9, 3, 9}, {20 - c, 1, 20}}); break;  // 9x-2x=140
            }
        }
    }
    // Row i's key as its question works out.
    static std::string workedKey(const Form1& f, int i) {
        const Worked w = work(f.sets[2].rows.at(static_cast<std::size_t>(i)).question, true);
        // The "?" can never equal a key made of digits, so an unreadable row shows up as a failed
        // comparison.
        return w.read && w.answer ? std::to_string(*w.answer) : "?";
    }
};

}  // namespace

TEST_F(Tab6Page, AnEquationSetFillsPageTwoForTheGenericRule) {
    Form1& f = rig.form;
    EXPECT_TRUE(f.Label31.visible()) << "the tab shows the hint until a set is drawn";
    // Leftover text in the boxes and an emptied Label32 make sure that the values checked later
    // were really written by drawing the set.
    for (TextBox& t : f.Text3) t.setText("old");
    f.Label32.setCaption({});
    scriptEquation4Set();
    ASSERT_TRUE(rig.clickTopic("方程运算4（简单）"));
    // Ten rows of three draws use up the script exactly; a repeated question that had to be drawn
    // again would upset this count.
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_TRUE(f.Frame1[2].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Frame1[7].visible()) << "the tab's own page is hidden by mysub";
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_FALSE(f.Label31.visible());
    EXPECT_EQ(f.Frame1[2].caption(), "方程运算4（简单）");
    EXPECT_EQ(f.Label32.caption(), "1");
    const char* questions[4] = {" 3(x +  5) =  36，x = (", " 4(x -  6) =  12，x = (",
                                " 2x +  5x =  56，x = (", " 9x -  2x =  140，x = ("};
    const char* keys[4] = {"7", "9", "8", "20"};
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        if (i < 4) {
            EXPECT_EQ(f.Label5[i].caption(), questions[i]);
            EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], keys[i]);
        } else {
            // Row i has the same form and coefficients as row i - 4, so only the changed x keeps
            // the two questions apart.
            EXPECT_NE(f.Label5[i].caption(), f.Label5[i - 4].caption());
            EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], workedKey(f, i));
        }
        EXPECT_EQ(f.Label6[i].caption(), ")");
        EXPECT_EQ(f.Text3[i].text(), "");
        EXPECT_TRUE(f.Text3[i].enabled());
        // The answer box follows the width of its question and the closing bracket follows the
        // box, so both must be placed after the caption is set.
        EXPECT_EQ(f.Text3[i].left(), 540 + f.Label5[i].width());
        EXPECT_EQ(f.Label6[i].left(), f.Text3[i].left() + 1275);
    }
    EXPECT_EQ(f.focused(), &f.Text3[0]);
}

TEST_F(Tab6Page, Command6MarksBothKindsByTheGenericRule) {
    Form1& f = rig.form;
    scriptEquation4Set();
    ASSERT_TRUE(rig.clickTopic("方程运算4（简单）"));
    // Keys by row: 7, 9, 8, 20, 8, 10, 9, 19, 9, 11.
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(f.answerKey[static_cast<std::size_t>(i)], workedKey(f, i));
    auto key = [&f](int i) { return f.answerKey[static_cast<std::size_t>(i)]; };
    // Marking compares the exact text: a leading zero or a space before or after makes an answer
    // wrong even though its number is right. An empty box is wrong too.
    const std::string typed[kRows] = {key(0), "0" + key(1), " " + key(2), key(3) + " ", "",
                                      "９",   key(6),       key(7),       key(8),       key(9)};
    for (int i = 0; i < kRows; ++i) f.Text3[i].setText(typed[i]);
    // Each tick counts as one second, hence the 52 seconds in the result line.
    for (int s = 0; s < 52; ++s) f.timerTick();
    f.click(f.Command6);
    for (int i : {0, 6, 7, 8, 9}) EXPECT_EQ(f.Label6[i].caption(), ")  √") << i;
    for (int i : {1, 2, 3, 4, 5}) EXPECT_EQ(f.Label6[i].caption(), ")  × 正确答案是" + key(i)) << i;
    EXPECT_EQ(f.Label7.caption(), "您答对了 5道题，用时 52秒。");
    EXPECT_FALSE(f.Text3[0].enabled());
    EXPECT_TRUE(f.Timer1.running());

    // A mixed set on the same page, after the equations: rows 0 to 4 pinned, the rows after
    // them drawn from a seeded source (a set asks each question once).
    for (int i = 0; i < 5; ++i) {
        switch (i % 5) {
            case 0: script({{15, 11, 25}, {4, 2, 9}, {25, 1, 59}, {12, 11, 30}}); break;
            case 1: script({{11, 11, 30}, {2, 2, 20}, {100, 100, 300}, {10, 10, 99}}); break;
            case 2: script({{11, 11, 25}, {2, 2, 9}, {11, 11, 20}, {22, 10, 22}}); break;
            case 3: script({{3, 2, 9}, {20, 10, 50}, {11, 11, 99}, {100, 100, 999}}); break;
            // The bracket is built from its total: 11 × 10 = 110, of which 55 is drawn and the
            // other 55 is what remains. Then 110 × 2 ÷ 11 = 20, and the division is exact because
            // 11 is a factor of the total.
            default: script({{11, 11, 20}, {10, 10, 30}, {55, 10, 100}, {2, 2, 9}}); break;
        }
    }
    // Must be queued after the pinned rows, which are consumed first. There are far more values
    // than five rows need, so repeated questions can be drawn again; the surplus is not checked.
    MtRandom source(11);
    for (int k = 0; k < 400; ++k) rig.random.push(source.next());
    ASSERT_TRUE(rig.clickTopic("加减乘除混合运算（较难）"));
    const char* mixed[5][2] = {{" 12 × (25 +  35) ÷  15 = (", "48"},
                               {" (122 -  100) ÷  11 +  10 = (", "12"},
                               {" 22 ÷  11 ×  11 -  22 = (", "0"},
                               {" 100 -  33 ÷ (23 -  20) = (", "89"},
                               {" (55 +  55) ×  2 ÷  11 = (", "20"}};
    for (int i = 0; i < kRows; ++i) {
        if (i < 5) {
            EXPECT_EQ(f.Label5[i].caption(), mixed[i][0]) << i;
            EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], mixed[i][1]) << i;
        }
        const Worked w = work(f.sets[2].rows.at(static_cast<std::size_t>(i)).question, false);
        ASSERT_TRUE(w.read && w.answer) << f.Label5[i].caption();
        EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], std::to_string(*w.answer)) << i;
        EXPECT_EQ(f.Label6[i].caption(), ")") << "the marks of the last set are gone";
        f.Text3[i].setText(f.answerKey[static_cast<std::size_t>(i)]);
    }
    f.click(f.Command6);
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(f.Label6[i].caption(), ")  √") << i;
    // The timer was still running from the first set, so 0 seconds shows that a new set starts the
    // count again.
    EXPECT_EQ(f.Label7.caption(), "您答对了 10道题，用时 0秒。");
}

TEST_F(Tab6Page, TheGenerateButtonDrawsAgainWithTheTabsFollowUp) {
    Form1& f = rig.form;
    scriptEquation4Set();
    ASSERT_TRUE(rig.clickTopic("方程运算4（简单）"));
    for (TextBox& t : f.Text3) t.setText("5");
    f.click(f.Command6);
    // Shows the hint and moves the focus away on purpose, so that the checks below prove the
    // button undoes both.
    f.Label31.show();
    f.setFocus(f.Command5);

    // The same script gives the same questions a second time: they only have to differ within a
    // set, not from the set before.
    scriptEquation4Set();
    f.click(f.Command5);
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(f.Frame1[2].caption(), "方程运算4（简单）");
    EXPECT_FALSE(f.Label31.visible());
    EXPECT_EQ(f.focused(), &f.Text3[0]);
    EXPECT_EQ(f.Label7.caption(), "");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(f.Text3[i].text(), "") << i;
        EXPECT_TRUE(f.Text3[i].enabled()) << i;
        EXPECT_EQ(f.Label6[i].caption(), ")") << i;
    }
}

// Every topic, reached through the tree and dispatch, fills page 2 with questions whose keys
// are their answers.
TEST_F(Tab6Page, EveryTopicDrawsTenRightRowsThroughTheTree) {
    Form1& f = rig.form;
    MtRandom source(5);
    for (const Tab6Topic& topic : tab6Topics()) {
        SCOPED_TRACE(std::string(topic.name));
        // The rows pinned above take up to four draws each, so about forty make a set and the rest
        // allow for redrawing repeats. What one topic leaves in the queue is used by the next.
        for (int k = 0; k < 60; ++k) rig.random.push(source.next());
        const std::size_t before = rig.random.used();
        ASSERT_TRUE(rig.clickTopic(std::string(topic.name)));
        // Proves that the click really drew a set, as the previous topic's rows would otherwise
        // still be on the page.
        EXPECT_GT(rig.random.used(), before);
        EXPECT_EQ(f.Frame1[2].caption(), topic.name);
        EXPECT_TRUE(f.Frame1[2].visible());
        for (int i = 0; i < kRows; ++i) {
            const Worked w =
                work(f.sets[2].rows.at(static_cast<std::size_t>(i)).question, topic.equation);
            ASSERT_TRUE(w.read && w.answer) << f.Label5[i].caption();
            EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], std::to_string(*w.answer));
        }
    }
}

TEST_F(Tab6Page, AFamilyNodeDrawsNothing) {
    Form1& f = rig.form;
    // Draws a known set first, so there is a caption and a key that would visibly change if the
    // family node drew anything.
    scriptEquation4Set();
    ASSERT_TRUE(rig.clickTopic("方程运算4（简单）"));
    f.TreeView1.select(rig.nodeIndex("一元一次方程"));
    // Runs the drawing routine directly with the family node selected; it must leave page 2 and
    // its keys as they were.
    f.call("myframe16");
    EXPECT_EQ(f.Frame1[2].caption(), "方程运算4（简单）");
    EXPECT_EQ(f.answerKey[0], "7");
    EXPECT_EQ(rig.random.left(), 0u);
}
