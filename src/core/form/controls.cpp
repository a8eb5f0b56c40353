/*
 * Holds the control code that is more than a plain getter or setter: visibility through
 * containers, label sizing and the tree's nodes. A label only asks for a new size here; fitContent
 * works it out later, when settleSize in the base class calls it. Tree changes go through
 * structureChanged, while a selection only touches the control.
 */
#include "form/controls.h"

#include <algorithm>
#include <string_view>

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
    // Asked for even when the caption is unchanged, which bumps the revision of an auto-sizing
    // label.
    resize();
}

void Label::resize() {
    if (autoSize_ && metrics_ != nullptr) sizeFollowsContent();
}

void Label::fitContent(int& width, int& height) const {
    if (!autoSize_ || metrics_ == nullptr) return;
    // A caption of several lines (broken by CR LF or LF) is as wide as its widest line, and as
    // tall as its lines.
    int widest = 0;
    int lines = 0;
    std::string_view rest = caption_;
    for (;;) {
        const std::size_t end = rest.find('\n');
        // On the last line `end` is npos, so substr takes all that remains. A caption ending in a
        // line feed therefore counts one more, empty line.
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        widest = std::max(widest, metrics_->widthTwips(line, font()));
        ++lines;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    width = widest;
    // A single line keeps the height the label already has.
    if (lines > 1) height = lines * metrics_->lineHeightTwips(font());
}

const TreeNode* TreeView::node(int index) const {
    if (index < 1 || index > count()) return nullptr;
    return &nodes_[static_cast<std::size_t>(index - 1)];
}

void TreeView::clear() {
    nodes_.clear();
    // An index kept from before would point at a node that is gone.
    selected_ = 0;
    structureChanged();
}

// Returns a 1-based index, which leaves 0 free to mean not found.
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
    // The stored parent index stays valid because nodes are only appended or all cleared together.
    nodes_.push_back({key, text, parent, false});
    structureChanged();
    return true;
}

void TreeView::expandAll() {
    for (auto& n : nodes_) n.expanded = true;
    structureChanged();
}

// A bad index, 0 included, leaves the present selection as it was.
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
