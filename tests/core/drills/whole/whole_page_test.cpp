// Page 0 in the window: the generators fill the rows and the answer store, the marker judges the
// typed texts exactly.

#include <gtest/gtest.h>

#include <stdexcept>

#include "drills/whole/whole_topics.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// A window that is already loaded when the constructor ends, driven by scripted draws. The tests
// build it as a local object, so each one starts with an empty queue and a fresh form.
struct Page0 : Rig {
    Page0() : Rig(columns()) {
        // A window that did not start is no ground for any check: stop the test here.
        if (const StartupResult r = form.load(); !r.ok) throw std::runtime_error(r.message);
    }
    // Static because the result is needed to construct the base class, before there is a Page0
    // object to call a member on.
    static Columns columns() {
        Columns c = tab1Columns();
        // The divisor family is added to the columns of tab 1, so that one window serves both the
        // sums and the tests that choose tab 7.
        c["最大公约数"] =
            splitList("求最大公约数（简单）,求最大公约数（中等）,求最大公约数（较难）");
        return c;
    }
    void click(const std::string& text) { clickTopic(text); }
    // Scripts one addition pair exactly.
    void pair(long long a, long long am, long long an, long long b, long long bm, long long bn) {
        // The first number is queued before the second, which is the order in which a row draws
        // them; swapped, the values would meet the wrong ranges.
        random.pushInt(a, am, an);
        random.pushInt(b, bm, bn);
    }
    // Checks the chain in each row: the question is as wide as its measured caption, the box
    // starts right behind it and the bracket 900 further on. Rows are 500 apart from 840, so row 9
    // stands at 5340.
    void expectLaidOut() const {
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(form.Label33[i].width(),
                      metrics.widthTwips(form.Label33[i].caption(), form.Label33[i].font()));
            EXPECT_EQ(form.Text1[i].left(), form.Label33[i].left() + form.Label33[i].width()) << i;
            EXPECT_EQ(form.Label34[i].left(), form.Text1[i].left() + 900) << i;
            EXPECT_EQ(form.Label33[i].top(), 840 + 500 * i);
        }
    }
};

}  // namespace

TEST(Myframe0, TwentyAdditionRowsArePinnedByTheirDraws) {
    Page0 rig;
    // Row 0: (20, 1) and (15, 6) pass the limit and are drawn again; (13, 5) stays.
    rig.pair(20, 10, 20, 1, 1, 20);
    // Both sums are 21, one over the limit. A rejected pair is replaced as a whole, so each retry
    // needs two draws.
    rig.pair(15, 10, 20, 6, 1, 20);
    rig.pair(13, 10, 20, 5, 1, 20);
    // These nine pairs and the accepted one above make ten rows. 10 + 10 = 20 lies exactly on the
    // limit and is kept.
    const std::pair<int, int> rows[] = {{10, 10}, {19, 1}, {11, 9}, {12, 8}, {14, 3},
                                        {16, 4},  {17, 2}, {18, 1}, {10, 1}};
    for (auto [a, b] : rows) rig.pair(a, 10, 20, b, 1, 20);
    rig.click("20以内加法");

    Form1& f = rig.form;
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(f.Frame1[0].caption(), "20以内加法   填空");
    EXPECT_EQ(f.Label33[0].caption(), " 13  +  5 = (");
    EXPECT_EQ(f.answerKey[0], "18");
    EXPECT_EQ(f.Label33[1].caption(), " 10  +  10 = (");
    EXPECT_EQ(f.answerKey[1], "20");
    EXPECT_EQ(f.Label33[9].caption(), " 10  +  1 = (");
    EXPECT_EQ(f.answerKey[9], "11");
    for (const Label& bracket : f.Label34) EXPECT_EQ(bracket.caption(), ")");
    rig.expectLaidOut();
    EXPECT_TRUE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_EQ(f.focused(), &f.Text1[0]);
    EXPECT_TRUE(f.Timer1.running());
}

