#include "view/prerendered.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace zorvel::view {

QString PrerenderedPictures::relativePath(const QString& picture, QSize pixels) {
    QString stem = picture;
    if (stem.endsWith(QStringLiteral(".svg"))) stem.chop(4);
    return QStringLiteral("pictures/%1@%2x%3.rgb")
        .arg(stem)
        .arg(pixels.width())
        .arg(pixels.height());
}

bool PrerenderedPictures::draw(QPainter& painter, const QString& picture, QSize pixels,
                               qreal ratio) const {
    if (!picture.endsWith(QStringLiteral(".svg")) || pixels.isEmpty()) return false;
    const QString path = relativePath(picture, pixels);
    if (missing_.contains(path)) return false;
    QFile file(QString::fromStdString(folder_) + QLatin1Char('/') + path);
    // A file of any other length is not a drawing of this size: the SVG is drawn instead.
    const qsizetype length = rowBytes(pixels.width()) * pixels.height();
    const uchar* bytes = nullptr;
    if (file.open(QIODevice::ReadOnly) && file.size() == length) bytes = file.map(0, length);
    if (bytes == nullptr) {
        missing_.insert(path);
        return false;
    }
    {
        QImage drawing(bytes, pixels.width(), pixels.height(), rowBytes(pixels.width()),
                       QImage::Format_RGB888);
        drawing.setDevicePixelRatio(ratio);
        painter.drawImage(QPoint(0, 0), drawing);
    }
    file.unmap(const_cast<uchar*>(bytes));
    return true;
}

}  // namespace zorvel::view
