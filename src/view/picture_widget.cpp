#include "view/picture_widget.h"

#include <QPainter>
#include <QSvgRenderer>

#include "view/conversions.h"

namespace zorvel::view {

PictureWidget::PictureWidget(QWidget* parent, const PictureBox& model)
    : QWidget(parent), model_(model) {}

PictureWidget::~PictureWidget() = default;

void PictureWidget::apply() {
    const QString name = qs(model_.picture());
    if (name != loaded_) {
        loaded_ = name;
        renderer_.reset(name.isEmpty() ? nullptr : new QSvgRenderer(QStringLiteral(":/") + name));
    }
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (renderer_ && renderer_->isValid()) {
        // The dial fills its box; other pictures keep their own size from the top-left corner.
        const bool fill = model_.scale().has_value() || model_.picture() == "dial.svg";
        renderer_->render(
            &p, fill ? QRectF(rect()) : QRectF(QPointF(0, 0), QSizeF(renderer_->defaultSize())));
    }
    if (!model_.scale()) return;
    const ScaleRect s = *model_.scale();
    auto map = [&](float x, float y) {
        return QPointF((x - s.left) / (s.right - s.left) * width(),
                       (y - s.top) / (s.bottom - s.top) * height());
    };
    for (const Line* line : lines_) {
        if (!line->visible()) continue;
        QPen pen(qtColor(line->foreColor(), palette()), line->borderWidth());
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(map(line->x1(), line->y1()), map(line->x2(), line->y2()));
    }
}

}  // namespace zorvel::view
