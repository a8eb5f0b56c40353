/*
 * Works a Form1 that is never shown as a user would, by choosing a tab and clicking a tree node,
 * then picks the resulting set out of the form. load() must come before topics(), find() or
 * draw(), which read the tabs and trees. tab_ remembers the tab last chosen, so changing tabs
 * directly through form() would leave it stale.
 */
#include "sheets/topic_drawer.h"

#include <utility>

#include "procedures.h"

namespace zorvel::sheets {

// Drill tabs open no files.
struct TopicDrawer::NoFiles final : Launcher {
    bool open(const std::string&, std::function<void()>) override { return false; }
    bool exists(const std::string&) const override { return false; }
};

TopicDrawer::TopicDrawer(ContentOpener& opener, const TextMetrics& metrics,
                         std::string programFolder, std::uint64_t seed)
    : random_(seed), launcher_(std::make_unique<NoFiles>()) {
    // The form is given the random source and the launcher, so both are declared before it in the
    // class: built earlier, destroyed later.
    form_ = std::make_unique<Form1>(Ports{random_, metrics, opener, launcher_.get(), nullptr},
                                    std::move(programFolder));
    installProcedures(*form_);
}

// Defined here because deleting launcher_ needs the full NoFiles type.
TopicDrawer::~TopicDrawer() = default;

StartupResult TopicDrawer::load() {
    return form_->load();
}

void TopicDrawer::selectTab(int tab) {
    if (tab_ == tab) return;
    form_->TabStrip1.select(tab);
    form_->tabClick();
    tab_ = tab;
}

const std::vector<DrillTopic>& TopicDrawer::topics() {
    // The list is built once and then kept, even if it came out empty.
    if (listed_) return topics_;
    listed_ = true;
    const std::vector<std::string>& captions = form_->TabStrip1.tabs();
    for (int tab = kFirstDrillTab; tab <= kLastDrillTab; ++tab) {
        selectTab(tab);
        const TreeView& tree = form_->TreeView1;
        // Tabs count from 1 and captions from 0, so tab 1 reads captions[0].
        const std::string caption = tab <= static_cast<int>(captions.size())
                                        ? captions[static_cast<std::size_t>(tab - 1)]
                                        : std::string();
        for (int root = 1; root <= tree.count(); ++root) {
            // Parent 0 marks a family; its direct children are the topics, and `i` is kept as the
            // node draw() selects.
            if (tree.node(root)->parent != 0) continue;
            for (int i = 1; i <= tree.count(); ++i)
                if (tree.node(i)->parent == root)
                    topics_.push_back({tab, caption, tree.node(root)->text, tree.node(i)->text, i});
        }
    }
    return topics_;
}

std::vector<DrillTopic> TopicDrawer::find(const std::string& name) {
    std::vector<DrillTopic> out;
    for (const DrillTopic& t : topics())
        if (t.topic == name) out.push_back(t);
    return out;
}

ExerciseSet TopicDrawer::draw(const DrillTopic& topic) {
    selectTab(topic.tab);
    // The same node chosen again draws again, as a second click on the tree does.
    form_->TreeView1.select(topic.node);
    form_->treeClick();
    // The form's latest draw number finds the set; the name check rejects an earlier topic's set
    // when this click drew nothing.
    for (const ExerciseSet& set : form_->sets)
        if (set.draw == form_->setsDrawn && set.draw != 0 && set.topic == topic.topic) return set;
    return {};
}

void TopicDrawer::reseed(std::uint64_t seed) {
    random_.reseed(seed);
}

}  // namespace zorvel::sheets