TEST(Myframe0, TenAdditionCanAskZeroPlusZeroAndHasFourSpacesInItsCaption) {
    Page0 rig;
    rig.pair(0, 0, 9, 0, 0, 9);
    rig.pair(9, 0, 9, 9, 0, 9);  // 18 > 10: drawn again
    rig.pair(9, 0, 9, 1, 0, 9);
    // Each of these pairs adds up to 10, the highest sum allowed, so none is drawn again.
    for (int i = 2; i < kRows; ++i) rig.pair(i, 0, 9, 10 - i, 0, 9);
    rig.click("10以内加法");
    EXPECT_EQ(rig.form.Frame1[0].caption(), "10以内加法    填空");
    EXPECT_EQ(rig.form.Label33[0].caption(), " 0  +  0 = (");
    EXPECT_EQ(rig.form.answerKey[0], "0");
    EXPECT_EQ(rig.form.Label33[1].caption(), " 9  +  1 = (");
    EXPECT_EQ(rig.form.answerKey[1], "10");
}

// The generator leaves what was typed; a choice in the tree and "出 题" both open the new set
// with empty boxes.
TEST(Myframe0, ATypedAnswerSurvivesTheGeneratorButNotATopicChoiceOrTheGenerateButton) {
    Page0 rig;
    Form1& f = rig.form;
    // Three sets are queued: one for the first click, one for the bare dispatch and one for the
    // second click.
    for (int i = 0; i < 3 * kRows; ++i) rig.pair(5, 0, 9, 4, 0, 9);
    rig.click("一位数加一位数");
    f.Text1[0].setText("9");
    f.dispatch();
    EXPECT_EQ(f.Text1[0].text(), "9");
    rig.click("一位数加一位数");
    EXPECT_EQ(f.Text1[0].text(), "");
    f.Text1[0].setText("9");
    // The new numbers differ from the earlier 5 + 4, so the changed question proves that the
    // button drew a set and did more than empty the boxes.
    for (int i = 0; i < kRows; ++i) rig.pair(3, 0, 9, 3, 0, 9);
    f.click(f.Command1);
    EXPECT_EQ(f.Text1[0].text(), "");
    EXPECT_EQ(f.Label33[0].caption(), " 3  +  3 = (");
    EXPECT_EQ(f.Frame1[0].caption(), "一位数加一位数   填空");
}

TEST(Myframe0, FamilyNodesDrawNothingAndKeepThePreviousRows) {
    Page0 rig;
    // Only one set is queued and the first click uses it up, so the family node has no scripted
    // numbers to draw from.
    for (int i = 0; i < kRows; ++i) rig.pair(7, 0, 9, 3, 0, 9);
    rig.click("一位数加一位数");
    rig.click("乘法");  // runs myframe0 twice; neither finds a topic
    EXPECT_EQ(rig.form.Label33[4].caption(), " 7  +  3 = (");
    EXPECT_EQ(rig.form.Frame1[0].caption(), "一位数加一位数   填空");
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_FALSE(rig.form.Picture14.visible());
}

// Every topic of tab 1 through the window, many seeds: rows complete, keys typable, layout right.
TEST(Myframe0, EveryTab1TopicFillsTenRows) {
    for (const WholeTopic& topic : wholeTopics()) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            // The random source, the metrics and the opener are declared before the form, so they
            // are destroyed after it.
            MtRandom random(seed);
            FixedMetrics metrics;
            MemoryOpener opener(tab1Columns());
            Form1 f(Ports{random, metrics, opener}, "/z");
            installProcedures(f);
            ASSERT_TRUE(f.load().ok);
            // Nodes are numbered from 1, which leaves 0 free to mean that the tree has no node
            // with the topic's name.
            int node = 0;
            for (int i = 1; i <= f.TreeView1.count(); ++i)
                if (f.TreeView1.node(i)->text == topic.name) node = i;
            ASSERT_NE(node, 0) << topic.name;
            f.TreeView1.select(node);
            f.treeClick();
            EXPECT_EQ(f.Frame1[0].caption(), topic.caption);
            for (int i = 0; i < kRows; ++i) {
                const std::string& key = f.answerKey[static_cast<std::size_t>(i)];
                ASSERT_FALSE(key.empty()) << topic.name;
                // keyPress gives back the character it was handed when the box accepts it. A key
                // with a character that gets filtered out could not be typed, and its row could
                // not be answered.
                for (char c : key) EXPECT_EQ(f.keyPress(c), c) << topic.name << " key " << key;
                EXPECT_EQ(f.Label34[i].caption(), ")");
                EXPECT_EQ(f.Text1[i].left(), f.Label33[i].left() + f.Label33[i].width());
                // The stored set and the label must agree; at() throws if the set holds fewer than
                // ten rows.
                const std::string& q = f.sets[0].rows.at(static_cast<std::size_t>(i)).question;
                EXPECT_EQ(f.Label33[i].caption(), q);
                EXPECT_EQ(q.substr(q.size() - 4), " = (") << q;
            }
        }
    }
}

