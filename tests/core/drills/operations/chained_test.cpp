// Tab 6: chained additions and subtractions on page 2, marked by the page-2 marker's generic
// rule. Every key is checked against the expression as shown, evaluated left to right.

#include "drills/operations/chained.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "support/catalogue_fixture.h"
#include "support/expression.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// The name must be one that findChainTopic knows, because its result is dereferenced straight
// away.
const ChainTopic& topicNamed(const char* name) {
    return *findChainTopic(name);
}

// Evaluates a question as a child reads it, left to right. The operator texts must be exactly
// one of the four the page uses.
bool evaluate(const std::string& question, long long& value) {
    // Each number brings a space of its own after the operator text, so " + " before 3 shows two
    // spaces behind the sign. Exactly three operators are accepted, and the line must end in " =
    // (".
    static const std::regex form("^ ([0-9]+)((?: \\+ |  - | - |\\+ ) [0-9]+){3} = \\($");
    if (!std::regex_match(question, form)) return false;
    // The pattern has already proved that the ending is there, so cutting off its length cannot
    // run below zero. Only the expression itself goes to numberOf.
    const std::optional<Rational> worked = numberOf(
        question.substr(0, question.size() - std::string_view(" = (").size()), kPageQuestions);
    // A text that cannot be worked out or a value that is not whole gives false and leaves value
    // untouched, so callers must test the result before they use it.
    if (!worked || !worked->whole()) return false;
    value = worked->num;
    return true;
}

// Fixture for the tests that go through the form with tab 6 selected. scriptRows must run before
// the click or button that draws the set.
class Tab6 : public StartedWindow {
protected:
    Tab6() : StartedWindow(tab6Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        rig.selectTab(6);
    }
    // Row i gets `numbers`, but for its first number, which runs on through its range from the
    // given one (and past the range's end, the second one too), so that no question comes
    // twice; returns how much each row's first two numbers (and so its value) are above the given.
    std::array<long long, kRows> scriptRows(const ChainTopic& topic,
                                            std::array<long long, 4> numbers) {
        std::array<long long, kRows> more{};
        const ChainRange& first = topic.ranges[0];
        const ChainRange& second = topic.ranges[1];
        // The number of different first values. Rows that lie this far apart share their first
        // number and need a different second one.
        const long long span = first.hi - first.lo + 1;
        for (int i = 0; i < kRows; ++i) {
            // With a range of 1 to 9 and a given 3, rows 0 to 6 get 3 to 9, rows 7 and 8 get 1 and
            // 2, and row 9 gets 3 again with the second number one step on.
            const long long a = first.lo + (numbers[0] - first.lo + i) % span;
            const long long b =
                second.lo + (numbers[1] - second.lo + i / span) % (second.hi - second.lo + 1);
            // The second number is added in every sum this fixture pins.
            more[static_cast<std::size_t>(i)] = (a - numbers[0]) + (b - numbers[1]);
            // The four values are queued in the order a row draws them, each with its own range;
            // the last two are the same in all rows.
            rig.random.pushInt(a, first.lo, first.hi);
            rig.random.pushInt(b, second.lo, second.hi);
            for (std::size_t k = 2; k < 4; ++k)
                rig.random.pushInt(numbers[k], topic.ranges[k].lo, topic.ranges[k].hi);
        }
        // An entry is negative where a number has wrapped round: a given 3 that has become 1
        // counts as -2.
        return more;
    }
};

}  // namespace

TEST(ChainRows, WorkedExamplesAndTheSmallestAndLargestValues) {
    // The row is part of a case because the mixed topics choose their operators by it; in the
    // other topics the cases differ in their numbers.
    struct Case {
        const char* topic;
        int row;
        std::array<long long, 4> numbers;
        std::string question, key;
    };
    // The subtraction cases go down to 1, as in 451 - 150 - 150 - 150. Row 8 of a mixed topic
    // works out as 22 - 7 + 1 - 7 = 9, and row 4 as 30 + 1 - 7 + 7 = 31.
    const Case cases[] = {
        {"连加运算（简单）", 0, {3, 5, 7, 2}, " 3 +  5 +  7 +  2 = (", "17"},
        {"连减运算（简单）", 4, {35, 9, 9, 9}, " 35 -  9 -  9 -  9 = (", "8"},
        {"连减运算（简单）", 9, {28, 9, 9, 9}, " 28 -  9 -  9 -  9 = (", "1"},
        {"连减运算（中等）", 0, {151, 100, 30, 20}, " 151 -  100 -  30 -  20 = (", "1"},
        {"连减运算（较难）", 0, {451, 150, 150, 150}, " 451 -  150 -  150 -  150 = (", "1"},
        {"连加运算（较难）", 0, {60, 60, 120, 120}, " 60 +  60 +  120 +  120 = (", "360"},
        {"连加运算（中等）", 0, {10, 10, 10, 10}, " 10 +  10 +  10 +  10 = (", "40"},
        {"加减混合运算（简单）", 8, {22, 7, 1, 7}, " 22  -  7 +  1  -  7 = (", "9"},
        {"加减混合运算（简单）", 4, {30, 1, 7, 7}, " 30 +  1  -  7+  7 = (", "31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        const ChainRow row = chainRow(topicNamed(c.topic), c.row, c.numbers);
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.key, c.key);
    }
}

