// The shared page description: one layout helper and one exact marker for every drill page.
// The real page descriptions, and one variant, show each way of marking that a page can choose.

#include "drills/drill_page.h"

#include <gtest/gtest.h>

#include "drills/pages.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

class DrillPageTest : public StartedWindow {
protected:
    DrillPageTest() : StartedWindow(tab1Columns()) {}
};

// Page 5 as a page that lets the set be corrected: nothing is disabled after marking.
constexpr DrillPage kAlternatives = [] {
    DrillPage page = kPage5;
    page.disablesSubmit = false;
    page.disablesBoxes = false;
    return page;
}();

}  // namespace

TEST_F(DrillPageTest, TheWriterPlacesTheBoxAndTheMarkAfterTheQuestion) {
    Form1& f = rig.form;
    f.Text1[3].setWidth(700);
    for (int i = 0; i < kRows; ++i) f.Label33[i].setCaption("old");
    ExerciseSet set{.topic = "两位数加一位数", .caption = "加法", .page = 0};
    set.rows.resize(5);
    set.rows[3] = {.question = " 12  +  5 = (", .closing = ")", .key = "17"};
    // A gap between question and box, and between box and mark, where a page asks for one.
    set.rows[4] = {.question = "abc", .key = "1", .boxGap = 60, .markGap = 60};
    showSet(f, set);
    EXPECT_EQ(f.Label33[3].caption(), " 12  +  5 = (");
    EXPECT_EQ(f.Label33[3].width(), 1300);  // 13 characters of 100 twips
    EXPECT_EQ(f.Text1[3].left(), 1620 + 1300);
    EXPECT_EQ(f.Label34[3].left(), 1620 + 1300 + 700);
    EXPECT_EQ(f.Label34[3].caption(), ")");
    EXPECT_EQ(f.answerKey[3], "17");
    EXPECT_EQ(f.Text1[4].left(), 1620 + 300 + 60);
    EXPECT_EQ(f.Label34[4].left(), 1620 + 300 + 60 + 900 + 60);
    // Rows past the set's end are untouched.
    EXPECT_EQ(f.Label33[5].caption(), "old");
    EXPECT_EQ(f.Text1[5].left(), 2620);
    // The page keeps the set, each row stamped with its topic and page.
    ASSERT_EQ(f.sets[0].rows.size(), 5u);
    EXPECT_EQ(f.sets[0].caption, "加法");
    EXPECT_EQ(f.sets[0].rows[3].topic, "两位数加一位数");
    EXPECT_EQ(f.sets[0].rows[3].page, 0);
    EXPECT_EQ(f.sets[0].rows[3].key, "17");
}

TEST_F(DrillPageTest, OneKeyIsComparedExactlyAndPage0DisablesWhatItShould) {
    Form1& f = rig.form;
    const char* typed[kRows] = {"17", "017", "17:", "１７", "", " 17", "17 ", "17", "-17", "17"};
    for (int i = 0; i < kRows; ++i) {
        f.answerKey[static_cast<std::size_t>(i)] = "17";
        f.Text1[i].setText(typed[i]);
    }
    f.elapsedSeconds = 35;
    f.Timer1.setInterval(1000);
    EXPECT_EQ(markPage(f, kPage0, kPage0Marks), 3);
    EXPECT_EQ(f.Label34[0].caption(), ") √");
    EXPECT_EQ(f.Label34[1].caption(), ") × 正确答案是17");
    EXPECT_EQ(f.Label2.caption(), "您答对了 3道题，用时 35秒。");
    EXPECT_FALSE(f.Command2.enabled());
    for (const TextBox& box : f.Text1) EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(f.Timer1.running()) << "page 0 leaves the clock running";
}

TEST_F(DrillPageTest, AnAlternativeKeyCountsAndTheClockStops) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) {
        f.answerKey[static_cast<std::size_t>(i)] = "8";
        f.answerKey3[static_cast<std::size_t>(i)] = "08";
    }
    f.Text7[0].setText("8");
    f.Text7[1].setText("08");
    f.Text7[2].setText("8.0");
    f.Timer1.setInterval(1000);
    f.elapsedSeconds = 12;
    const MarkTexts texts{"√", "× 正确答案是："};
    EXPECT_EQ(markPage(f, kAlternatives, texts), 2);
    EXPECT_EQ(f.Label17[1].caption(), "√");
    EXPECT_EQ(f.Label17[2].caption(), "× 正确答案是：8");
    EXPECT_EQ(f.Label18.caption(), "用时 12秒答对了 2道题");
    EXPECT_FALSE(f.Timer1.running());
    EXPECT_TRUE(f.Command12.enabled());
    EXPECT_TRUE(f.Text7[0].enabled());
}

