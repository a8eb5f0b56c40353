// Tab 4: number patterns on page 5, drawn from scripted values where a row must be pinned and
// swept over many seeds where every key must follow from the sequence as it is shown.

#include "drills/patterns/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/catalogue_fixture.h"
#include "support/rig.h"
#include "support/text_numbers.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// Checks number-pattern rows at two levels: drawPatternRow called on its own, and whole sets of
// ten driven through the form. Where a row must be known in advance, its draws are queued in a
// ScriptedRandom, and they have to be queued in the order the topic takes them, each with the
// range it is drawn from. The sweep uses seeded generators instead and works out the expected key
// from the terms shown. The Tab4 tests then click a topic, type into Text7 and submit with
// Command12, reading the marks, the summary and what is left open.
struct Draw {
    long long want, lo, hi;
};

// Queues the draws in list order and then draws one row. The topic name must exist, since the
// result of the lookup is dereferenced unchecked. The caller owns the random source, which has to
// start empty for the row to see these values first.
PatternRow drawPinned(const char* topic, std::initializer_list<Draw> draws,
                      ScriptedRandom& random) {
    for (const Draw& d : draws) random.pushInt(d.want, d.lo, d.hi);
    return drawPatternRow(*findPatternTopic(topic), random);
}

class Tab4 : public StartedWindow {
protected:
    Tab4() : StartedWindow(tab4Columns()) {}
    void SetUp() override {
        // The base class starts the window first; the tab is then selected on a running form.
        StartedWindow::SetUp();
        rig.selectTab(4);
    }
    // Ten rows of the easiest topic, each starting at a and with the gap after n + 2 terms.
    void scriptEasiest(long long a, long long n) {
        // Each row takes its start and then its gap value, so a set uses 20 queued values. The key
        // is a + n + 2: a start of 5 with n = 2 shows 5, 6, 7, 8 and asks for 9.
        for (int i = 0; i < kRows; ++i) {
            rig.random.pushInt(a, 1, 12);
            rig.random.pushInt(n, 1, 4);
        }
    }
};

}  // namespace