TEST(ChainRows, MixedRowsTakeTheirOperatorsByRowOnly) {
    // a = 25, b = 3, c = 4, d = 5 in every row.
    const std::string rows[5][2] = {
        {" 25 +  3 +  4 -  5 = (", "27"},   {" 25 +  3  -  4 -  5 = (", "19"},
        {" 25 +  3  -  4+  5 = (", "29"},   {" 25  -  3 +  4+  5 = (", "31"},
        {" 25  -  3 +  4  -  5 = (", "21"},
    };
    // Both mixed topics are held to the same table, so the level must not affect the operators or
    // their spacing.
    for (const char* topic : {"加减混合运算（简单）", "加减混合运算（中等）"}) {
        for (int i = 0; i < kRows; ++i) {
            SCOPED_TRACE(std::string(topic) + " row " + std::to_string(i));
            const ChainRow row = chainRow(topicNamed(topic), i, {25, 3, 4, 5});
            EXPECT_EQ(row.question, rows[i / 2][0]);
            EXPECT_EQ(row.key, rows[i / 2][1]);
        }
    }
    EXPECT_EQ(chainOpText(ChainOp::Plus), " + ");
    EXPECT_EQ(chainOpText(ChainOp::Minus), " - ");
    EXPECT_EQ(chainOpText(ChainOp::WideMinus), "  - ");
    EXPECT_EQ(chainOpText(ChainOp::TightPlus), "+ ");
}

TEST(ChainRows, DrawsAreTakenInOrderAThroughD) {
    const ChainTopic& topic = topicNamed("连减运算（中等）");
    ScriptedRandom random;
    // The four values all differ, so drawing them in another order would change the question as
    // well as the key 160 - 50 - 30 - 2 = 78.
    random.pushInt(160, 151, 170);
    random.pushInt(50, 1, 100);
    random.pushInt(30, 1, 30);
    random.pushInt(2, 1, 20);
    const ChainRow row = drawChainRow(topic, 0, random);
    EXPECT_EQ(row.question, " 160 -  50 -  30 -  2 = (");
    EXPECT_EQ(row.key, "78");
    EXPECT_EQ(random.left(), 0u);
}

TEST(ChainRows, SweepEveryKeyIsTheValueOfTheExpressionAsShown) {
    struct Values {
        const char* topic;
        long long lo, hi;
    };
    // The bounds follow from the ends of the number ranges. For the middle subtraction topic the
    // smallest value is 151 - 100 - 30 - 20 = 1 and the largest is 170 - 1 - 1 - 1 = 167.
    const Values values[] = {
        {"连加运算（简单）", 4, 36},     {"连加运算（中等）", 40, 80},
        {"连加运算（较难）", 220, 360},  {"连减运算（简单）", 1, 32},
        {"连减运算（中等）", 1, 167},    {"连减运算（较难）", 1, 200},
        {"加减混合运算（简单）", 9, 43}, {"加减混合运算（中等）", 31, 110},
    };
    // A topic added to the catalogue without bounds in this table fails here and cannot go
    // unswept.
    ASSERT_EQ(std::size(values), chainTopics().size());
    static const std::regex plainNumber("^[1-9][0-9]*$");
    for (const Values& v : values) {
        SCOPED_TRACE(v.topic);
        const ChainTopic& topic = topicNamed(v.topic);
        // The start values lie outside all the bounds above, so the first row drawn replaces both.
        long long lowest = 1000, highest = 0;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const ChainRow row = drawChainRow(topic, i, random);
                long long value = 0;
                // Stops the test if the text cannot be read, since value would still be 0 and the
                // comparisons after it would mean nothing.
                ASSERT_TRUE(evaluate(row.question, value)) << row.question;
                ASSERT_TRUE(std::regex_match(row.key, plainNumber)) << row.key;
                EXPECT_EQ(row.key, std::to_string(value)) << row.question;
                EXPECT_GE(value, v.lo) << row.question;
                EXPECT_LE(value, v.hi) << row.question;
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
        // The ranges are reached, not merely respected (the rarest ends need a luckier sweep).
        EXPECT_LE(lowest, v.lo + (v.hi - v.lo) / 4);
        // For the bounds 1 and 167 a quarter of the width is 41, so the sweep must find a value of
        // at most 42 and one of at least 126.
        EXPECT_GE(highest, v.hi - (v.hi - v.lo) / 4);
    }
}