TEST_F(DrillPageTest, TwoPartsMustBothBeRightAndAWrongRowShowsItsOwnForm) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) {
        f.answerKey[static_cast<std::size_t>(i)] = "1";
        f.answerKey2[static_cast<std::size_t>(i)] = "2";
    }
    f.Text9[0].setText("1");
    f.Text10[0].setText("2");
    f.Text9[1].setText("1");
    f.Text10[1].setText("4");
    f.Text9[2].setText("2");
    f.Text10[2].setText("2");
    const MarkTexts texts{"√", "×,正确答案是：", ""};
    EXPECT_EQ(markPage(f, kPage7, texts), 1);
    EXPECT_EQ(f.Label25[0].caption(), "√");
    EXPECT_EQ(f.Label25[1].caption(), "×,正确答案是： 1/ 2");
    EXPECT_EQ(f.Label25[2].caption(), "×,正确答案是： 1/ 2");
    EXPECT_TRUE(f.Text9[1].enabled());
    EXPECT_TRUE(f.Text10[1].enabled());
}

TEST_F(DrillPageTest, TwoPartsShowBothKeysWithTheirUnits) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) {
        f.answerKey[static_cast<std::size_t>(i)] = "4";
        f.answerKey2[static_cast<std::size_t>(i)] = "5";
    }
    f.Text4[0].setText("4");
    f.Text5[0].setText("5");
    f.Text4[1].setText("4");  // a right first part alone is wrong
    f.elapsedSeconds = 120;
    EXPECT_EQ(markPage(f, kPage3, {" √", " ×正确答案是：", "分", "小时"}), 1);
    EXPECT_EQ(f.Label10[0].caption(), " √");
    EXPECT_EQ(f.Label10[1].caption(), " ×正确答案是：4小时5分");
    EXPECT_EQ(f.Label11.caption(), "用时 120秒,答对了 1道题。");
    EXPECT_FALSE(f.Text4[3].enabled());
    EXPECT_FALSE(f.Text5[3].enabled());
}

TEST_F(DrillPageTest, AUnitFollowsTheExpectedAnswer) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) f.answerKey[static_cast<std::size_t>(i)] = "90";
    f.Text1[0].setText("90");
    const MarkTexts texts{"） 分 √", "） 分 × 正确答案是", "分"};
    markPage(f, kPage0, texts);
    EXPECT_EQ(f.Label34[0].caption(), "） 分 √");
    EXPECT_EQ(f.Label34[1].caption(), "） 分 × 正确答案是90分");
}

// A decimal key off the decimal page (money to the fen, a fraction as a decimal): its value is
// what counts, unless the question asks for a number of places; then the places count too, and a
// wrong row shows the key with its places.
TEST_F(DrillPageTest, ADecimalKeyAnywhereIsMarkedByValueUnlessPlacesAreAsked) {
    Form1& f = rig.form;
    struct Case {
        const char* caption;   // the page's
        const char* question;  // the row's
        const char* typed;
        bool right;
        const char* mark;
    };
    const char* plainCaption = "利息   利息＝本金×年利率×时间";
    const char* placesCaption = "一年整存利息   利息＝本金×年利率×时间，得数保留两位小数";
    const Case cases[] = {
        {plainCaption, " 1000元(", "12.5", true, ") √"},
        {plainCaption, " 1000元(", "12.50", true, ") √"},
        {plainCaption, " 1000元(", "012.500", true, ") √"},
        {plainCaption, " 1000元(", "1250", false, ") × 正确答案是12.5"},
        {placesCaption, " 1000元(", "12.50", true, ") √"},
        {placesCaption, " 1000元(", "012.50", true, ") √"},
        {placesCaption, " 1000元(", "12.5", false, ") × 正确答案是12.50"},
        {placesCaption, " 1000元(", "12.500", false, ") × 正确答案是12.50"},
        {plainCaption, " 把 1/2 化成小数，保留两位小数：(", "0.5", false, ") × 正确答案是12.50"},
        {plainCaption, " 得数精确到百分位(", "12.5", false, ") × 正确答案是12.50"},
        {plainCaption, " 求它的近似数(", "12.50", true, ") √"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + c.question + " / " + c.typed);
        ExerciseSet set{.caption = c.caption, .page = 0};
        set.rows.assign(kRows, ExerciseRow{.question = c.question, .key = "12.50"});
        showSet(f, set);
        for (int i = 0; i < kRows; ++i) f.Text1[i].setText(c.typed);
        EXPECT_EQ(markPage(f, kPage0, kPage0Marks), c.right ? kRows : 0);
        EXPECT_EQ(f.Label34[0].caption(), c.mark);
    }
    // A whole key off the decimal page stays exact: "017" is not "17".
    f.sets[0] = ExerciseSet{.caption = plainCaption, .page = 0};
    f.answerKey[0] = "17";
    f.Text1[0].setText("17.0");
    markPage(f, kPage0, kPage0Marks);
    EXPECT_EQ(f.Label34[0].caption(), ") × 正确答案是17");
}
