// Tab 5: sums and differences of two unit fractions on page 7. Keys are checked against the
// fractions as the denominators line shows them, with an independent reduction. Page 7's
// marker is tested here for every fraction topic of the tab.

#include "drills/fractions/unit_fractions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// The lookup result is dereferenced at once, so a caller must pass a name that findFractionTopic
// can find.
const FractionTopic& topicNamed(const char* name) {
    return *findFractionTopic(name);
}

// Fixture for the tests that go through the form. A test queues its random values first and then
// clicks a topic, because the click does the drawing.
class Tab5 : public StartedWindow {
protected:
    Tab5() : StartedWindow(tab5Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        rig.selectTab(5);
    }
    // Row 0 gets d1 and d2; a set asks each question once, so rows 1 to 9 get the first other
    // pairs d1 < d2 of the ranges, in counting order.
    void scriptRows(long long d1, long long lo1, long long hi1, long long d2, long long lo2,
                    long long hi2) {
        // Each value is queued with the range it is drawn from, and d1 goes before d2 because a
        // row draws them in that order.
        rig.random.pushInt(d1, lo1, hi1);
        rig.random.pushInt(d2, lo2, hi2);
        // Counting starts at 1 because row 0 is queued above. Both loops test the count, so they
        // stop as soon as the set is full.
        int rows = 1;
        for (long long a = lo1; a <= hi1 && rows < kRows; ++a) {
            // Starting b above a keeps the pair acceptable to a subtraction topic, which would
            // otherwise draw again, and keeps 2 3 from coming back as 3 2. For 12 and 18 out of 10
            // to 25, rows 1 to 9 get 10 11 up to 10 19.
            for (long long b = std::max(a + 1, lo2); b <= hi2 && rows < kRows; ++b) {
                // Row 0's own pair is skipped: as a repeated question it would be drawn again, and
                // the values queued after it would slip into the wrong rows.
                if (a == d1 && b == d2) continue;
                rig.random.pushInt(a, lo1, hi1);
                rig.random.pushInt(b, lo2, hi2);
                ++rows;
            }
        }
    }
};

}  // namespace

// Calls fractionRow with fixed denominators, so no random source takes part. The cases include
// equal denominators, ends of the ranges and results that need reducing.
TEST(FractionRows, WorkedExamplesAndEdges) {
    struct Case {
        const char* topic;
        long long d1, d2;
        std::string denominators, numerator, denominator;
    };
    // For 3 and 6 the sum is 9/18, which reduces to 1/2; for 12 and 18 the difference is 6/216,
    // which reduces to 1/36. For 25 and 9 the sum 34/225 has no common factor and stays as it is.
    const Case cases[] = {
        {"分子为1加法（简单）", 3, 6, " 3          6", "1", "2"},
        // A whole number is typed as n over 1.
        {"分子为1加法（简单）", 1, 1, " 1          1", "2", "1"},
        {"分子为1加法（简单）", 2, 2, " 2          2", "1", "1"},
        {"分子为1加法（简单）", 4, 4, " 4          4", "1", "2"},
        {"分子为1加法（简单）", 2, 3, " 2          3", "5", "6"},
        {"分子为1加法（中等）", 10, 5, "10         5", "3", "10"},
        {"分子为1加法（中等）", 25, 9, "25         9", "34", "225"},
        {"分子为1加法（较难）", 99, 100, "99        100", "199", "9900"},
        {"分子为1加法（较难）", 50, 100, "50        100", "3", "100"},
        {"分子为1减法（简单）", 1, 9, " 1          9", "8", "9"},
        {"分子为1减法（简单）", 2, 4, " 2          4", "1", "4"},
        {"分子为1减法（中等）", 12, 18, "12       18", "1", "36"},
        {"分子为1减法（中等）", 10, 15, "10       15", "1", "30"},
        {"分子为1减法（较难）", 99, 100, "99        100", "1", "9900"},
        {"分子为1减法（较难）", 60, 90, "60        90", "1", "180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " " + std::to_string(c.d1) + " " +
                     std::to_string(c.d2));
        const FractionRow row = fractionRow(topicNamed(c.topic), c.d1, c.d2);
        EXPECT_EQ(row.denominators, c.denominators);
        EXPECT_EQ(row.numeratorKey, c.numerator);
        EXPECT_EQ(row.denominatorKey, c.denominator);
    }
}