// ---- greatest common divisor ----

TEST(Myframe18, PinnedRowsRedrawCoprimePairs) {
    Page0 rig;
    Form1& f = rig.form;
    rig.selectTab(7);
    EXPECT_TRUE(f.Frame1[7].visible());
    rig.pair(12, 2, 20, 18, 2, 20);
    rig.pair(7, 2, 20, 9, 2, 20);  // gcd 1: drawn again
    rig.pair(14, 2, 20, 14, 2, 20);
    // 20 is paired with 4, 6 and so on up to 18. All are even, so no pair is coprime and none is
    // drawn again; row 5 is 20 and 10 with the divisor 10.
    for (int i = 2; i < kRows; ++i) rig.pair(20, 2, 20, 2 * i, 2, 20);
    // Typed texts and a visible hint are set up first, so the checks below show that the new set
    // clears the one and hides the other.
    for (TextBox& t : f.Text1) t.setText("5");
    f.Label31.show();
    rig.click("求最大公约数（简单）");

    EXPECT_EQ(rig.random.left(), 0u);
    // The caption is a text of its own: its brackets are plain ones, while the topic in the tree
    // has full-width brackets.
    EXPECT_EQ(f.Frame1[0].caption(), "求最大公约数(简单)   在括号内填入适当的数");
    EXPECT_EQ(f.Label33[0].caption(), " 12 和  18 最大公约数是：(");
    EXPECT_EQ(f.answerKey[0], "6");
    EXPECT_EQ(f.Label33[1].caption(), " 14 和  14 最大公约数是：(");
    EXPECT_EQ(f.answerKey[1], "14");
    EXPECT_EQ(f.answerKey[5], "10");  // 20 and 10
    EXPECT_EQ(f.Label32.caption(), "1");
    EXPECT_FALSE(f.Label32.visible());
    for (const TextBox& t : f.Text1) EXPECT_EQ(t.text(), "");
    rig.expectLaidOut();
    // It shows page 0 alone, and the follow-up hides the hint and gives the focus.
    EXPECT_TRUE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Frame1[7].visible());
    EXPECT_FALSE(f.Label31.visible());
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_EQ(f.focused(), &f.Text1[0]);
}

TEST(Myframe18, TheFamilyNodeDrawsNothing) {
    Page0 rig;
    rig.selectTab(7);
    rig.click("最大公约数");  // rows 18 and 19 run; no topic of that name
    // With nothing queued, used() shows directly that no number was asked for, and the empty flag
    // label shows that no divisor set was begun.
    EXPECT_EQ(rig.random.used(), 0u);
    EXPECT_EQ(rig.form.Label32.caption(), "");
}

TEST(Myframe18, MediumCaption) {
    Page0 rig;
    rig.selectTab(7);
    // A set asks each question once: 120 with ten numbers that share a divisor with it.
    const long long other[kRows] = {60, 62, 64, 66, 68, 70, 72, 75, 80, 90};
    for (int i = 0; i < kRows; ++i) rig.pair(120, 20, 120, other[i], 20, 120);
    rig.click("求最大公约数（中等）");
    EXPECT_EQ(rig.form.Frame1[0].caption(), "求最大公约数(中等)   在括号内填入适当的数");
    // The largest number dividing both 120 and 60 is 60; row 5 pairs 120 with 70, which leaves 10.
    EXPECT_EQ(rig.form.answerKey[0], "60");
    EXPECT_EQ(rig.form.answerKey[5], "10");
    EXPECT_EQ(rig.random.left(), 0u);
}

// ---- marking ----

namespace {

// A set ready to be marked: ten rows of 10 + 7, so each key is 17, empty boxes and 35 seconds on
// the clock.
struct Marked : Page0 {
    Marked() {
        for (int i = 0; i < kRows; ++i) pair(10, 10, 20, 7, 1, 20);
        click("20以内加法");
        // The ticks come after the click because a new set puts the elapsed time back to 0.
        for (int s = 0; s < 35; ++s) form.timerTick();
    }
};

}  // namespace

