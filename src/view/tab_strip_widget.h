#pragma once
// The tab strip: a row of tabs with scroll arrows over a plain panel; the pages lie over the
// panel. Its highlight shows the model's selected tab and nothing else.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "form/controls.h"

class QFrame;
class QTabBar;

namespace zorvel::view {

class TabStripWidget final : public QWidget {
public:
    // `clicked` gets the clicked tab, 1-based.
    TabStripWidget(QWidget* parent, const TabStrip& model, std::function<void(int)> clicked);
    QTabBar* bar() const { return bar_; }
    void apply();
    // How many times the design's size the strip is shown: each tab's room around its caption
    // grows with it as the caption grows with its font.
    void setScale(double scale);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void showSelected();

    const TabStrip& model_;
    QTabBar* bar_;
    QFrame* body_;
    std::vector<std::string> shownTabs_;
};

}  // namespace zorvel::view