TEST(PatternRows, WorkedExamplesAndTheEnds) {
    struct Case {
        const char* topic;
        std::vector<Draw> draws;
        std::string left, key, right;
    };
    // The easiest topic draws start and gap, the stepped one draws step, start and gap, and the
    // one of multiples draws its first number and gap. For multiples the key is the first number
    // times n + 2: 8 with n = 1 gives 24, and 47 with n = 4 gives 282. With n = 4 the gap is the
    // sixth and last term, so the right-hand text is just the closing bracket.
    const std::vector<Case> cases{
        {"规律运算（最简单）",
         {{5, 1, 12}, {2, 1, 4}},
         " 5  ,   6  ,   7  ,   8 , （",
         "9",
         "）  ,   10  ,   11  ,   12"},
        {"规律运算（最简单）",
         {{12, 1, 12}, {4, 1, 4}},
         " 12  ,   13  ,   14  ,   15  ,   16  ,   17 , （",
         "18",
         "）  ,   19"},
        // The smallest key of all.
        {"规律运算（最简单）",
         {{1, 1, 12}, {1, 1, 4}},
         " 1  ,   2  ,   3 , （",
         "4",
         "）  ,   5  ,   6  ,   7  ,   8"},
        {"规律运算（中等）",
         {{7, 8, 47}, {4, 1, 4}},
         " 7  ,   14  ,   21  ,   28  ,   35 , （",
         "42",
         "）"},
        {"规律运算（中等）",
         {{8, 8, 47}, {1, 1, 4}},
         " 8  ,   16 , （",
         "24",
         "）  ,   32  ,   40  ,   48"},
        // The largest key of all: the sixth multiple of 47.
        {"规律运算（中等）",
         {{47, 8, 47}, {4, 1, 4}},
         " 47  ,   94  ,   141  ,   188  ,   235 , （",
         "282",
         "）"},
        // Four terms only: a, a + 3, the gap, a + 9.
        {"规律运算（简单）",
         {{3, 2, 3}, {10, 1, 12}, {2, 1, 4}},
         " 10  ,   13 , （",
         "16",
         "）  ,   19"},
        {"规律运算（简单）",
         {{2, 2, 3}, {1, 1, 12}, {4, 1, 4}},
         " 1  ,   3  ,   5  ,   7 , （",
         "9",
         "）  ,   11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        ScriptedRandom random;
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        const PatternRow row = drawPatternRow(*findPatternTopic(c.topic), random);
        EXPECT_EQ(row.left, c.left);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(row.right, c.right);
        // A leftover value would mean that the row took fewer draws than listed, and in a full set
        // it would shift the rows after it.
        EXPECT_EQ(random.left(), 0u) << "every draw of the row, and no more";
    }
}

TEST(PatternRows, ShapesOfTheSteppedTopic) {
    struct Shape {
        long long d, n;
        std::size_t before, gapAt, after, total;
    };
    // In all eight shapes the terms before the gap number 2 + n / d in whole division: d = 2 with
    // n = 3 gives 3, and d = 3 with n = 2 gives 2. The total varies from 4 to 6, so the length of
    // a row can't be taken as fixed on this topic.
    const Shape shapes[] = {
        {2, 1, 2, 3, 2, 5}, {2, 2, 3, 4, 2, 6}, {2, 3, 3, 4, 1, 5}, {2, 4, 4, 5, 1, 6},
        {3, 1, 2, 3, 2, 5}, {3, 2, 2, 3, 1, 4}, {3, 3, 3, 4, 1, 5}, {3, 4, 3, 4, 1, 5},
    };
    // The start just shifts the terms and leaves the shape alone. With d = 3 and n = 2 the row
    // reads 6, 9, the gap for 12, then 15.
    const long long a = 6;
    for (const Shape& s : shapes) {
        SCOPED_TRACE("d=" + std::to_string(s.d) + " n=" + std::to_string(s.n));
        ScriptedRandom random;
        const PatternRow row =
            drawPinned("规律运算（简单）", {{s.d, 2, 3}, {a, 1, 12}, {s.n, 1, 4}}, random);
        const std::vector<long long> before = numbersIn(row.left);
        const std::vector<long long> after = numbersIn(row.right);
        // The sizes are asserted before the loops below, so a row of the wrong shape stops here
        // instead of giving a string of term mismatches.
        ASSERT_EQ(before.size(), s.before);
        ASSERT_EQ(after.size(), s.after);
        EXPECT_EQ(before.size() + 1, s.gapAt);
        EXPECT_EQ(before.size() + 1 + after.size(), s.total);
        for (std::size_t m = 0; m < before.size(); ++m)
            EXPECT_EQ(before[m], a + static_cast<long long>(m) * s.d);
        EXPECT_EQ(row.key, std::to_string(a + static_cast<long long>(s.before) * s.d));
        // The gap takes position s.before, so the terms after it start one place further on.
        for (std::size_t m = 0; m < after.size(); ++m)
            EXPECT_EQ(after[m], a + static_cast<long long>(s.before + 1 + m) * s.d);
    }
}

TEST(PatternRows, SweepEveryKeyFollowsFromTheSequenceAsShown) {
    struct Expect {
        const char* topic;
        std::set<std::size_t> lengths;  // terms shown, the gap included
        std::set<std::size_t> gaps;     // 1-based position of the gap
        long long keyLo, keyHi;
    };
    // The key limits follow from the ends of the draws. The easiest topic goes from 1 + 1 + 2 = 4
    // to 12 + 4 + 2 = 18. The stepped one goes from 1 + 2 * 2 = 5 to 12 + 3 * 3 = 21, since a step
    // of 2 reaches no more than 12 + 4 * 2 = 20. The multiples go from 8 * 3 = 24 to 47 * 6 = 282.
    const Expect expects[] = {
        {"规律运算（最简单）", {8}, {4, 5, 6, 7}, 4, 18},
        {"规律运算（简单）", {4, 5, 6}, {3, 4, 5}, 5, 21},
        {"规律运算（中等）", {6}, {3, 4, 5, 6}, 24, 282},
    };
    // A topic added to the table fails here until it gets its own line of expectations.
    ASSERT_EQ(std::size(expects), patternTopics().size());
    static const std::regex leftForm("^( [0-9]+)(  ,   [0-9]+)* , （$");
    static const std::regex rightForm("^）(  ,   [0-9]+)*$");
    // One to three digits with no leading zero, so the std::stoll below can neither throw nor
    // overflow.
    static const std::regex keyForm("^[1-9][0-9]{0,2}$");
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.topic);
        const PatternTopic& topic = *findPatternTopic(e.topic);
        std::set<std::size_t> gapsSeen;
        // Both start outside the key limits above, so the first row replaces them.
        long long lowest = 1000, highest = 0;
        // 400 seeds of ten rows give 4000 rows for each topic. The seeds are fixed, so a failure
        // comes back on the next run.
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const PatternRow row = drawPatternRow(topic, random);
                ASSERT_TRUE(std::regex_match(row.left, leftForm)) << row.left;
                ASSERT_TRUE(std::regex_match(row.right, rightForm)) << row.right;
                ASSERT_TRUE(std::regex_match(row.key, keyForm)) << row.key;
                // Read the sequence as a child does: the gap holds the key.
                std::vector<long long> terms = numbersIn(row.left);
                const std::size_t gap = terms.size() + 1;
                const long long key = std::stoll(row.key);
                terms.push_back(key);
                for (long long t : numbersIn(row.right)) terms.push_back(t);
                // The left-hand form guarantees at least one term and the key is added to it, so
                // terms[1] exists even when nothing follows the gap.
                const long long difference = terms[1] - terms[0];
                for (std::size_t m = 1; m < terms.size(); ++m)
                    ASSERT_EQ(terms[m] - terms[m - 1], difference)
                        << row.left << row.key << row.right;
                // On a topic of multiples the step equals the first term, as in 8, 16, 24.
                // Otherwise it has to lie within the topic's own step range.
                if (topic.difference == PatternDifference::First)
                    EXPECT_EQ(difference, terms[0]) << row.left;
                else
                    EXPECT_TRUE(difference >= topic.stepLo && difference <= topic.stepHi)
                        << row.left;
                EXPECT_TRUE(e.lengths.count(terms.size())) << row.left << row.right;
                EXPECT_TRUE(e.gaps.count(gap)) << row.left;
                gapsSeen.insert(gap);
                lowest = std::min(lowest, key);
                highest = std::max(highest, key);
            }
        }
        // The check inside the loop rejects a gap in a wrong place; this comparison also fails if
        // an allowed place never came up. The two below do the same for the lowest and highest
        // key.
        EXPECT_EQ(gapsSeen, e.gaps) << "every place of the gap comes up";
        EXPECT_EQ(lowest, e.keyLo);
        EXPECT_EQ(highest, e.keyHi);
    }
}

