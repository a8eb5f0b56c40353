#include "view/tree_widget.h"

#include <QApplication>
#include <QInputMethod>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "view/conversions.h"

namespace zorvel::view {

namespace {

constexpr int kIndentation = 20;

}  // namespace

TreeWidget::TreeWidget(QWidget* parent, const TreeView& model,
                       std::function<void(int, bool)> selected)
    : QTreeWidget(parent), model_(model) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(kIndentation);
    // White, in a thin blue line; set through the palette and the frame rather than a style
    // sheet, which would bring Qt's whole sheet machinery into the first frame.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0x9D, 0xB9, 0xD6));  // the frame's line
    setPalette(colours);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    const QString pictures[kBranches] = {
        QStringLiteral(":/vline.svg"), QStringLiteral(":/branch-more.svg"),
        QStringLiteral(":/branch-end.svg"), QStringLiteral(":/branch-closed.svg"),
        QStringLiteral(":/branch-open.svg")};
    for (int b = 0; b < kBranches; ++b) branches_[b] = std::make_unique<QSvgRenderer>(pictures[b]);
    auto node = [](QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); };
    // Moving the selection with the keyboard selects without dispatching.
    connect(this, &QTreeWidget::currentItemChanged, this, [selected, node](QTreeWidgetItem* item) {
        if (item != nullptr && selected) selected(node(item), false);
    });
    connect(this, &QTreeWidget::itemClicked, this, [selected, node](QTreeWidgetItem* item, int) {
        if (selected) selected(node(item), true);
    });
}

TreeWidget::~TreeWidget() = default;

void TreeWidget::setScale(double scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    setIndentation(qRound(kIndentation * scale));
    setLineWidth(std::max(1, qRound(scale)));
    for (QPixmap& drawn : drawn_) drawn = QPixmap();
    viewport()->update();
}

// One column of the indentation for each level: a line where an ancestor has a sibling below, and
// in the item's own column its box (a node with children) or its joint.
void TreeWidget::drawBranches(QPainter* painter, const QRect& rect,
                              const QModelIndex& index) const {
    const int step = indentation();
    std::vector<Branch> columns;
    const bool children = model()->hasChildren(index);
    const bool below = index.sibling(index.row() + 1, 0).isValid();
    columns.push_back(children ? (isExpanded(index) ? Open : Closed) : (below ? More : End));
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        columns.push_back(up.sibling(up.row() + 1, 0).isValid() ? Line : kBranches);
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize cellSize(step, rect.height());
    int right = rect.right() + 1;
    for (Branch b : columns) {
        const QPoint cellAt(right - step, rect.top());
        right -= step;
        if (b == kBranches) continue;
        QPixmap& drawn = drawn_[b];
        if (drawn.isNull() || drawn.deviceIndependentSize() != QSizeF(cellSize) ||
            drawn.devicePixelRatio() != ratio) {
            drawn = QPixmap(cellSize * ratio);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QPainter p(&drawn);
            p.setRenderHints(painter->renderHints());
            const QRectF cell(QPointF(0, 0), QSizeF(cellSize));
            QSvgRenderer& picture = *branches_[b];
            if (b == Closed || b == Open) {
                // The box keeps its own size, in the middle of its cell.
                const QSizeF size = QSizeF(picture.defaultSize()) * scale_;
                picture.render(
                    &p, QRectF(cell.center() - QPointF(size.width(), size.height()) / 2, size));
            } else {
                picture.render(&p, cell);
            }
        }
        painter->drawPixmap(cellAt, drawn);
    }
}

void TreeWidget::focusOutEvent(QFocusEvent*) {
    // What the item view and QWidget do on leaving, but for their repaint of the whole view.
    if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled))
        QGuiApplication::inputMethod()->hide();
    const QRect row = visualRect(currentIndex());
    if (row.isValid()) viewport()->update(QRect(0, row.top(), viewport()->width(), row.height()));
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