TEST(FractionRows, DifferencesAreDrawnAgainUntilTheFirstDenominatorIsSmaller) {
    const FractionTopic& topic = topicNamed("分子为1减法（简单）");
    ScriptedRandom random;
    // Three pairs are refused: 5 5 would give zero, and 7 3 and 9 1 would give a negative result.
    // The fourth pair, 3 7, is kept.
    for (long long d : {5, 5, 7, 3, 9, 1, 3, 7}) random.pushInt(d, 1, 9);
    const FractionRow row = drawFractionRow(topic, random);
    EXPECT_EQ(row.d1, 3);
    EXPECT_EQ(row.d2, 7);
    // Using up all eight values shows that whole pairs are replaced. If only the second number
    // were drawn again, 5 7 would be accepted after three values and five would be left.
    EXPECT_EQ(random.left(), 0u) << "both are drawn again, d1 first, each time";
    // Sums take the first pair, equal or not.
    ScriptedRandom sums;
    sums.pushInt(9, 1, 9);
    sums.pushInt(9, 1, 9);
    EXPECT_EQ(drawFractionRow(topicNamed("分子为1加法（简单）"), sums).d2, 9);
    EXPECT_EQ(sums.left(), 0u);
}

TEST(FractionRows, SweepEveryKeyIsTheReducedResultOfTheFractionsAsShown) {
    struct Expect {
        const char* topic;
        const char* bars;
        long long lo1, hi1, lo2, hi2;
        const char* line;  // the denominators line as a pattern
    };
    // In the line patterns the count applies to one space and a further literal space follows, so
    // {9} stands for ten spaces between the numbers and {6} for seven.
    const Expect expects[] = {
        {"分子为1加法（简单）", "—— + —— = ———", 1, 9, 1, 9, "^ ([0-9]+) {9} ([0-9]+)$"},
        {"分子为1加法（中等）", "—— + —— = ———", 10, 25, 1, 9, "^([0-9]+) {8} ([0-9]+)$"},
        {"分子为1加法（较难）", "—— + —— = ———", 50, 100, 50, 100, "^([0-9]+) {7} ([0-9]+)$"},
        {"分子为1减法（简单）", "—— - —— = ———", 1, 9, 1, 9, "^ ([0-9]+) {9} ([0-9]+)$"},
        {"分子为1减法（中等）", "—— - —— = ———", 10, 25, 10, 25, "^([0-9]+) {6} ([0-9]+)$"},
        {"分子为1减法（较难）", "—— - —— = ———", 50, 100, 50, 100, "^([0-9]+) {7} ([0-9]+)$"},
    };
    // Ties this table to the catalogue's size, so a topic added there fails here until it has a
    // row of its own.
    ASSERT_EQ(std::size(expects), fractionTopics().size());
    // Refuses an empty key, a sign, a leading zero and zero itself, so the keys can be compared as
    // text below.
    static const std::regex plainNumber("^[1-9][0-9]*$");
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.topic);
        const FractionTopic& topic = topicNamed(e.topic);
        EXPECT_EQ(barsOf(topic), e.bars);
        const std::regex line(e.line);
        // A new generator for each seed makes a failing row repeatable. With ten rows to a seed, a
        // topic is checked on 3000 rows.
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const FractionRow row = drawFractionRow(topic, random);
                std::smatch m;
                // This must stop the test on failure, because the captures are read next. They
                // point into row.denominators, so the row has to stay alive while m is in use.
                ASSERT_TRUE(std::regex_match(row.denominators, m, line)) << row.denominators;
                // The denominators are taken from the text on show and not from row.d1 and row.d2,
                // so a line that disagrees with its key is caught.
                const long long d1 = std::stoll(m[1]);
                const long long d2 = std::stoll(m[2]);
                EXPECT_TRUE(d1 >= e.lo1 && d1 <= e.hi1) << row.denominators;
                EXPECT_TRUE(d2 >= e.lo2 && d2 <= e.hi2) << row.denominators;
                if (topic.subtract) {
                    EXPECT_LT(d1, d2) << row.denominators;
                }
                ASSERT_TRUE(std::regex_match(row.numeratorKey, plainNumber)) << row.numeratorKey;
                ASSERT_TRUE(std::regex_match(row.denominatorKey, plainNumber))
                    << row.denominatorKey;
                // 1/d1 ± 1/d2 = (d2 ± d1) / (d1 d2), reduced.
                const long long n = topic.subtract ? d2 - d1 : d2 + d1;
                const long long d = d1 * d2;
                // The product d is positive, so the divisor is at least 1. For 12 and 18
                // subtracted, n is 6, d is 216 and g is 6, which leaves 1/36.
                const long long g = std::gcd(n, d);
                EXPECT_EQ(row.numeratorKey, std::to_string(n / g)) << row.denominators;
                EXPECT_EQ(row.denominatorKey, std::to_string(d / g)) << row.denominators;
                // The largest products are 100 times 100, where 200/10000 reduces to 1/50, and 99
                // times 100, where 199/9900 cannot be reduced, so 9900 is the largest denominator.
                EXPECT_LT(d / g, 10000);
            }
        }
    }
}

