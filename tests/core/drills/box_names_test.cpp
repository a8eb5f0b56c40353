// Each answer box is named, for a screen reader, by the question of its row: the rows are pinned
// by scripted draws and the names compared with the questions as a child reads them.

#include "drills/box_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

TEST(QuestionName, ReadsAsTheRowShowsItWithoutTheBoxsBracket) {
    struct Case {
        const char* question;
        const char* name;
    };
    const Case cases[] = {
        {" 13  +  5 = (", "13 + 5 ="},
        {" 2小时 5分=（", "2小时 5分="},
        {"答：小狗比小鸟多（", "答：小狗比小鸟多"},
        // A bracket inside the question is part of it; only the one the box fills goes.
        {" (3 + 4) × 2 = (", "(3 + 4) × 2 ="},
        {"12 ÷ 3 =", "12 ÷ 3 ="},
        {"  ( （ ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(questionName(c.question), c.name) << "[" << c.question << "]";
}

namespace {

Columns allDrillColumns() {
    Columns c = tab1Columns();
    c["时间转换"] = splitList("看表读时间（上午）,时转分（简单）,分转时（简单）");
    c["分数"] = splitList("分子为1加法（简单）,分子为1减法（中等）");
    c["规律运算"] = splitList("规律运算（最简单）,规律运算（简单）,规律运算（中等）");
    return c;
}

using Draws = std::vector<std::pair<long long, std::pair<long long, long long>>>;

struct PinnedSet {
    const char* name;
    int tab;
    const char* topic;
    Draws drawsPerRow;
    std::function<std::vector<std::string>(const Form1&, int row)> names;
    std::vector<std::string> expected;
    // Where a set asks each question once: rows 1 to 9 are drawn from these, row 0 is pinned.
    std::function<Draws(int row)> otherRows = {};
};

}  // namespace

TEST(BoxNames, FollowThePinnedQuestionOfEveryRow) {
    const PinnedSet sets[] = {
        {"page 0: a sum",
         1,
         "20以内加法",
         {{13, {10, 20}}, {5, {1, 20}}},
         [](const Form1& f, int i) {
             return std::vector<std::string>{f.Text1[i].accessibleName()};
         },
         {"13 + 5 ="}},
        {"page 2: the unit after the box is part of the question",
         2,
         "时转分（简单）",
         {{2, {1, 9}}, {5, {1, 40}}},
         [](const Form1& f, int i) {
             return std::vector<std::string>{f.Text3[i].accessibleName()};
         },
         {"2小时 5分=（分）"}},
        {"page 3: two boxes, each named with its part",
         2,
         "分转时（简单）",
         {{125, {100, 1000}}},
         [](const Form1& f, int i) {
             return std::vector<std::string>{f.Text4[i].accessibleName(),
                                             f.Text5[i].accessibleName()};
         },
         {"125分=（小时）", "125分=（分）"},
         [](int i) {
             return Draws{{125 + 60 * i, {100, 1000}}};
         }},
        {"page 5: the gap inside the sequence",
         4,
         "规律运算（简单）",
         {{3, {2, 3}}, {10, {1, 12}}, {2, {1, 4}}},
         [](const Form1& f, int i) {
             return std::vector<std::string>{f.Text7[i].accessibleName()};
         },
         {"10 , 13 , （ ） , 19"}},
        {"page 5: the gap at the end",
         4,
         "规律运算（中等）",
         {{8, {8, 47}}, {4, {1, 4}}},
         [](const Form1& f, int i) {
             return std::vector<std::string>{f.Label16[i].caption(), f.Text7[i].accessibleName()};
         },
         {"）", "8 , 16 , 24 , 32 , 40 ,"}},
        {"page 7: stacked fractions read on one line, numerator and denominator",
         5,
         "分子为1减法（中等）",
         {{12, {10, 25}}, {18, {10, 25}}},
         [](const Form1& f, int i) {
             return std::vector<std::string>{f.Text9[i].accessibleName(),
                                             f.Text10[i].accessibleName()};
         },
         {"1/12 - 1/18 =（分子）", "1/12 - 1/18 =（分母）"},
         [](int i) {
             return Draws{{10, {10, 25}}, {11 + i, {10, 25}}};
         }},
    };
    for (const PinnedSet& s : sets) {
        SCOPED_TRACE(s.name);
        Rig rig(allDrillColumns());
        ASSERT_TRUE(rig.form.load().ok);
        rig.selectTab(s.tab);
        for (int i = 0; i < kRows; ++i)
            for (const auto& [want, range] :
                 i == 0 || !s.otherRows ? s.drawsPerRow : s.otherRows(i))
                rig.random.pushInt(want, range.first, range.second);
        ASSERT_TRUE(rig.clickTopic(s.topic));
        EXPECT_EQ(rig.random.left(), 0u);
        for (int i = 0; i < (s.otherRows ? 1 : kRows); ++i)
            EXPECT_EQ(s.names(rig.form, i), s.expected) << "row " << i;
    }
}

TEST(BoxNames, ClockBoxesSayWhichFaceFromTheStart) {
    Rig rig(allDrillColumns());
    ASSERT_TRUE(rig.form.load().ok);
    EXPECT_EQ(rig.form.Text2[0].accessibleName(), "第 1 个钟面上的时间");
    EXPECT_EQ(rig.form.Text2[9].accessibleName(), "第 10 个钟面上的时间");
    EXPECT_EQ(rig.form.Text8.accessibleName(), "答：小狗比小鸟多");
}

TEST(BoxNames, ANewSetRenamesTheBoxes) {
    Rig rig(allDrillColumns());
    ASSERT_TRUE(rig.form.load().ok);
    rig.selectTab(1);
    for (int i = 0; i < kRows; ++i) {
        rig.random.pushInt(13, 10, 20);
        rig.random.pushInt(5, 1, 20);
    }
    ASSERT_TRUE(rig.clickTopic("20以内加法"));
    for (int i = 0; i < kRows; ++i) {
        rig.random.pushInt(14, 10, 20);
        rig.random.pushInt(3, 1, 20);
    }
    // The generate button draws the next set of the same topic.
    rig.form.click(rig.form.Command1);
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(rig.form.Label33[0].caption(), " 14  +  3 = (") << "the set this test expects";
    EXPECT_EQ(rig.form.Text1[0].accessibleName(), "14 + 3 =");
    EXPECT_NE(rig.form.Text1[0].accessibleName(), rig.form.Frame1[0].caption());
}

// The keys for "出题" and "提交答案" press the buttons of the page in front, only when they can
// be clicked: never a button under the cover, behind another page, or disabled.
TEST(PageKeys, PressTheFrontPagesButtons) {
    using B = Form1::PageButton;
    Rig rig(allDrillColumns());
    ASSERT_TRUE(rig.form.load().ok);
    Form1& f = rig.form;

    // Tab 1: page 0 is shown but the cover lies over it.
    rig.selectTab(1);
    ASSERT_TRUE(f.Frame1[0].visible());
    EXPECT_EQ(f.frontPage(), -1);
    EXPECT_EQ(f.pageButton(B::Generate), nullptr);

    // Under the cover "出题" opens the topic chosen in the tree (by the arrow keys, which select
    // without drawing), as a click on it does.
    for (int i = 0; i < kRows; ++i) {
        rig.random.pushInt(13, 10, 20);
        rig.random.pushInt(5, 1, 20);
    }
    ASSERT_TRUE(f.TreeView1.select(rig.nodeIndex("20以内加法")));
    f.pressPageButton(B::Submit);
    EXPECT_EQ(rig.random.left(), 2u * kRows) << "submit under the cover does nothing";
    f.pressPageButton(B::Generate);
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(f.Label33[0].caption(), " 13  +  5 = (");
    EXPECT_EQ(f.frontPage(), 0);
    EXPECT_EQ(f.pageButton(B::Generate), &f.Command1);
    EXPECT_EQ(f.pageButton(B::Submit), &f.Command2);
    f.Text1[0].setText("18");
    f.pressPageButton(B::Submit);
    EXPECT_EQ(f.Label2.caption(), "您答对了 1道题，用时 0秒。");
    // Marked once: the submit button is off, so the key does nothing; "出题" still works.
    EXPECT_EQ(f.pageButton(B::Submit), nullptr);
    f.Label2.setCaption("unchanged");
    f.pressPageButton(B::Submit);
    EXPECT_EQ(f.Label2.caption(), "unchanged");
    for (int i = 0; i < kRows; ++i) {
        rig.random.pushInt(14, 10, 20);
        rig.random.pushInt(3, 1, 20);
    }
    f.pressPageButton(B::Generate);
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(f.Label33[0].caption(), " 14  +  3 = (");
    EXPECT_EQ(f.Text1[0].text(), "");
    EXPECT_EQ(f.pageButton(B::Submit), &f.Command2);

    // Page 0 shown behind another page: the page in front owns the keys.
    f.mysub();
    f.Frame1[0].show();
    f.Frame1[3].show();
    EXPECT_EQ(f.frontPage(), 3);
    EXPECT_EQ(f.pageButton(B::Submit), &f.Command8);
    EXPECT_EQ(f.pageButton(B::Generate), &f.Command7);

    // The dictionary page has no buttons.
    rig.selectTab(8);
    EXPECT_EQ(f.frontPage(), 9);
    EXPECT_EQ(f.pageButton(B::Submit), nullptr);
    EXPECT_EQ(f.pageButton(B::Generate), nullptr);
}

TEST(PageKeys, StepToTheNextOrPreviousTabAsAClickDoes) {
    struct Case {
        int from, step, to;
    };
    const Case cases[] = {{1, 1, 2}, {2, -1, 1}, {7, 1, 8}, {1, -1, 1}, {13, 1, 13}, {13, -1, 12}};
    for (const Case& c : cases) {
        Rig rig(allDrillColumns());
        ASSERT_TRUE(rig.form.load().ok);
        rig.selectTab(c.from);
        rig.form.currentTab = 0;  // the routine sets it again only when it runs
        rig.form.stepTab(c.step);
        const int expectedRun = c.to == c.from ? 0 : c.to;
        EXPECT_EQ(rig.form.TabStrip1.selectedIndex(), c.to) << c.from << " " << c.step;
        EXPECT_EQ(rig.form.currentTab, expectedRun) << c.from << " " << c.step;
    }
}
