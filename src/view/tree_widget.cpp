#include "view/tree_widget.h"

#include "view/conversions.h"

namespace zorvel::view {

TreeWidget::TreeWidget(QWidget* parent, const TreeView& model,
                       std::function<void(int, bool)> selected)
    : QTreeWidget(parent), model_(model) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(20);
    // Dotted lines and +/- boxes, drawn from our own small pictures.
    setStyleSheet(QStringLiteral(
        "QTreeView { background: #FFFFFF; border: 1px solid #9DB9D6; }"
        "QTreeView::branch:has-siblings:!adjoins-item { border-image: url(:/vline.svg) 0; }"
        "QTreeView::branch:has-siblings:adjoins-item { border-image: url(:/branch-more.svg) 0; }"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item"
        " { border-image: url(:/branch-end.svg) 0; }"
        "QTreeView::branch:has-children:!has-siblings:closed,"
        "QTreeView::branch:closed:has-children:has-siblings"
        " { border-image: none; image: url(:/branch-closed.svg); }"
        "QTreeView::branch:open:has-children:!has-siblings,"
        "QTreeView::branch:open:has-children:has-siblings"
        " { border-image: none; image: url(:/branch-open.svg); }"));
    auto node = [](QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); };
    // Moving the selection with the keyboard selects without dispatching.
    connect(this, &QTreeWidget::currentItemChanged, this, [selected, node](QTreeWidgetItem* item) {
        if (item != nullptr && selected) selected(node(item), false);
    });
    connect(this, &QTreeWidget::itemClicked, this, [selected, node](QTreeWidgetItem* item, int) {
        if (selected) selected(node(item), true);
    });
}

void TreeWidget::apply() {
    const QSignalBlocker block(this);
    if (structure_ != model_.structureRevision()) {
        structure_ = model_.structureRevision();
        clear();
        items_.clear();
        for (int i = 1; i <= model_.count(); ++i) {
            const TreeNode& n = *model_.node(i);
            QTreeWidgetItem* item =
                n.parent == 0 ? new QTreeWidgetItem(this)
                              : new QTreeWidgetItem(items_[static_cast<std::size_t>(n.parent - 1)]);
            item->setText(0, qs(n.text));
            item->setData(0, Qt::UserRole, i);
            items_.push_back(item);
        }
        for (int i = 1; i <= model_.count(); ++i)
            items_[static_cast<std::size_t>(i - 1)]->setExpanded(model_.node(i)->expanded);
    }
    const int selected = model_.selectedIndex();
    if (selected > 0 && selected <= static_cast<int>(items_.size()))
        setCurrentItem(items_[static_cast<std::size_t>(selected - 1)]);
}

}  // namespace zorvel::view