TEST_F(Tab5, APinnedSetFillsPageSevenWithoutMovingAnything) {
    Form1& f = rig.form;
    // The positions are noted before a topic is chosen, to be compared with those after the page
    // is filled.
    std::vector<std::pair<int, int>> designed;
    for (int i = 0; i < kRows; ++i) designed.emplace_back(f.Text9[i].left(), f.Label23[i].left());
    for (int i = 0; i < kRows; ++i) {
        // Old text in both boxes lets the checks below show that choosing a topic empties them.
        f.Text9[i].setText("x");
        f.Text10[i].setText("y");
    }
    // 18 is not below 12: the first pair is drawn again.
    rig.random.pushInt(18, 10, 25);
    rig.random.pushInt(12, 10, 25);
    scriptRows(12, 10, 25, 18, 10, 25);
    ASSERT_TRUE(rig.clickTopic("分子为1减法（中等）"));
    // The refused pair and the ten rows take 22 values in all; one left over would mean that a row
    // was drawn differently from the script.
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_TRUE(f.Frame1[7].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_EQ(f.Frame1[7].caption(), "分子为1减法（中等）");
    EXPECT_EQ(f.Label23[0].caption(), "12       18");
    EXPECT_EQ(f.answerKey[0], "1");
    EXPECT_EQ(f.answerKey2[0], "36");
    EXPECT_EQ(f.Label23[1].caption(), "10       11") << "the first other pair";
    for (int i = 0; i < kRows; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The numerators line reads the same in every row, since these are unit fractions; only
        // the denominators line changes.
        EXPECT_EQ(f.Label22[i].caption(), " 1          1");
        EXPECT_EQ(f.Label24[i].caption(), "—— - —— = ———");
        EXPECT_EQ(f.Text9[i].text(), "");
        EXPECT_EQ(f.Text10[i].text(), "");
        EXPECT_EQ(f.Text9[i].left(), designed[slot].first);
        EXPECT_EQ(f.Label23[i].left(), designed[slot].second);
        // The numerator box stands over the denominator box.
        EXPECT_EQ(f.Text10[i].left(), f.Text9[i].left());
        EXPECT_LT(f.Text9[i].top(), f.Text10[i].top());
    }
    EXPECT_EQ(f.Label24[0].font().size, 12);
    EXPECT_TRUE(f.Label24[0].font().bold);
    EXPECT_EQ(f.focused(), &f.Text9[0]);
}

// Page 7's marker, on a set of unit-fraction sums and then, in the same window, a set of
// quotients of any fractions: a row is right only when both boxes hold exactly its key; marking
// again changes nothing, and a correction is counted.
TEST_F(Tab5, MarkingNeedsBothPartsExactlyAndMayBeRepeated) {
    Form1& f = rig.form;
    struct Typed {
        std::string numerator, denominator;
        bool right;
    };
    // One marking run: script queues the draws, typing turns a row's key into what is typed and
    // whether it is right, and seconds and summary give the expected result line.
    struct Set {
        const char* topic;
        std::function<void()> script;
        const char* firstKey;
        // Row i's typing, from its own key n/d.
        std::function<Typed(int, const std::string&, const std::string&)> typing;
        int seconds;
        // The count in this text is fixed at two, so the row typed upside down must not have the
        // key 1/1, which would be right both ways round.
        const char* summary;
    };
    // The quotient set draws the denominators 12 and 9 before the numerators 5 and 7, whose ranges
    // end one below them. The quotient is 45/84, and dividing both parts by 3 gives 15/28.
    const Set sets[] = {
        {"分子为1加法（简单）", [&] { scriptRows(4, 1, 9, 4, 1, 9); },  // 1/4 + 1/4 = 1/2
         "1/2",
         // Right, unreduced, half missing, with a zero or a space before it, off by one, or
         // swapped.
         [](int i, const std::string& n, const std::string& d) {
             const std::string twice = std::to_string(2 * std::stoi(n));
             const std::string twiceD = std::to_string(2 * std::stoi(d));
             const std::string next = std::to_string(std::stoi(d) + 1);
             // Only rows 0 and 8 are right. Row 7 holds 1/1 + 1/8 = 9/8, so its swapped form 8/9
             // is wrong. Row 1, with the key 3/2, gets 6/4, equal in value but still marked wrong.
             const Typed rows[kRows] = {
                 {n, d, true},        {twice, twiceD, false}, {n, "", false},   {"", d, false},
                 {"0" + n, d, false}, {n, " " + d, false},    {n, next, false}, {d, n, n == d},
                 {n, d, true},        {"", "", false}};
             return rows[i];
         },
         48, "答对了 2道题,用时 48秒。"},
        {"分子为任意除法（较难）",
         [&] {
             // 5/12 ÷ 7/9 = 15/28; the other rows from a seeded source (a set asks each
             // question once).
             for (const auto& [want, lo, hi] :
                  {std::array<long long, 3>{12, 6, 20}, {9, 6, 20}, {5, 1, 11}, {7, 1, 8}})
                 rig.random.pushInt(want, lo, hi);
             // The fixed seed gives the same values in each run. Rows may be drawn again, so the
             // amount needed is not known beforehand; plenty is queued, and what remains is
             // emptied after the click so that it cannot reach a later draw.
             std::mt19937_64 engine(1);
             std::uniform_real_distribution<double> uniform{0.0, 1.0};
             for (int k = 0; k < 50000; ++k) rig.random.push(uniform(engine));
         },
         "15/28",
         // Right, not reduced, upside down, half of it, with a point, a zero or a space.
         [](int i, const std::string& n, const std::string& d) {
             const std::string n3 = std::to_string(3 * std::stoll(n));
             const std::string d3 = std::to_string(3 * std::stoll(d));
             const Typed rows[kRows] = {{n, d, true},   {n3, d3, false},     {d, n, n == d},
                                        {n, "", false}, {"", d, false},      {n + ".", d, false},
                                        {n, d, true},   {"0" + n, d, false}, {n, d + " ", false},
                                        {"", "", false}};
             return rows[i];
         },
         30, "答对了 2道题,用时 30秒。"},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.topic);
        set.script();
        ASSERT_TRUE(rig.clickTopic(set.topic));
        while (rig.random.left() > 0) rig.random.next();
        // Confirms that the scripted values landed in row 0 before any typing is derived from the
        // keys.
        ASSERT_EQ(f.answerKey[0] + "/" + f.answerKey2[0], set.firstKey);
        std::vector<Typed> typed;
        for (int i = 0; i < kRows; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            typed.push_back(set.typing(i, f.answerKey[slot], f.answerKey2[slot]));
            f.Text9[i].setText(typed.back().numerator);
            f.Text10[i].setText(typed.back().denominator);
        }
        // The clock is moved by hand, one second to a tick, so the time in the summary does not
        // depend on how long the test runs.
        for (int s = 0; s < set.seconds; ++s) f.timerTick();
        f.click(f.Command16);
        for (int i = 0; i < kRows; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            const std::string wrong =
                "×,正确答案是： " + f.answerKey[slot] + "/ " + f.answerKey2[slot];
            EXPECT_EQ(f.Label25[i].caption(), typed[slot].right ? "√" : wrong) << i;
        }
        EXPECT_EQ(f.Label26.caption(), set.summary);
        // Marking stops the clock but leaves the button and the boxes usable, which the second and
        // third marking below rely on.
        EXPECT_FALSE(f.Timer1.running());
        EXPECT_TRUE(f.Command16.enabled());
        EXPECT_TRUE(f.Text9[1].enabled());
        EXPECT_TRUE(f.Text10[1].enabled());

        // The same again: same marks, same seconds. Then a correction is counted.
        f.timerTick();
        // The tick just before this comes while the clock is stopped and must not count, so the
        // summary keeps its 48 or 30 seconds.
        f.click(f.Command16);
        EXPECT_EQ(f.Label26.caption(), set.summary);
        // Row 1 was typed unreduced in both sets and so was wrong; entering its exact key raises
        // the count from two to three.
        f.Text9[1].setText(f.answerKey[1]);
        f.Text10[1].setText(f.answerKey2[1]);
        f.click(f.Command16);
        EXPECT_EQ(f.Label25[1].caption(), "√");
        // The prefix's size in bytes is the position of the count, whatever number of bytes a
        // Chinese character takes. One byte is replaced, which works because both counts have a
        // single digit.
        EXPECT_EQ(f.Label26.caption(),
                  std::string(set.summary).replace(std::string("答对了 ").size(), 1, "3"));
    }
}

