#include "form/controls.h"

#include "form/ports.h"

namespace zorvel {

bool Control::effectivelyVisible() const {
    for (const Control* c = this; c != nullptr; c = c->container())
        if (!c->visible()) return false;
    return true;
}

bool Control::effectivelyEnabled() const {
    for (const Control* c = this; c != nullptr; c = c->container())
        if (!c->enabled()) return false;
    return true;
}

void Label::setCaption(const std::string& text) {
    set(caption_, text);
    resize();
}

void Label::resize() {
    if (autoSize_ && metrics_ != nullptr) setWidth(metrics_->widthTwips(caption_, font()));
}

const TreeNode* TreeView::node(int index) const {
    if (index < 1 || index > count()) return nullptr;
    return &nodes_[static_cast<std::size_t>(index - 1)];
}

void TreeView::clear() {
    nodes_.clear();
    selected_ = 0;
    structureChanged();
}

int TreeView::indexOfKey(const std::string& key) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].key == key) return static_cast<int>(i) + 1;
    return 0;
}

bool TreeView::addRoot(const std::string& key, const std::string& text) {
    if (text.empty() || key.empty() || indexOfKey(key) != 0) return false;
    nodes_.push_back({key, text, 0, false});
    structureChanged();
    return true;
}

bool TreeView::addChild(const std::string& parentKey, const std::string& key,
                        const std::string& text) {
    const int parent = indexOfKey(parentKey);
    if (parent == 0 || text.empty() || key.empty() || indexOfKey(key) != 0) return false;
    nodes_.push_back({key, text, parent, false});
    structureChanged();
    return true;
}

void TreeView::expandAll() {
    for (auto& n : nodes_) n.expanded = true;
    structureChanged();
}

bool TreeView::select(int index) {
    if (node(index) == nullptr) return false;
    selected_ = index;
    touch();
    return true;
}

std::optional<std::string> TreeView::selectedText() const {
    if (const TreeNode* n = node(selected_)) return n->text;
    return std::nullopt;
}

}  // namespace zorvel
