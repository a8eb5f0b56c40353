#pragma once
// The topic tree. It is rebuilt only when the model's nodes change, so a new selection keeps
// what the user folded; a click and a keyboard move are told apart.

#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "form/controls.h"

namespace zorvel::view {

class TreeWidget final : public QTreeWidget {
public:
    // `selected` gets the node that became current (1-based) and whether a click made it so.
    TreeWidget(QWidget* parent, const TreeView& model, std::function<void(int, bool)> selected);
    void apply();

private:
    const TreeView& model_;
    std::uint64_t structure_ = 0;
    std::vector<QTreeWidgetItem*> items_;
};

}  // namespace zorvel::view
