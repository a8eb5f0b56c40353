#include "view/picture_widget.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "view/conversions.h"

namespace zorvel::view {

PictureWidget::PictureWidget(QWidget* parent, const PictureBox& model)
    : QWidget(parent), model_(model) {}

PictureWidget::~PictureWidget() = default;

void PictureWidget::apply() {
    const QString name = qs(model_.picture());
    if (name != loaded_) {
        loaded_ = name;
        const bool raster = name.endsWith(QStringLiteral(".png"));
        renderer_.reset(name.isEmpty() || raster ? nullptr
                                                 : new QSvgRenderer(QStringLiteral(":/") + name));
        raster_ = raster ? QPixmap(QStringLiteral(":/") + name) : QPixmap();
    }
    if (model_.mousePointer() == MousePointer::SizeWE)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!raster_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (model_.stretch())
            p.drawPixmap(rect(), raster_);
        else
            p.drawPixmap(0, 0, raster_);
    }
    if (renderer_ && renderer_->isValid()) {
        // The dial fills its box; other pictures keep their own size from the top-left corner.
        const bool fill =
            model_.stretch() || model_.scale().has_value() || model_.picture() == "dial.svg";
        if (fill) {
            renderer_->render(&p, QRectF(rect()));
        } else {
            // As many copies as the model asks for, in rows of its length.
            const QSizeF size(renderer_->defaultSize());
            const int perRow = std::max(1, model_.perRow());
            for (int k = 0; k < model_.repeat(); ++k)
                renderer_->render(&p, QRectF(QPointF((k % perRow) * size.width(),
                                                     (k / perRow) * size.height()),
                                             size));
        }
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