TEST_F(Tab4, APinnedSetFillsPageFiveAndLaysItsRowsOut) {
    Form1& f = rig.form;
    // Old text in the boxes makes the empty boxes below prove that a new set clears them.
    for (TextBox& t : f.Text7) t.setText("old");
    scriptEasiest(5, 2);
    ASSERT_TRUE(rig.clickTopic("规律运算（最简单）"));
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_TRUE(f.Frame1[5].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_EQ(f.Frame1[5].caption(), "规律运算（最简单）");
    for (int i = 0; i < kRows; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        EXPECT_EQ(f.Label15[i].caption(), " 5  ,   6  ,   7  ,   8 , （");
        EXPECT_EQ(f.Label16[i].caption(), "）  ,   10  ,   11  ,   12");
        EXPECT_EQ(f.answerKey[slot], "9");
        // A drawn set stores the same key in both stores; the marking test further down makes them
        // differ.
        EXPECT_EQ(f.answerKey3[slot], "9");
        EXPECT_EQ(f.Text7[i].text(), "");
        EXPECT_EQ(f.Text7[i].width(), 400);
        EXPECT_EQ(f.Label15[i].left(), 360);
        // Each part is placed from the one before it: the box 100 after the question's end, the
        // closing text right at the end of the 400-wide box, and the mark after that. A change of
        // caption width therefore moves the whole rest of the row.
        EXPECT_EQ(f.Text7[i].left(), 360 + f.Label15[i].width() + 100);
        EXPECT_EQ(f.Label16[i].left(), f.Text7[i].left() + 400);
        // No gap before the mark on this topic.
        EXPECT_EQ(f.Label17[i].left(), f.Label16[i].left() + f.Label16[i].width());
    }
    EXPECT_EQ(f.focused(), &f.Text7[0]);
}

TEST_F(Tab4, TheOtherTopicsPutTheirMarkFurtherRight) {
    Form1& f = rig.form;
    // This topic takes its step before the start, unlike the easiest one, so scriptEasiest can't
    // serve here.
    for (int i = 0; i < kRows; ++i) {
        rig.random.pushInt(3, 2, 3);
        rig.random.pushInt(10, 1, 12);
        rig.random.pushInt(2, 1, 4);
    }
    ASSERT_TRUE(rig.clickTopic("规律运算（简单）"));
    EXPECT_EQ(f.Label15[9].caption(), " 10  ,   13 , （");
    EXPECT_EQ(f.Label16[9].caption(), "）  ,   19");
    EXPECT_EQ(f.Label17[9].left(), f.Label16[9].left() + f.Label16[9].width() + 300);
    // Five multiples of 8 are shown and the sixth, 48, is the key, which leaves the bracket alone
    // after the box.
    for (int i = 0; i < kRows; ++i) {
        rig.random.pushInt(8, 8, 47);
        rig.random.pushInt(4, 1, 4);
    }
    ASSERT_TRUE(rig.clickTopic("规律运算（中等）"));
    EXPECT_EQ(f.Label16[0].caption(), "）");
    EXPECT_EQ(f.Label17[0].left(), f.Label16[0].left() + f.Label16[0].width() + 300);
}

TEST_F(Tab4, MarkingIsExactAcceptsEitherKeyAndClosesTheSet) {
    Form1& f = rig.form;
    scriptEasiest(5, 2);
    ASSERT_TRUE(rig.clickTopic("规律运算（最简单）"));
    // A page whose two keys differ: either text counts.
    f.answerKey3[9] = "nine";
    // Rows 0, 7 and 8 match the drawn key and row 9 matches the changed one, which makes 4. Rows 1
    // to 6 hold a zero in front, spaces, nothing, a full-width 9 and a wrong number.
    const char* typed[kRows] = {"9", "09", " 9", "9 ", "", "９", "10", "9", "9", "nine"};
    for (int i = 0; i < kRows; ++i) f.Text7[i].setText(typed[i]);
    for (int s = 0; s < 35; ++s) f.timerTick();
    f.click(f.Command12);
    for (int i : {0, 7, 8, 9}) EXPECT_EQ(f.Label17[i].caption(), "√") << i;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.Label17[i].caption(), "× 正确答案是：9") << typed[i];
    EXPECT_EQ(f.Label18.caption(), "用时 35秒答对了 4道题");
    EXPECT_FALSE(f.Timer1.running());
    EXPECT_FALSE(f.Command12.enabled());
    EXPECT_FALSE(f.Picture8.visible());
    for (const TextBox& t : f.Text7) EXPECT_FALSE(t.enabled());
    EXPECT_EQ(f.Text7[1].text(), "09") << "the typed text stays";
    // The seconds stand still and the button can't be clicked again.
    f.timerTick();
    f.click(f.Command12);
    EXPECT_EQ(f.Label18.caption(), "用时 35秒答对了 4道题");
}

