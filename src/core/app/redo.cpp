#include "app/redo.h"

#include <utility>

namespace zorvel {

namespace {

// The node of `topic` under `family` in the tree as it is now; 0 when there is none.
int nodeOf(const TreeView& tree, const std::string& family, const std::string& topic) {
    for (int i = 1; i <= tree.count(); ++i) {
        const TreeNode* node = tree.node(i);
        if (node->text != topic || node->parent == 0) continue;
        const TreeNode* parent = tree.node(node->parent);
        if (family.empty() || (parent != nullptr && parent->text == family)) return i;
    }
    return 0;
}

}  // namespace

int redoTopic(Form1& form, int tab, const std::string& family, const std::string& topic,
              const std::string& caption, std::vector<ExerciseRow> rows) {
    const int tabs = static_cast<int>(form.TabStrip1.tabs().size());
    if (tab < 1 || tab > tabs) return -1;
    if (form.currentTab != tab) {
        form.TabStrip1.select(tab);
        form.tabClick();
    }
    const int node = nodeOf(form.TreeView1, family, topic);
    if (node == 0) return -1;
    form.rowsToShow = Form1::KeptRows{topic, caption, std::move(rows)};
    form.TreeView1.select(node);
    form.treeClick();
    form.rowsToShow.reset();  // a topic that draws no set leaves nothing for the next one
    for (int page = 0; page < kPages; ++page) {
        const ExerciseSet& set = form.sets[static_cast<std::size_t>(page)];
        if (set.draw == form.setsDrawn && set.draw != 0 && set.topic == topic) return page;
    }
    return -1;
}

}  // namespace zorvel
