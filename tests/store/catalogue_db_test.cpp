// The topic tree over the content database that the build makes from content/.

#include <gtest/gtest.h>

#include "app/dispatch_table.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "support/fakes.h"

using namespace zorvel;

namespace {

// The form is built from the three ports, so they are declared before it and outlive it.
struct RealRig {
    test::ScriptedRandom random;
    test::FixedMetrics metrics;
    SqlCipherOpener opener{databasePassword()};
    Form1 form{Ports{random, metrics, opener}, ZORVEL_TEST_DATA_DIR};
};

struct TabCount {
    int tab;
    int families;
    int topics;
};

}  // namespace

TEST(CatalogueDatabase, StartsAndEveryTabHasItsTopics) {
    RealRig rig;
    const StartupResult r = rig.form.load();
    ASSERT_TRUE(r.ok) << r.message;
    const TabCount counts[] = {
        {1, 4, 52}, {2, 4, 25}, {3, 4, 57},  {4, 7, 22},  {5, 3, 30},  {6, 2, 23},  {7, 6, 22},
        {8, 4, 66}, {9, 6, 16}, {10, 1, 26}, {11, 1, 27}, {12, 1, 24}, {13, 1, 28},
    };
    for (const TabCount& c : counts) {
        rig.form.TabStrip1.select(c.tab);
        // Selecting sets the tab; the click then fills the tree, so the nodes are read after both.
        rig.form.tabClick();
        int roots = 0;
        // A node with parent 0 is a family, and the comparison adds 1 for it. What remains are
        // topics: tab 1 has 56 nodes, 4 families and 52 topics.
        for (const TreeNode& n : rig.form.TreeView1.nodes()) roots += n.parent == 0;
        EXPECT_EQ(roots, c.families) << "tab " << c.tab;
        EXPECT_EQ(rig.form.TreeView1.count() - roots, c.topics) << "tab " << c.tab;
    }
}

// A topic the tree shows but no dispatch list names could never be served.
TEST(CatalogueDatabase, EveryTopicIsNamedByADispatchListOfItsTab) {
    RealRig rig;
    ASSERT_TRUE(rig.form.load().ok);
    for (int tab = 1; tab <= kTabs; ++tab) {
        rig.form.TabStrip1.select(tab);
        rig.form.tabClick();
        for (const TreeNode& n : rig.form.TreeView1.nodes()) {
            if (n.parent == 0) continue;
            bool named = false;
            // It is enough that the topic's name occurs in the list text of one row belonging to
            // this tab.
            for (const DispatchRow& row : dispatchRows())
                named =
                    named || (row.tab == tab && row.topics.find(n.text) != std::string_view::npos);
            EXPECT_TRUE(named) << "tab " << tab << ": " << n.text;
        }
    }
}

TEST(CatalogueDatabase, Tab1FollowsTheOrderOfTheDispatchLists) {
    RealRig rig;
    // No tab is selected here: after loading, the tree already shows tab 1.
    ASSERT_TRUE(rig.form.load().ok);
    const char* families[] = {"加法", "减法", "乘法", "除法"};
    for (int f = 0; f < 4; ++f) {
        std::string joined;
        // The topics under node f + 1 are joined by commas in tree order and must equal the
        // dispatch row at index f exactly, so a changed order fails as surely as a missing name.
        // The family names serve to label a failure.
        for (const TreeNode& n : rig.form.TreeView1.nodes())
            if (n.parent == f + 1) joined += (joined.empty() ? "" : ",") + n.text;
        EXPECT_EQ(joined, dispatchRows()[static_cast<std::size_t>(f)].topics) << families[f];
    }
}