TEST_F(Tab4, SummaryCountsFromNoneToAll) {
    Form1& f = rig.form;
    for (const bool allRight : {true, false}) {
        // The key of each row is 12 + 4 + 2 = 18.
        scriptEasiest(12, 4);
        ASSERT_TRUE(rig.clickTopic("规律运算（最简单）"));
        for (TextBox& t : f.Text7) {
            t.setEnabled(true);
            t.setText(allRight ? "18" : "");
        }
        // The first pass ends with the button and the boxes closed by marking, so they are opened
        // here for the click to count in the second pass.
        f.Command12.setEnabled(true);
        f.click(f.Command12);
        EXPECT_EQ(f.Label18.caption(), allRight ? "用时 0秒答对了 10道题" : "用时 0秒答对了 0道题");
        EXPECT_EQ(f.Label17[3].caption(), allRight ? "√" : "× 正确答案是：18");
    }
}

TEST_F(Tab4, TheTreeAndTheGenerateButtonBothReopenTheSet) {
    Form1& f = rig.form;
    scriptEasiest(5, 2);
    ASSERT_TRUE(rig.clickTopic("规律运算（最简单）"));
    // The three sets have the keys 9, 4 and 7, so each key check shows that a new set was really
    // drawn.
    for (TextBox& t : f.Text7) t.setText("9");
    f.click(f.Command12);
    ASSERT_FALSE(f.Command12.enabled());

    // Choosing the topic again draws a new set, restarts the clock and opens the set for
    // answers, as "出题" does.
    scriptEasiest(1, 1);
    ASSERT_TRUE(rig.clickTopic("规律运算（最简单）"));
    EXPECT_EQ(f.answerKey[0], "4");
    EXPECT_TRUE(f.Timer1.running());
    EXPECT_EQ(f.Label17[0].caption(), "");
    EXPECT_EQ(f.Label18.caption(), "");
    EXPECT_TRUE(f.Command12.enabled());
    EXPECT_TRUE(f.Picture8.visible());
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(f.Text7[i].enabled());
        EXPECT_EQ(f.Text7[i].text(), "");
    }
    // These answers are wrong for a key of 4, which doesn't matter: the click is there to close
    // the set again before the generate button is tried.
    for (TextBox& t : f.Text7) t.setText("9");
    f.click(f.Command12);
    ASSERT_FALSE(f.Command12.enabled());

    // 2 + 3 + 2 gives the 7 expected below.
    scriptEasiest(2, 3);
    f.click(f.Command11);
    EXPECT_EQ(f.answerKey[0], "7");
    EXPECT_EQ(f.Label18.caption(), "");
    EXPECT_TRUE(f.Command12.enabled());
    EXPECT_TRUE(f.Picture8.visible());
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(f.Text7[i].enabled());
        EXPECT_EQ(f.Text7[i].text(), "");
        EXPECT_EQ(f.Label17[i].caption(), "");
    }
    EXPECT_EQ(f.focused(), &f.Text7[0]) << "the focus goes to the first box";
}

TEST_F(Tab4, TheHardSortingCaptionKeepsThePictureHidden) {
    Form1& f = rig.form;
    MtRandom source(8);
    // Raw generator values take the place of pinned ones because the numbers drawn don't matter
    // here; the queue just has to last for both sets.
    for (int i = 0; i < 400; ++i) rig.random.push(source.next());
    // A set of that topic leaves its name as the caption.
    f.Frame1[5].setCaption("数字排序（困难）");
    f.Picture8.show();
    ASSERT_TRUE(rig.clickTopic("数字排序（困难）"));
    EXPECT_FALSE(f.Picture8.visible()) << "the drill reset hides it";
    // Shown again, since otherwise the next check would pass on the hiding done by the topic
    // click.
    f.Picture8.show();
    f.click(f.Command11);
    EXPECT_FALSE(f.Picture8.visible()) << "and so does the generate button";
    EXPECT_EQ(f.Frame1[5].caption(), "数字排序（困难）");
}
