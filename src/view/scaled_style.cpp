/*
 * Enlarges a widget's scroll bars and its tab bars' scroll arrows through a proxy style that
 * multiplies three pixel metrics and passes the others on unchanged. growStyleParts picks the
 * style shared by that factor and sets it on the small controls alone, so the widget itself keeps
 * the style it had.
 */
#include "view/scaled_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <map>

namespace zorvel::view {

namespace {

// The application's style with the parts above multiplied by one factor.
class ScaledStyle final : public QProxyStyle {
public:
    explicit ScaledStyle(double scale) : scale_(scale) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_ScrollBarExtent:
            case PM_ScrollBarSliderMin:
            // A base of 16 at scale 1.5 gives 24.
            case PM_TabBarScrollButtonWidth: return qRound(base * scale_);
            default: return base;
        }
    }

private:
    double scale_;
};

// One style per factor, kept for the program's life (widgets do not own their style).
QStyle* styleAt(double scale) {
    // At 1 the map is passed by, so a part grown earlier gets the application's own style back.
    if (scale == 1.0) return QApplication::style();
    static std::map<double, QStyle*> made;
    QStyle*& style = made[scale];
    if (style == nullptr) {
        style = new ScaledStyle(scale);
        style->setParent(qApp);
    }
    return style;
}

void use(QWidget* widget, QStyle* style) {
    // setStyle repolishes the widget, so a repeated call with the same factor skips it.
    if (widget->style() != style) widget->setStyle(style);
}

}  // namespace

void growStyleParts(QWidget* widget, double scale) {
    QStyle* style = styleAt(scale);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        use(area->verticalScrollBar(), style);
        use(area->horizontalScrollBar(), style);
    }
    for (QTabBar* bar : widget->findChildren<QTabBar*>()) {
        use(bar, style);
        for (QToolButton* arrow : bar->findChildren<QToolButton*>()) use(arrow, style);
    }
}

}  // namespace zorvel::view