TEST_F(Tab6, APinnedSetFillsPageTwoAndRaisesTheFlag) {
    Form1& f = rig.form;
    // Old text in the boxes and an empty Label32 make sure that the state checked below comes from
    // choosing the topic.
    for (TextBox& t : f.Text3) t.setText("old");
    f.Label32.setCaption({});
    const ChainTopic& topic = topicNamed("加减混合运算（简单）");
    const auto more = scriptRows(topic, {25, 3, 4, 5});
    ASSERT_TRUE(rig.clickTopic("加减混合运算（简单）"));
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_TRUE(f.Frame1[2].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Frame1[7].visible()) << "the tab's own page is hidden by mysub";
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_FALSE(f.Label31.visible());
    EXPECT_EQ(f.Frame1[2].caption(), "加减混合运算（简单）");
    EXPECT_EQ(f.Label32.caption(), "1");
    // The results of 25, 3, 4 and 5 under the five operator patterns, one for each pair of rows.
    const char* keys[5] = {"27", "19", "29", "31", "21"};
    for (int i = 0; i < kRows; ++i) {
        long long value = 0;
        ASSERT_TRUE(evaluate(f.Label5[i].caption(), value)) << f.Label5[i].caption();
        EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], std::to_string(value));
        // Rows 0 to 8 differ from the pinned numbers only in the first, which is always added.
        if (i < 9) {
            // If row 2 starts with 27, its value is 27 + 3 - 4 - 5 = 21, the pinned 19 plus 2. Row
            // 9 is left out because its second number may have moved on too, and its pattern
            // subtracts that number, so adding the shift would not fit.
            EXPECT_EQ(std::to_string(value),
                      std::to_string(std::stoll(keys[i / 2]) + more[static_cast<std::size_t>(i)]));
        }
        EXPECT_EQ(f.Label6[i].caption(), ")");
        EXPECT_EQ(f.Text3[i].text(), "");
        // The box starts behind the question's text, so its place depends on the label's width;
        // the closing bracket then keeps a fixed distance from the box.
        EXPECT_EQ(f.Text3[i].left(), 540 + f.Label5[i].width());
        EXPECT_EQ(f.Label6[i].left(), f.Text3[i].left() + 1275);
    }
    EXPECT_EQ(f.focused(), &f.Text3[0]);
}

TEST_F(Tab6, ThePageTwoMarkerMarksByItsGenericRule) {
    Form1& f = rig.form;
    scriptRows(topicNamed("连加运算（简单）"), {3, 5, 7, 2});
    ASSERT_TRUE(rig.clickTopic("连加运算（简单）"));
    ASSERT_EQ(f.answerKey[0], "17");
    std::string typed[kRows];
    for (int i = 0; i < kRows; ++i) {
        const std::string k = f.answerKey[static_cast<std::size_t>(i)];
        const std::string next = std::to_string(std::stoll(k) + 1);
        const std::string prev = std::to_string(std::stoll(k) - 1);
        // The forms are built from the row's own key. Only rows 0, 7 and 8 hold it unchanged; a
        // zero or space added, an empty box or a neighbouring number must count as wrong.
        const std::string forms[kRows] = {k,      "0" + k, " " + k, k + " ", "",
                                          "１７", prev,    k,       k,       next};
        typed[i] = forms[i];
        f.Text3[i].setText(typed[i]);
    }
    for (int s = 0; s < 41; ++s) f.timerTick();
    f.click(f.Command6);
    for (int i : {0, 7, 8}) EXPECT_EQ(f.Label6[i].caption(), ")  √") << i;
    for (int i : {1, 2, 3, 4, 5, 6, 9})
        EXPECT_EQ(f.Label6[i].caption(),
                  ")  × 正确答案是" + f.answerKey[static_cast<std::size_t>(i)])
            << typed[i];
    EXPECT_EQ(f.Label7.caption(), "您答对了 3道题，用时 41秒。");
    // Unlike page 7's marker, this one locks the boxes, so a marked answer cannot be corrected.
    EXPECT_FALSE(f.Text3[0].enabled());
    EXPECT_TRUE(f.Timer1.running()) << "the page-2 marker leaves the clock running";

    // "出题" draws again with empty boxes; the hint stays hidden on this tab.
    scriptRows(topicNamed("连加运算（简单）"), {9, 9, 9, 9});
    f.click(f.Command5);
    EXPECT_EQ(f.answerKey[0], "36");
    EXPECT_EQ(f.Label7.caption(), "");
    EXPECT_EQ(f.Label6[0].caption(), ")");
    EXPECT_EQ(f.Text3[0].text(), "");
    // The marker had disabled the boxes, so drawing a new set must enable them again.
    EXPECT_TRUE(f.Text3[0].enabled());
    EXPECT_FALSE(f.Label31.visible());
}

TEST_F(Tab6, AFamilyNodeDrawsNothing) {
    Form1& f = rig.form;
    scriptRows(topicNamed("连加运算（简单）"), {1, 1, 1, 1});
    ASSERT_TRUE(rig.clickTopic("连加运算（简单）"));
    // The node is selected and the procedure called by name, so myframe16 is sure to run while the
    // selection is a family and not a topic.
    f.TreeView1.select(rig.nodeIndex("四则运算"));
    f.call("myframe16");
    EXPECT_EQ(f.Frame1[2].caption(), "连加运算（简单）");
    // The key 4 is 1 + 1 + 1 + 1 from the set drawn before, which shows that the call left it in
    // place.
    EXPECT_EQ(f.answerKey[0], "4");
    EXPECT_EQ(rig.random.left(), 0u);
}