TEST(MarkPage0, ComparesTextsExactly) {
    struct Case {
        std::string typed;
        bool right;
    };
    // There is one case for each of the ten rows, and only the first equals the key. Texts with
    // the same numeric value, such as 017 or 17.0, are wrong because nothing is converted to a
    // number.
    const Case cases[] = {
        {"17", true},   {"017", false}, {"17:", false}, {"１７", false}, {"", false},
        {" 17", false}, {"17 ", false}, {"-17", false}, {"18", false},   {"17.0", false},
    };
    Marked rig;
    Form1& f = rig.form;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        f.Text1[static_cast<int>(i)].setText(cases[i].typed);
    f.click(f.Command2);
    int right = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i);
        EXPECT_EQ(f.Label34[row].caption(), cases[i].right ? ") √" : ") × 正确答案是17")
            << cases[i].typed;
        EXPECT_FALSE(f.Text1[row].enabled());
        EXPECT_EQ(f.Text1[row].text(), cases[i].typed) << "the typed text stays";
        right += cases[i].right;
    }
    EXPECT_EQ(f.Label2.caption(), "您答对了 " + std::to_string(right) + "道题，用时 35秒。");
    // The disabled button is what limits this page to one marking for each set.
    EXPECT_FALSE(f.Command2.enabled());
}

TEST(MarkPage0, Summaries) {
    {
        // Each block builds its own window, because after marking the button would ignore a second
        // click on the same set.
        Marked rig;
        for (TextBox& t : rig.form.Text1) t.setText("17");
        rig.form.click(rig.form.Command2);
        EXPECT_EQ(rig.form.Label2.caption(), "您答对了 10道题，用时 35秒。");
    }
    {
        Marked rig;
        rig.form.click(rig.form.Command2);
        EXPECT_EQ(rig.form.Label2.caption(), "您答对了 0道题，用时 35秒。");
        EXPECT_EQ(rig.form.Label34[3].caption(), ") × 正确答案是17");
    }
}

TEST(MarkPage0, MarksOnceUntilTheNextSetAndLeavesTheClockRunning) {
    Marked rig;
    Form1& f = rig.form;
    f.Text1[0].setText("17");
    f.click(f.Command2);
    const std::string summary = f.Label2.caption();
    // The text is now right, so if the disabled button still marked, row 1 would change to a tick
    // and the summary would count 2.
    f.Text1[1].setText("17");
    f.timerTick();
    f.click(f.Command2);  // disabled: nothing happens
    EXPECT_EQ(f.Label2.caption(), summary);
    EXPECT_EQ(f.Label34[1].caption(), ") × 正确答案是17");
    // 35 ticks from the set-up and one after marking: marking does not stop the clock on this
    // page.
    EXPECT_EQ(f.elapsedSeconds, 36);
    EXPECT_TRUE(f.Timer1.running());

    // The next set must be queued before the button is clicked, as the click draws it at once.
    for (int i = 0; i < kRows; ++i) rig.pair(10, 10, 20, 2, 1, 20);
    f.click(f.Command1);
    EXPECT_TRUE(f.Command2.enabled());
    EXPECT_EQ(f.Label2.caption(), "");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(f.Text1[i].enabled());
        EXPECT_EQ(f.Text1[i].text(), "");
        EXPECT_EQ(f.Label34[i].caption(), ")");
    }
    EXPECT_EQ(f.elapsedSeconds, 0);
}

TEST(MarkPage0, ADivisorSetIsMarkedTheSameWay) {
    Page0 rig;
    rig.selectTab(7);
    // 12 with ten numbers that share a divisor with it.
    const long long other[kRows] = {18, 2, 3, 4, 6, 8, 9, 10, 14, 16};
    for (int i = 0; i < kRows; ++i) rig.pair(12, 2, 20, other[i], 2, 20);
    rig.click("求最大公约数（简单）");
    // No pair was drawn again, so the rows stand as scripted: 12 and 18 give 6, 12 and 2 give 2.
    // The answer 3 in row 1 is therefore wrong, and the empty boxes leave one right answer.
    ASSERT_EQ(rig.random.left(), 0u);
    rig.form.timerTick();
    rig.form.Text1[0].setText("6");
    rig.form.Text1[1].setText("3");
    rig.form.click(rig.form.Command2);
    EXPECT_EQ(rig.form.Label34[0].caption(), ") √");
    EXPECT_EQ(rig.form.Label34[1].caption(), ") × 正确答案是2");
    EXPECT_EQ(rig.form.Label2.caption(), "您答对了 1道题，用时 1秒。");
}
