#include "view/tab_strip_widget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QTabBar>
#include <QWheelEvent>

#include "view/conversions.h"

namespace zorvel::view {

namespace {

// A wheel turn over a tab bar moves its highlight without a click, so without the tab-selection
// routine; the strip takes no wheel.
class StripBar final : public QTabBar {
public:
    using QTabBar::QTabBar;
    double scale = 1.0;

protected:
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    // The style's margins around a caption are pixels of its own; grown as the caption is, the
    // tabs keep the design's proportions.
    QSize tabSizeHint(int index) const override {
        const QSize hint = QTabBar::tabSizeHint(index);
        if (scale == 1.0) return hint;
        const QSize text(fontMetrics().horizontalAdvance(tabText(index)), fontMetrics().height());
        return text + (hint - text) * scale;
    }
};

}  // namespace

TabStripWidget::TabStripWidget(QWidget* parent, const TabStrip& model,
                               std::function<void(int)> clicked)
    : QWidget(parent), model_(model) {
    bar_ = new StripBar(this);
    bar_->setUsesScrollButtons(true);
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    body_ = new QFrame(this);
    body_->setFrameShape(QFrame::StyledPanel);
    body_->setAutoFillBackground(true);
    connect(bar_, &QTabBar::tabBarClicked, this, [clicked = std::move(clicked)](int index) {
        if (index >= 0 && clicked) clicked(index + 1);
    });
    // The bar moves its highlight by itself too: after a click's handler (on the tab under the
    // mouse, which may have scrolled away) or from any other road. It goes back to the model's.
    connect(bar_, &QTabBar::currentChanged, this, [this] { showSelected(); });
}

void TabStripWidget::apply() {
    if (shownTabs_ != model_.tabs()) {
        // Rebuilding the tabs resets the strip's scrolling: only when the tabs themselves change.
        const QSignalBlocker block(bar_);
        while (bar_->count() > 0) bar_->removeTab(0);
        for (const std::string& tab : model_.tabs()) bar_->addTab(qs(tab));
        shownTabs_ = model_.tabs();
    }
    showSelected();
    layoutParts();
}

void TabStripWidget::setScale(double scale) {
    auto* bar = static_cast<StripBar*>(bar_);
    if (bar->scale == scale) return;
    bar->scale = scale;
    // The bar measures its tabs again when told its font changed.
    QEvent changed(QEvent::FontChange);
    QCoreApplication::sendEvent(bar_, &changed);
    layoutParts();
}

void TabStripWidget::showSelected() {
    const int index = model_.selectedIndex() - 1;
    if (bar_->currentIndex() == index || index < 0 || index >= bar_->count()) return;
    const QSignalBlocker block(bar_);
    bar_->setCurrentIndex(index);
}

void TabStripWidget::layoutParts() {
    const int h = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), h);
    body_->setGeometry(0, h - 1, width(), height() - h + 1);
    body_->lower();
}

void TabStripWidget::resizeEvent(QResizeEvent*) {
    layoutParts();
}

}  // namespace zorvel::view
