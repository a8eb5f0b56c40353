/*
 * Drives the main form through a tab selection or a topic click and checks what the tree, the
 * pages, the focus and the timer show afterwards. Columns of generated names feed a started rig,
 * whose real procedures are usually replaced by recorders, so a test reads the routing from a list
 * of names. The first half selects tabs and checks node counts, keys, page layout and browser
 * locations. The second half clicks topics and checks which procedures run, how often, and what
 * follows them. Each test or case builds its own rig, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/dispatch_table.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// Every family column of every tab, each holding more names than any tab reads, so that the
// row ranges alone decide how many topics a family gets.
Columns fullColumns() {
    Columns cols = tab1Columns();
    // Sixty names exceed the longest range in the tab cases below, the 51 rows of one tab 8
    // family. With fewer names than a range reads, the column length would limit the node count
    // and a wrong range could go unnoticed. The names are the family plus a number, such as
    // 时间转换-1, which a later test clicks by that text.
    for (const char* family : {"时间转换",
                               "求时间间隔",
                               "时间计算",
                               "人民币计算",
                               "小数加法",
                               "小数减法",
                               "小数乘法",
                               "小数除法",
                               "规律运算",
                               "比较多少",
                               "数字排序",
                               "求补数",
                               "求平均数",
                               "求余数",
                               "求平方和立方",
                               "分数",
                               "比和比例",
                               "分数转小数",
                               "四则运算",
                               "一元一次方程",
                               "最大公约数",
                               "最小公倍数",
                               "分解质因素",
                               "利息计算",
                               "读数字",
                               "写数字",
                               "显示全部内容",
                               "数学概念",
                               "关系表达",
                               "公式大全",
                               "适合一年级的游戏",
                               "适合二年级的游戏",
                               "适合三年级的游戏",
                               "适合四年级的游戏",
                               "适合五六年级的游戏",
                               "趣味数学",
                               "名人故事",
                               "各年纪数学试卷",
                               "小升初奥数试题及答案"})
        cols[family] = numbered(std::string(family) + "-", 60);
    return cols;
}

// A started window whose procedures only record that they were called.
struct Loaded : Rig {
    // Failure is reported by throwing because gtest's ASSERT macros return from the function and
    // cannot be used in a constructor; gtest reports the exception as a failed test.
    explicit Loaded(Columns c = fullColumns()) : Rig(std::move(c)) {
        // A window that did not start is no ground for any check: stop the test here.
        if (const StartupResult r = form.load(); !r.ok) throw std::runtime_error(r.message);
        // The recorders are installed after load, on a form that has already started. Each one
        // captures this, so a Loaded object must stay where it was built: a copy would keep
        // writing to the calls of the first object. The name is copied into the lambda, as each
        // recorder needs its own.
        for (const char* name : {"myframe0", "myframe1", "myframe14", "myframe15", "myframe16",
                                 "myframe17", "myframe18", "myframe19", "myframe110", "myframe111",
                                 "myframe112", "myframe113", "myframe114"})
            form.setProcedure(name, [this, n = std::string(name)](Form1&) { calls.push_back(n); });
    }
    // Names in the order the procedures ran, with repeats kept, so a procedure reached through two
    // rows appears twice. Nothing clears it between clicks.
    std::vector<std::string> calls;
};

}  // namespace

struct TabCase {
    int tab;
    std::vector<std::string> families;
    // Child nodes only; the family nodes are counted from families.
    int topics;
};

// gtest finds this overload through the namespace of its argument, so it must stay beside TabCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.tab;
}

class TabTree : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabTree, FamiliesAndRowRanges) {
    const TabCase c = GetParam();
    Loaded rig;
    rig.selectTab(c.tab);
    EXPECT_EQ(rig.form.currentTab, c.tab);
    EXPECT_EQ(rig.roots(), c.families);
    // Families are nodes too. Tab 2 has 4 families and 12 + 3 + 5 + 7 = 27 topics, so 31 nodes.
    EXPECT_EQ(rig.form.TreeView1.count(), static_cast<int>(c.families.size()) + c.topics);
    // Node positions count from 1, so this is the first family.
    EXPECT_EQ(rig.form.TreeView1.selectedIndex(), 1);
    for (const TreeNode& n : rig.form.TreeView1.nodes()) EXPECT_TRUE(n.expanded);
    EXPECT_TRUE(rig.calls.empty()) << "a tab selection must not dispatch";
}

// The topic counts are written as sums to keep the row ranges visible. On tab 4, 规律运算 and five
// other families read 3 rows each and 比较多少 reads 4, which is written 3 + 4 + 3 * 5 = 22. On tab 9
// five families read 4 rows each and the exit family adds one topic, giving 21.
INSTANTIATE_TEST_SUITE_P(
    AllTabs, TabTree,
    ::testing::Values(
        TabCase{1, {"加法", "减法", "乘法", "除法"}, 52},
        TabCase{2, {"时间转换", "求时间间隔", "时间计算", "人民币计算"}, 12 + 3 + 5 + 7},
        TabCase{3, {"小数加法", "小数减法", "小数乘法", "小数除法"}, 15 + 15 + 15 + 12},
        TabCase{
            4,
            {"规律运算", "比较多少", "数字排序", "求补数", "求平均数", "求余数", "求平方和立方"},
            3 + 4 + 3 * 5},
        TabCase{5, {"分数", "比和比例", "分数转小数"}, 25 + 3 + 3},
        TabCase{6, {"四则运算", "一元一次方程"}, 15 + 8},
        TabCase{7,
                {"最大公约数", "最小公倍数", "分解质因素", "利息计算", "读数字", "写数字"},
                3 * 5 + 7},
        TabCase{8, {"显示全部内容", "数学概念", "关系表达", "公式大全"}, 1 + 51 + 17 + 3},
        TabCase{9,
                {"适合一年级的游戏", "适合二年级的游戏", "适合三年级的游戏", "适合四年级的游戏",
                 "适合五六年级的游戏", "退出游戏"},
                5 * 4 + 1},
        TabCase{10, {"趣味数学"}, 27}, TabCase{11, {"名人故事"}, 28},
        TabCase{12, {"各年纪数学试卷"}, 28}, TabCase{13, {"小升初奥数试题及答案"}, 28}),
    [](const ::testing::TestParamInfo<TabCase>& info) {
        // gtest needs unique suffixes made of letters, digits and underscores. The tab number is
        // enough here because no tab occurs twice.
        return "Tab" + std::to_string(info.param.tab);
    });

TEST(TabSelection, KeysAreFamilyKeySpaceRow) {
    Loaded rig;
    rig.selectTab(4);
    // Row 4 is read only by 比较多少 (b1); rows 1..3 by all seven families.
    const auto& nodes = rig.form.TreeView1.nodes();
    // Families have parent 0 and are left out, so the indexes below count topics in the order they
    // were added.
    std::vector<std::string> keys;
    for (const TreeNode& n : nodes)
        if (n.parent != 0) keys.push_back(n.key);
    EXPECT_EQ(keys.front(), "a1 1");
    // Topics are added row by row across the families, not family by family. Row 1 takes indexes 0
    // to 6, one for each of the seven families, so index 7 is the first family again with row 2.
    EXPECT_EQ(keys[7], "a1 2");
    EXPECT_EQ(keys.back(), "b1 4");
}

TEST(TabSelection, ShortMissingAndEmptyColumnsAddFewerNodesWithoutError) {
    Columns cols = fullColumns();
    // Three kinds of gap are set up: a column with 2 names where 3 rows are read, a column that is
    // absent altogether, and two cells of a longer column that hold no value and an empty string.
    cols["求时间间隔"] = {std::string("时间间隔（简单）"), std::string("时间间隔（中等）")};
    cols.erase("时间计算");
    cols["人民币计算"][2] = std::nullopt;
    cols["人民币计算"][3] = std::string();
    Loaded rig(cols);
    rig.selectTab(2);
    EXPECT_EQ(rig.roots(),
              (std::vector<std::string>{"时间转换", "求时间间隔", "时间计算", "人民币计算"}));
    // Four families, 12 full rows, 2 of 3, none for the erased column, and 7 − 2 = 5 for the
    // column with two blank cells: 23 nodes. A family keeps its node even when it has no topics.
    EXPECT_EQ(rig.form.TreeView1.count(), 4 + 12 + 2 + 0 + 5);
}

TEST(TabSelection, Tab1TwiceGivesTheSameTreeAndTheCover) {
    Loaded rig;
    rig.selectTab(1);
    // A copy, because the second selection builds the tree again and the old nodes are needed for
    // the comparison.
    const std::vector<TreeNode> first = rig.form.TreeView1.nodes();
    // Hidden first, so that the later visibility check can only pass if the second selection shows
    // the cover again.
    rig.form.Picture14.hide();
    rig.selectTab(1);
    // Must stop the test on a mismatch, since the loop below indexes the new nodes by the old
    // size.
    ASSERT_EQ(rig.form.TreeView1.count(), static_cast<int>(first.size()));
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(rig.form.TreeView1.nodes()[i].key, first[i].key);
        EXPECT_EQ(rig.form.TreeView1.nodes()[i].text, first[i].text);
    }
    EXPECT_EQ(rig.form.TreeView1.selectedText(), "加法");
    EXPECT_TRUE(rig.form.Picture14.visible());
    EXPECT_TRUE(rig.form.Frame1[0].visible());
}

TEST(TabSelection, Tab2PreparesTheDialsBehindTheCover) {
    Loaded rig;
    // Shown beforehand so that the check for a hidden label proves the tab selection hid it.
    rig.form.Label31.show();
    rig.selectTab(2);
    Form1& f = rig.form;
    EXPECT_TRUE(f.Picture14.visible());
    EXPECT_TRUE(f.Frame1[1].visible());
    EXPECT_TRUE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Label31.visible());
    for (int i = 0; i < kRows; ++i) {
        // Guards the dereference of the optional on the next line.
        ASSERT_TRUE(f.Picture13[i].scale().has_value());
        EXPECT_EQ(*f.Picture13[i].scale(), (ScaleRect{-100, -100, 100, 100}));
        EXPECT_EQ(f.Line1[i].x1(), 0.0f);
        EXPECT_EQ(f.Line2[i].y1(), 0.0f);
        EXPECT_EQ(f.Line1[i].foreColor(), 0x000000);
        EXPECT_EQ(f.Line1[i].borderWidth(), 3);
        EXPECT_EQ(f.Line2[i].foreColor(), 0x0000FF);
        EXPECT_EQ(f.Line2[i].borderWidth(), 2);
    }
}

TEST(TabSelection, Tab8ShowsTheDictionaryAtOnce) {
    Loaded rig;
    Form1& f = rig.form;
    // The text goes into box 0 before the tab is selected, because the selection is expected to
    // carry it over to box 1, the one shown with the dictionary, while box 0 is hidden.
    f.Text12[0].setText("1、加法交换律\r\n两个数相加，交换加数的位置，和不变。");
    rig.selectTab(8);
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_TRUE(f.Frame1[9].visible());
    EXPECT_EQ(f.Frame1[9].caption(), "数学字典");
    EXPECT_FALSE(f.Text12[0].visible());
    EXPECT_EQ(f.Text12[1].text(), f.Text12[0].text());
    EXPECT_EQ(f.Text12[1].left(), 50);
    EXPECT_EQ(f.Text12[1].top(), 270);
    EXPECT_EQ(f.Text12[1].width(), 11250);
    EXPECT_EQ(f.Text12[1].height(), 6405);
    EXPECT_TRUE(f.Label31.visible());
}

struct BrowserCase {
    int tab;
    std::string caption;
    std::string location;
};

void PrintTo(const BrowserCase& c, std::ostream* os) {
    *os << c.tab;
}

class BrowserTab : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(BrowserTab, NavigatesAndCaptionsThePage) {
    const BrowserCase c = GetParam();
    Loaded rig;
    rig.selectTab(c.tab);
    Form1& f = rig.form;
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_TRUE(f.Frame1[10].visible());
    EXPECT_EQ(f.Frame1[10].caption(), c.caption);
    EXPECT_EQ(f.WebBrowser1.location(), c.location);
}

// Tabs 9, 10 and 13 open the same start page and differ only in the caption; tabs 11 and 12 open a
// page of their own.
INSTANTIATE_TEST_SUITE_P(
    Tabs9To13, BrowserTab,
    ::testing::Values(BrowserCase{9, "数学游戏", "/opt/zorvel/123.htm"},
                      BrowserCase{10, "智力题", "/opt/zorvel/123.htm"},
                      BrowserCase{11, "名人故事", "/opt/zorvel/123_files/华罗庚自学成才.htm"},
                      BrowserCase{12, "各年纪数学试卷",
                                  "/opt/zorvel/123_files/一年纪数学上册期中考试卷.htm"},
                      BrowserCase{13, "小升初奥数试题及答案", "/opt/zorvel/123.htm"}),
    [](const ::testing::TestParamInfo<BrowserCase>& info) {
        return "Tab" + std::to_string(info.param.tab);
    });

TEST(TabSelection, Tab9EndsWithTheHardCodedExitTopic) {
    Loaded rig;
    rig.selectTab(9);
    // Row 1 ends with it: the exit family reads row 1 only.
    const TreeNode* last = rig.form.TreeView1.node(6 + 6);
    EXPECT_EQ(last->text, "退出");
    int exits = 0;
    // The comparison adds 1 for each match, so this counts the nodes. The topic must not be
    // repeated in rows 2 to 4, which the other families still read.
    for (const TreeNode& n : rig.form.TreeView1.nodes()) exits += n.text == "退出";
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(last->key, "f1 1");
    EXPECT_EQ(rig.form.TreeView1.node(last->parent)->text, "退出游戏");
}

TEST(TabSelection, KeepsTheTimerAndTheAnswerStore) {
    Loaded rig;
    rig.selectTab(1);
    ASSERT_TRUE(rig.clickTopic("20以内加法"));
    // Written by hand because the recorder that runs for the topic fills in no answers. The click
    // has started the timer and one tick makes the elapsed time 1, so a tab change that reset any
    // of the three would show.
    rig.form.answerKey[3] = "17";
    rig.form.timerTick();
    rig.selectTab(5);
    EXPECT_TRUE(rig.form.Timer1.running());
    EXPECT_EQ(rig.form.elapsedSeconds, 1);
    EXPECT_EQ(rig.form.answerKey[3], "17");
}

TEST(TabSelection, AnIndexOutsideTheTabsStopsAfterShowingTheCover) {
    Loaded rig;
    // Loading has already filled the tree for tab 1, so an unchanged count and current tab show
    // that index 14 left both alone.
    const int before = rig.form.TreeView1.count();
    rig.form.Picture14.hide();
    rig.selectTab(14);
    EXPECT_TRUE(rig.form.Picture14.visible());
    EXPECT_EQ(rig.form.TreeView1.count(), before);
    EXPECT_EQ(rig.form.currentTab, 1);
}

// ---- dispatch ----

struct DispatchCase {
    int tab;
    std::string node;
    // One entry per matching row, in order; empty when no list contains the text, in which case
    // the follow-up must not run either.
    std::vector<std::string> calls;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.node;
}

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, RunsEveryRowWhoseListContainsTheText) {
    const DispatchCase c = GetParam();
    // Columns are replaced before the rig is built, since the names must be in place when the tab
    // fills its tree.
    Columns cols = fullColumns();
    // Real topic names where the search rule matters.
    cols["小数加法"] = splitList("10以内加法,20以内加法");
    cols["分数"] = splitList("分子为任意加法（简单）,分子为1加法（简单）");
    cols["适合一年级的游戏"] = splitList("10以内的加减法,小熊分饼");
    cols["趣味数学"] = splitList("泰勒斯测量金字塔,捉迷藏智力题");
    cols["小升初奥数试题及答案"] = splitList("小升初奥数试题及答案⑴,六年级奥数试题8");
    cols["名人故事"] = splitList("华罗庚自学成才,因为矮小所以高大");
    cols["四则运算"] = splitList("加减混合运算（中等）,加减混合运算（较难）");
    Loaded rig(cols);
    rig.selectTab(c.tab);
    // Tabs 8 to 13 hide the cover when selected. Showing it again gives every case the same start,
    // so its state after the click tells whether the follow-up ran.
    rig.form.Picture14.show();
    ASSERT_TRUE(rig.clickTopic(c.node));
    EXPECT_EQ(rig.calls, c.calls) << c.node;
    EXPECT_EQ(rig.form.Picture14.visible(), c.calls.empty()) << "the follow-up hides the cover";
    EXPECT_TRUE(rig.form.Timer1.running());
    EXPECT_TRUE(rig.form.Frame1[0].visible());
}

// The match is by substring, so a family name can hit rows through its topics: 乘法 on tab 1 is
// found in two lists and runs myframe0 twice, while 四则运算 on tab 6 is found in none and runs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Consequences, Dispatch,
    ::testing::Values(
        DispatchCase{1, "20以内加法", {"myframe0"}}, DispatchCase{1, "加法", {"myframe0"}},
        DispatchCase{1, "乘法", {"myframe0", "myframe0"}}, DispatchCase{1, "除法", {"myframe0"}},
        DispatchCase{3, "10以内加法", {"myframe14"}}, DispatchCase{2, "时间计算", {"myframe1"}},
        DispatchCase{2, "时间转换", {}}, DispatchCase{4, "规律运算", {"myframe15"}},
        DispatchCase{4, "求余数", {"myframe15"}}, DispatchCase{4, "比较多少", {}},
        DispatchCase{5, "分数", {"myframe17"}},
        DispatchCase{5, "分子为任意加法（简单）", {"myframe17", "myframe17"}},
        DispatchCase{5, "分子为1加法（简单）", {"myframe17"}},
        DispatchCase{6, "加减混合运算（中等）", {"myframe16"}},
        DispatchCase{6, "加减混合运算（较难）", {"myframe16"}}, DispatchCase{6, "四则运算", {}},
        DispatchCase{7, "最大公约数", {"myframe18", "myframe18"}},
        DispatchCase{7, "利息计算", {"myframe18"}}, DispatchCase{8, "显示全部内容", {"myframe19"}},
        DispatchCase{9, "退出", {"myframe110"}}, DispatchCase{9, "退出游戏", {}},
        DispatchCase{9, "10以内的加减法", {"myframe110"}},
        DispatchCase{10, "泰勒斯测量金字塔", {"myframe112", "myframe112"}},
        DispatchCase{10, "捉迷藏智力题", {"myframe112"}},
        DispatchCase{11, "因为矮小所以高大", {"myframe111"}},
        DispatchCase{13, "小升初奥数试题及答案", {"myframe114", "myframe114"}},
        DispatchCase{13, "六年级奥数试题8", {"myframe114"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        // Several cases share a tab, so the case index is needed to keep the names unique, as in
        // Case0Tab1.
        return "Case" + std::to_string(info.index) + "Tab" + std::to_string(info.param.tab);
    });

// One topic of every dispatch row, written out here rather than taken from the table under
// test, with the procedure it must reach and how often (a name in two lists runs both).
struct Reach {
    int tab;
    const char* topic;
    const char* procedure;
    std::size_t times;
};

TEST(Dispatch, EveryRowIsReachedByATopicOfItsList) {
    const Reach cases[] = {
        {1, "10以内加法", "myframe0", 1},
        {1, "四位数减四位数", "myframe0", 1},
        {1, "10000以上三位数乘三位数", "myframe0", 1},
        {1, "六位数除三位数", "myframe0", 1},
        {2, "看表读时间（上午）", "myframe1", 1},
        {2, "时间计算（除2）", "myframe1", 1},
        {2, "人民币（除法2）", "myframe1", 1},
        {3, "500以内加法", "myframe14", 1},
        {3, "两位数减一位数（容易）", "myframe14", 1},
        {3, "5000内三位数乘一位数", "myframe14", 1},
        {3, "直用乘法口诀除法", "myframe14", 1},
        {4, "规律运算（中等）", "myframe15", 1},
        {4, "10以内立方计算", "myframe15", 1},
        {5, "分子为1减法（较难）", "myframe17", 1},
        {5, "分子为任意除法（较难）", "myframe17", 1},
        {6, "连减运算（较难）", "myframe16", 1},
        {6, "加减乘除混合运算（较难）", "myframe16", 1},
        {7, "求最大公约数（中等）", "myframe18", 1},
        {7, "写数字（较难）", "myframe18", 1},
        {8, "38、偶数和奇数", "myframe19", 1},
        {8, "64、小学常用公式", "myframe19", 1},
        {9, "智取礼物", "myframe110", 1},
        {9, "解一元方程", "myframe110", 1},
        {11, "一美分富翁", "myframe111", 1},
        {11, "因为矮小所以高大", "myframe111", 1},
        {10, "盲人买袜子答案", "myframe112", 1},
        {10, "出售水果和图书答案", "myframe112", 1},
        {12, "三年纪数学下册期末考试卷", "myframe113", 1},
        {12, "六年纪数学下册期末考试卷", "myframe113", 1},
        {13, "小升初奥数试题及答案⑿", "myframe114", 1},
        {13, "六年级奥数试题8", "myframe114", 1},
    };
    for (const Reach& c : cases) {
        // A new rig for each case keeps calls empty at the start and leaves no hand-added node
        // from the case before.
        Loaded rig;
        rig.selectTab(c.tab);
        // Put the topic in the tree by hand: the catalogue content is not under test here.
        ASSERT_TRUE(rig.form.TreeView1.addChild("a1", "zz", c.topic) ||
                    rig.form.TreeView1.addChild("a", "zz", c.topic));
        ASSERT_TRUE(rig.clickTopic(c.topic));
        // The parentheses build a vector of times copies of the name, so both the procedure and
        // the number of runs are compared.
        EXPECT_EQ(rig.calls, std::vector<std::string>(c.times, c.procedure)) << c.topic;
    }
}

TEST(Dispatch, AFamilyInAListDrawsNothingButTheFollowUpRuns) {
    Columns cols = tab1Columns();
    cols["求余数"] = splitList("求余数（简单）");
    // A plain Rig keeps the real procedures, because this test is about what they draw and not
    // about which one is called.
    Rig rig(cols);
    ASSERT_TRUE(rig.form.load().ok);
    rig.form.TabStrip1.select(4);
    rig.form.tabClick();
    // All families come before the first topic, and each gets a node even though most columns are
    // missing here, so position 6 is the sixth family of tab 4.
    rig.form.TreeView1.select(6);  // the family 求余数, which occurs in the tab's second list
    ASSERT_EQ(rig.form.selectedTopic(), "求余数");
    rig.form.treeClick();
    EXPECT_FALSE(rig.form.Picture14.visible());
    EXPECT_TRUE(rig.form.Frame1[0].visible());
    EXPECT_TRUE(rig.form.Frame1[5].visible());
    EXPECT_EQ(rig.form.focused(), &rig.form.Text7[0]);
    // No random number was taken, which shows that no exercise was generated although the
    // procedure was reached.
    EXPECT_EQ(rig.random.used(), 0u);
}

TEST(Dispatch, NothingSelectedRunsOnlyTheDrillReset) {
    Loaded rig;
    // An empty tree leaves nothing selected, so no list is searched and the cover stays, yet the
    // click still starts the timer.
    rig.form.TreeView1.clear();
    rig.form.treeClick();
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_TRUE(rig.form.Picture14.visible());
    EXPECT_TRUE(rig.form.Timer1.running());
}

TEST(Dispatch, FocusGoesOnlyToTheBoxOnTheShownPage) {
    Loaded rig;
    rig.selectTab(2);
    // A tab-2 generator that shows the single-answer page.
    rig.form.setProcedure("myframe1", [](Form1& f) {
        f.mysub();
        f.Frame1[2].show();
    });
    ASSERT_TRUE(rig.clickTopic("时间转换-1"));  // matches no list: no procedure, no focus change
    EXPECT_EQ(rig.form.focused(), nullptr);
    // c1 is the key of the third family, 时间计算. The topic is added by hand because the generated
    // names there match no list.
    rig.form.TreeView1.addChild("c1", "zz", "时间计算（加）");
    ASSERT_TRUE(rig.clickTopic("时间计算（加）"));
    EXPECT_EQ(rig.form.focused(), &rig.form.Text3[0]);
}

TEST(Dispatch, Tab6FollowUpHidesTheHintAgain) {
    Loaded rig;
    rig.selectTab(6);
    rig.form.setProcedure("myframe16", [](Form1& f) {
        f.mysub();
        f.Frame1[2].show();
        f.Label31.show();
    });
    rig.form.TreeView1.addChild("a1", "zz", "连加运算（简单）");
    ASSERT_TRUE(rig.clickTopic("连加运算（简单）"));
    // The checks follow this second click, so they describe the state after both the topic click
    // and Command5, although the procedure shows Label31 when it runs.
    rig.form.click(rig.form.Command5);
    EXPECT_FALSE(rig.form.Label31.visible());
    EXPECT_EQ(rig.form.focused(), &rig.form.Text3[0]);
}

TEST(Dispatch, SameTopicTwiceRestartsTheCount) {
    Loaded rig;
    ASSERT_TRUE(rig.clickTopic("20以内加法"));
    // Ticks are called directly, so the test waits for no real time.
    for (int i = 0; i < 5; ++i) rig.form.timerTick();
    EXPECT_EQ(rig.form.elapsedSeconds, 5);
    ASSERT_TRUE(rig.clickTopic("20以内加法"));
    EXPECT_EQ(rig.form.elapsedSeconds, 0);
    // The second click runs the procedure again; it does not only reset the count.
    EXPECT_EQ(rig.calls.size(), 2u);
}
