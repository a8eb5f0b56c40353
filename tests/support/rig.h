#pragma once
// The window over fakes, with every procedure registered as the program registers them, and the
// moves every test makes: select a tab, click a topic.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "procedures.h"
#include "support/fakes.h"

namespace zorvel::test {

// A window over fakes, not yet loaded.
struct Rig {
    explicit Rig(Columns columns, std::string folder = "/opt/zorvel")
        : opener(std::move(columns)),
          form(Ports{random, metrics, opener, &launcher, &help, &notices}, std::move(folder)) {
        installProcedures(form);
    }

    // The tab-selection routine for a tab, as a click on the strip runs it.
    void selectTab(int tab) {
        form.TabStrip1.select(tab);
        form.tabClick();
    }
    // The index of the last node with this text; 0 when there is none.
    int nodeIndex(const std::string& text) const {
        int index = 0;
        for (int i = 1; i <= form.TreeView1.count(); ++i)
            if (form.TreeView1.node(i)->text == text) index = i;
        return index;
    }
    // Selects the node with this text, as a user's click would, and dispatches. False (and a
    // failed test) when the tree has no such node.
    bool clickTopic(const std::string& text) {
        const int index = nodeIndex(text);
        if (index == 0) {
            ADD_FAILURE() << "no node " << text;
            return false;
        }
        form.TreeView1.select(index);
        form.treeClick();
        return true;
    }
    std::vector<std::string> roots() const {
        std::vector<std::string> out;
        for (const TreeNode& n : form.TreeView1.nodes())
            if (n.parent == 0) out.push_back(n.text);
        return out;
    }

    ScriptedRandom random;
    FixedMetrics metrics;
    MemoryOpener opener;
    HelpRecorder help;
    LaunchRecorder launcher;
    NoticeRecorder notices;
    Form1 form;
};

// A fixture whose window has started over the given columns; a failed start stops the test.
class StartedWindow : public ::testing::Test {
protected:
    explicit StartedWindow(Columns columns) : rig(std::move(columns)) {}
    void SetUp() override {
        const StartupResult started = rig.form.load();
        ASSERT_TRUE(started.ok) << started.message;
    }
    Rig rig;
};

// Clicks every topic of a tab (every node under a family) in turn, in a window started over
// `columns` whose random source is seeded with `seed`, and runs `check(form, topicName)` after
// each click, the answer keys having been emptied before it. Returns how many topics were clicked
// (0 when the window did not start).
template <class Check>
int clickEveryTopic(const Columns& columns, int tab, std::uint64_t seed, Check check) {
    MtRandom random(seed);
    FixedMetrics metrics;
    MemoryOpener opener(columns);
    Form1 form(Ports{random, metrics, opener}, "/opt/zorvel");
    installProcedures(form);
    const StartupResult started = form.load();
    EXPECT_TRUE(started.ok) << started.message;
    if (!started.ok) return 0;
    form.TabStrip1.select(tab);
    form.tabClick();
    int topics = 0;
    for (int n = 1; n <= form.TreeView1.count(); ++n) {
        if (form.TreeView1.node(n)->parent == 0) continue;
        ++topics;
        const std::string name = form.TreeView1.node(n)->text;
        // Keys left from the topic before must not pass for this topic's.
        for (auto* keys : {&form.answerKey, &form.answerKey2, &form.answerKey3})
            for (std::string& key : *keys) key.clear();
        form.TreeView1.select(n);
        form.treeClick();
        check(form, name);
    }
    return topics;
}

}  // namespace zorvel::test
