#pragma once
// Every drill topic that dispatch serves, chosen in a started window as a click in the tree
// chooses it: for sweeps over all topics of tabs 1 to 7 without a catalogue that lists them all.

#include <string>
#include <vector>

#include "app/dispatch_table.h"
#include "support/catalogue_fixture.h"
#include "support/fakes.h"

namespace zorvel::test {

struct DrillTopic {
    int tab;
    std::string name;
};

// The topic names of the dispatch lists of tabs 1 to 7, each once per tab, in list order.
inline std::vector<DrillTopic> everyDrillTopic() {
    std::vector<DrillTopic> out;
    for (const DispatchRow& row : dispatchRows()) {
        if (row.tab > 7) continue;
        std::string list(row.topics);
        // A few lists use the full-width comma between two names, and one name has its closing
        // bracket twice (the tree's name is found inside it all the same).
        for (std::size_t at; (at = list.find("，")) != std::string::npos;) list.replace(at, 3, ",");
        for (std::size_t at; (at = list.find("））")) != std::string::npos;) list.erase(at, 3);
        for (const auto& name : splitList(list)) {
            bool seen = false;
            for (const DrillTopic& t : out) seen = seen || (t.tab == row.tab && t.name == *name);
            if (!seen && !name->empty()) out.push_back({row.tab, *name});
        }
    }
    return out;
}

// Selects `topic.tab` when it is not the current tab, adds a node with the topic's name to the
// tree, selects it and clicks it.
inline void chooseTopic(Form1& form, const DrillTopic& topic) {
    if (form.currentTab != topic.tab) {
        form.TabStrip1.select(topic.tab);
        form.tabClick();
    }
    form.TreeView1.addRoot("sweep", "sweep");
    const std::string key = "sweep " + std::to_string(form.TreeView1.count());
    form.TreeView1.addChild("sweep", key, topic.name);
    form.TreeView1.select(form.TreeView1.count());
    form.treeClick();
}

}  // namespace zorvel::test
