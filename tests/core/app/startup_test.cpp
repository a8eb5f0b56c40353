/*
 * Checks the state load() leaves in the main window, and how it fails when the catalogue cannot be
 * opened or has a bad cell. Most tests build a Rig over an in-memory catalogue, call load() and
 * then read the form's controls directly. Any damage to the columns is done before the Rig is
 * built, because load() is what turns them into the topic tree. Each test has its own form and
 * random source, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

bool anyPageVisible(const Form1& f) {
    for (const Frame& page : f.Frame1)
        if (page.visible()) return true;
    return false;
}

// Uses EXPECT rather than ASSERT, so one misplaced page does not hide the others; each failure
// carries the page's name.
void expectPagesHiddenAndLaidOut(const Form1& f) {
    for (const Frame& page : f.Frame1) {
        EXPECT_FALSE(page.visible()) << page.name();
        EXPECT_EQ(page.left(), 3900) << page.name();
        EXPECT_EQ(page.top(), 1700) << page.name();
        EXPECT_EQ(page.width(), 11340) << page.name();
        EXPECT_EQ(page.height(), 6700) << page.name();
    }
}

}  // namespace

TEST(Startup, ShowsCoverAndTab1TreeWithAdditionSelected) {
    Rig rig(tab1Columns());
    Form1& f = rig.form;
    ASSERT_TRUE(f.load().ok);

    EXPECT_EQ(rig.opener.openedFolder, "/opt/zorvel");
    EXPECT_EQ(rig.opener.openedTable, "加减乘除");
    EXPECT_TRUE(f.Picture14.visible());
    EXPECT_EQ(f.Picture14.left(), 3825);
    EXPECT_EQ(f.Picture14.top(), 1650);
    EXPECT_EQ(f.Picture14.width(), 11400);
    EXPECT_EQ(f.Picture14.height(), 6675);
    EXPECT_FALSE(anyPageVisible(f));
    EXPECT_EQ(f.currentTab, 1);
    EXPECT_FALSE(f.Timer1.running());
    EXPECT_EQ(f.elapsedSeconds, 0);
    EXPECT_EQ(f.Label7.caption(), "");

    // Four family roots plus the rows of four columns, 56 nodes in all.
    ASSERT_EQ(f.TreeView1.count(), 4 + 14 + 14 + 12 + 12);
    EXPECT_EQ(f.TreeView1.selectedIndex(), 1);
    EXPECT_EQ(f.TreeView1.selectedText(), "加法");
    for (const TreeNode& n : f.TreeView1.nodes()) EXPECT_TRUE(n.expanded) << n.text;
    // Row order within a family, keys "<family> <row>".
    const TreeNode* second = f.TreeView1.node(5);  // a 1, b 1, c 1, d 1 come after the roots
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, "10以内加法");
    EXPECT_EQ(second->key, "a 1");
    // Rows are added across the families, not family by family: node 5 is the first row of 加法 and
    // node 6 already the first of 减法. The parent index must lead back to the right root.
    EXPECT_EQ(f.TreeView1.node(f.TreeView1.node(6)->parent)->text, "减法");
    // Nothing was drawn: selecting node 1 does not dispatch.
    EXPECT_EQ(rig.random.used(), 0u);
    for (const Label& q : f.Label33) EXPECT_EQ(q.caption(), "");
}

TEST(Startup, PagesAreLaidOutAlikeAndHidden) {
    Rig rig(tab1Columns());
    // Pages scattered and shown: only start-up's layout can put them back.
    int k = 0;
    // Each page gets a different wrong place, the fourth for example 30, 60, 103, 203, so a layout
    // that skips a page or merely shifts it fails.
    for (Frame& page : rig.form.Frame1) {
        page.move(10 * k, 20 * k, 100 + k, 200 + k);
        page.show();
        ++k;
    }
    ASSERT_TRUE(rig.form.load().ok);
    expectPagesHiddenAndLaidOut(rig.form);
}

TEST(Mysub, HidesAndLaysOutEveryPage) {
    Rig rig(tab1Columns());
    ASSERT_TRUE(rig.form.load().ok);
    for (Frame& page : rig.form.Frame1) {
        page.move(1, 2, 3, 4);
        page.show();
    }
    // load() has already laid the pages out, so they are disturbed again first; only mysub() can
    // account for the result.
    rig.form.mysub();
    expectPagesHiddenAndLaidOut(rig.form);
}

TEST(Startup, SeedsTheRandomSourceOnceForTheWholeRun) {
    Rig rig(tab1Columns());
    // Building the form must not seed; the one seeding belongs to load().
    EXPECT_EQ(rig.random.seeds, 0);
    ASSERT_TRUE(rig.form.load().ok);
    EXPECT_EQ(rig.random.seeds, 1);
    // Tabs, topics, generate and submit buttons never seed it again.
    for (int i = 0; i < 40; ++i) rig.random.push(0.5);
    rig.selectTab(2);
    rig.selectTab(1);
    ASSERT_TRUE(rig.clickTopic("10以内加法"));
    rig.form.click(rig.form.Command1);
    rig.form.click(rig.form.Command2);
    EXPECT_EQ(rig.random.seeds, 1);
}

TEST(Startup, OpenFailureStopsWithTheStoresMessage) {
    ScriptedRandom random;
    FixedMetrics metrics;
    MemoryOpener opener = MemoryOpener::failing("内容数据库“/x/data.dll”不存在。");
    // Built by hand because the opener has to fail. The ports are declared before the form and so
    // outlive it.
    Form1 f(Ports{random, metrics, opener}, "/x");
    const StartupResult r = f.load();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "内容数据库“/x/data.dll”不存在。");
    // A failed open leaves no half-built state: the tree is empty and no tab is current.
    EXPECT_EQ(f.TreeView1.count(), 0);
    EXPECT_EQ(f.currentTab, 0);
}

struct BrokenCatalogue {
    const char* what;
    std::string column;
    int row;  // row made empty / NULL / cut at
    // Short cuts the column so that the given row is the first one absent; Missing removes the
    // whole column, so its first absent row is 1.
    enum { Null, Empty, Short, Missing } how;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const BrokenCatalogue& c, std::ostream* os) {
    *os << c.what;
}

class StartupTreeFailure : public ::testing::TestWithParam<BrokenCatalogue> {};

TEST_P(StartupTreeFailure, NamesTheFileColumnAndRow) {
    const BrokenCatalogue c = GetParam();
    Columns cols = tab1Columns();
    // For Missing, the erase below ends this reference, so col must not be used after the switch.
    auto& col = cols[c.column];
    switch (c.how) {
        case BrokenCatalogue::Null: col[static_cast<std::size_t>(c.row - 1)] = std::nullopt; break;
        case BrokenCatalogue::Empty:
            col[static_cast<std::size_t>(c.row - 1)] = std::string();
            break;
        // Row 12 leaves 11 cells, indexes 0 to 10.
        case BrokenCatalogue::Short: col.resize(static_cast<std::size_t>(c.row - 1)); break;
        case BrokenCatalogue::Missing: cols.erase(c.column); break;
    }
    Rig rig(cols, "/srv/z");
    const StartupResult r = rig.form.load();
    ASSERT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.message.find("/srv/z/data.dll"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("“" + c.column + "”"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("第 " + std::to_string(c.row) + " 行"), std::string::npos)
        << r.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupTreeFailure,
    ::testing::Values(BrokenCatalogue{"NullCell", "减法", 7, BrokenCatalogue::Null},
                      BrokenCatalogue{"EmptyCell", "加法", 14, BrokenCatalogue::Empty},
                      BrokenCatalogue{"ShortColumn", "除法", 12, BrokenCatalogue::Short},
                      BrokenCatalogue{"MissingColumn", "乘法", 1, BrokenCatalogue::Missing}),
    [](const ::testing::TestParamInfo<BrokenCatalogue>& info) {
        // Becomes part of the test's name, so each must be unique and hold only letters, digits or
        // underscores.
        return std::string(info.param.what);
    });

TEST(Startup, ExtraRowsBeyondWhatTab1ReadsAreIgnored) {
    Columns cols = tab1Columns();
    cols["乘法"].emplace_back("多出来的");  // row 13: tab 1 reads 乘法 only to row 12
    cols["加法"].emplace_back("第十五个");  // row 15
    Rig rig(cols);
    ASSERT_TRUE(rig.form.load().ok);
    // The same 56 as with the plain columns: neither extra row became a node.
    EXPECT_EQ(rig.form.TreeView1.count(), 56);
}