TEST_F(Tab5, GenerateButtonClearsMarksAndDrawsAgain) {
    Form1& f = rig.form;
    scriptRows(99, 50, 100, 100, 50, 100);
    ASSERT_TRUE(rig.clickTopic("分子为1加法（较难）"));
    EXPECT_EQ(f.Label23[0].caption(), "99        100");
    EXPECT_EQ(f.answerKey[0], "199");
    EXPECT_EQ(f.answerKey2[0], "9900");
    // Marking with empty boxes gives the button something to clear: a mark, a summary and a
    // stopped clock.
    f.click(f.Command16);
    EXPECT_EQ(f.Label25[0].caption(), "×,正确答案是： 199/ 9900");
    // The sum is 100/2500, which reduces to 1/25. The equal pair cannot meet the pairs of rows 1
    // to 9, whose second number is larger.
    scriptRows(50, 50, 100, 50, 50, 100);  // 1/50 + 1/50
    f.click(f.Command15);
    EXPECT_EQ(f.answerKey[0], "1");
    EXPECT_EQ(f.answerKey2[0], "25");
    EXPECT_EQ(f.Label25[0].caption(), "");
    EXPECT_EQ(f.Label26.caption(), "");
    // The marker had stopped the clock, so a new set has to start it again as well as put the
    // seconds back to zero.
    EXPECT_TRUE(f.Timer1.running());
    EXPECT_EQ(f.elapsedSeconds, 0);
}

TEST_F(Tab5, AFamilyNodeLeavesThePageAsItWas) {
    Form1& f = rig.form;
    // 1/3 + 1/6 gives 1/2, so the denominator key 2 checked at the end is the one from this set.
    scriptRows(3, 1, 9, 6, 1, 9);
    ASSERT_TRUE(rig.clickTopic("分子为1加法（简单）"));
    // "分数" occurs in a dispatch list ("分数转小数"), so myframe17 runs and finds no topic.
    ASSERT_TRUE(rig.clickTopic("分数"));
    EXPECT_EQ(f.Frame1[7].caption(), "分子为1加法（简单）");
    EXPECT_EQ(f.answerKey2[0], "2");
    EXPECT_EQ(rig.random.left(), 0u);
}
