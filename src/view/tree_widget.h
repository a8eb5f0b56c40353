#pragma once
// The topic tree. It is rebuilt only when the model's nodes change, so a new selection keeps
// what the user folded; a click and a keyboard move are told apart.

#include <QPixmap>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "form/controls.h"

class QSvgRenderer;

namespace zorvel::view {

class TreeWidget final : public QTreeWidget {
public:
    // `selected` gets the node that became current (1-based) and whether a click made it so.
    TreeWidget(QWidget* parent, const TreeView& model, std::function<void(int, bool)> selected);
    ~TreeWidget() override;
    void apply();
    // How many times the design's size the tree is shown: its indentation, its frame's line and
    // its +/- boxes grow with it (the rows grow with the font).
    void setScale(double scale);

protected:
    // The dotted lines and +/- boxes, drawn from our pictures at the size and pixel density they
    // are shown at, so they stay sharp on a scaled screen.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
    // Leaving the tree changes only the current row's focus frame, so only that row is repainted:
    // a topic click moves the focus to the page's first box, and a repaint of every row would
    // cost more than the page's new set.
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum Branch { Line, More, End, Closed, Open, kBranches };
    std::unique_ptr<QSvgRenderer> branches_[kBranches];
    // Each picture drawn once into a cell at the shown size and pixel ratio: a repaint of the
    // whole tree then copies pixels instead of drawing every row's pictures from their SVGs.
    mutable QPixmap drawn_[kBranches];
    const TreeView& model_;
    std::uint64_t structure_ = 0;
    std::vector<QTreeWidgetItem*> items_;
    double scale_ = 1.0;
};

}  // namespace zorvel::view
