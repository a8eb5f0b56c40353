#include "view/picture_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>

#include "view/conversions.h"
#include "view/prerendered.h"

namespace zorvel::view {

PictureWidget::PictureWidget(QWidget* parent, const PictureBox& model,
                             const PrerenderedPictures* pictures)
    : QWidget(parent), model_(model), pictures_(pictures) {}

PictureWidget::~PictureWidget() = default;

void PictureWidget::apply() {
    const QString name = qs(model_.picture());
    if (name != loaded_) {
        loaded_ = name;
        const bool raster = name.endsWith(QStringLiteral(".png"));
        renderer_.reset();
        parsed_ = name.isEmpty() || raster;
        raster_ = raster ? QPixmap(QStringLiteral(":/") + name) : QPixmap();
    }
    // How the picture fills the box, besides its size: a change draws it afresh.
    const QString key = QStringLiteral("zorvel:%1:%2:%3:%4:%5")
                            .arg(name)
                            .arg(model_.stretch() ? 1 : 0)
                            .arg(model_.scale().has_value() ? 1 : 0)
                            .arg(model_.repeat())
                            .arg(model_.perRow());
    if (key != key_) {
        key_ = key;
        cache_ = QPixmap();
    }
    if (model_.mousePointer() == MousePointer::SizeWE)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    update();
}

void PictureWidget::setScale(double scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    cache_ = QPixmap();
    update();
}

QSvgRenderer* PictureWidget::svg() {
    if (!parsed_) {
        parsed_ = true;
        renderer_ = std::make_unique<QSvgRenderer>(QStringLiteral(":/") + loaded_);
    }
    return renderer_ && renderer_->isValid() ? renderer_.get() : nullptr;
}

const QPixmap& PictureWidget::rendered() {
    const qreal ratio = devicePixelRatioF();
    if (!cache_.isNull() && cache_.deviceIndependentSize() == QSizeF(size()) &&
        cache_.devicePixelRatio() == ratio)
        return cache_;
    const QString key =
        key_ + QStringLiteral(":%1x%2@%3*%4").arg(width()).arg(height()).arg(ratio).arg(scale_);
    if (!QPixmapCache::find(key, &cache_)) {
        cache_ = QPixmap(size() * ratio);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter p(&cache_);
        renderInto(p);
        p.end();
        QPixmapCache::insert(key, cache_);
    }
    return cache_;
}

void PictureWidget::renderInto(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    if (!raster_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (model_.stretch())
            p.drawPixmap(rect(), raster_);
        else
            p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(raster_.size()) * scale_), raster_,
                         QRectF(raster_.rect()));
    }
    if (QSvgRenderer* renderer = svg()) {
        // The dial fills its box; other pictures keep their own size from the top-left corner.
        const bool fill =
            model_.stretch() || model_.scale().has_value() || model_.picture() == "dial.svg";
        if (fill) {
            renderer->render(&p, QRectF(rect()));
        } else {
            // As many copies as the model asks for, in rows of its length.
            const QSizeF size = QSizeF(renderer->defaultSize()) * scale_;
            const int perRow = std::max(1, model_.perRow());
            for (int k = 0; k < model_.repeat(); ++k)
                renderer->render(
                    &p, QRectF(QPointF((k % perRow) * size.width(), (k / perRow) * size.height()),
                               size));
        }
    }
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A box with hands is repainted whenever a hand moves: it copies its kept drawing. Other
    // pictures (the cover, the decorations) are painted only when uncovered, and keeping a
    // drawing of the page-sized cover would cost more memory than it saves time; the cover is
    // copied from the build's drawing of it where there is one for this size.
    if (lines_.empty()) {
        const qreal ratio = devicePixelRatioF();
        if (pictures_ == nullptr ||
            !pictures_->draw(p, loaded_, (QSizeF(size()) * ratio).toSize(), ratio, event->rect()))
            renderInto(p);
    } else if ((svg() != nullptr || !raster_.isNull()) && !size().isEmpty())
        p.drawPixmap(0, 0, rendered());
    p.setRenderHint(QPainter::Antialiasing);
    if (!model_.scale()) return;
    const ScaleRect s = *model_.scale();
    auto map = [&](float x, float y) {
        return QPointF((x - s.left) / (s.right - s.left) * width(),
                       (y - s.top) / (s.bottom - s.top) * height());
    };
    for (const Line* line : lines_) {
        if (!line->visible()) continue;
        QPen pen(qtColor(line->foreColor(), palette()), line->borderWidth() * scale_);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(map(line->x1(), line->y1()), map(line->x2(), line->y2()));
    }
}

}  // namespace zorvel::view
