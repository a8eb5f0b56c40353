/*
 * Copies a picture's raw RGB rows from a file to a painter, one band at a time. A path that cannot
 * be used goes into a set that even the const draw fills, and later calls for it return before the
 * disk is touched. A false answer leaves the drawing to the caller.
 */
#include "view/prerendered.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorvel::view {

QString PrerenderedPictures::relativePath(const QString& picture, QSize pixels) {
    QString stem = picture;
    if (stem.endsWith(QStringLiteral(".svg"))) stem.chop(4);
    return QStringLiteral("pictures/%1@%2x%3.rgb")
        .arg(stem)
        .arg(pixels.width())
        .arg(pixels.height());
}

bool PrerenderedPictures::draw(QPainter& painter, const QString& picture, QSize pixels, qreal ratio,
                               const QRect& exposed) const {
    if (!picture.endsWith(QStringLiteral(".svg")) || pixels.isEmpty()) return false;
    const QString path = relativePath(picture, pixels);
    if (missing_.contains(path)) return false;
    QFile file(QString::fromStdString(folder_) + QLatin1Char('/') + path);
    // A file of any other length is not a drawing of this size: the SVG is drawn instead.
    const qsizetype row = rowBytes(pixels.width());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        file.size() != row * pixels.height()) {
        missing_.insert(path);
        return false;
    }
    int first = 0;
    int end = pixels.height();
    if (!exposed.isEmpty()) {
        // QRect::bottom is the last row inside, hence the added one. At ratio 1.5 a top of 3 and a
        // bottom of 6 give floor(4.5) = 4 and ceil(10.5) = 11, so rows 4 to 10 are read.
        first = std::clamp(static_cast<int>(std::floor(exposed.top() * ratio)), 0, end);
        end = std::clamp(static_cast<int>(std::ceil((exposed.bottom() + 1) * ratio)), first, end);
    }
    if (first == end) return true;
    // QImage's rows are padded to four bytes like the file's: a band is read straight into it.
    const int bandRows = static_cast<int>(std::max<qsizetype>(1, kBandBytes / row));
    QImage band(pixels.width(), std::min(bandRows, end - first), QImage::Format_RGB888);
    if (band.isNull() || band.bytesPerLine() != row || !file.seek(first * row)) return false;
    for (int y = first; y < end; y += band.height()) {
        const int rows = std::min(band.height(), end - y);
        if (file.read(reinterpret_cast<char*>(band.bits()), rows * row) != rows * row) {
            missing_.insert(path);
            return false;
        }
        painter.drawImage(QRectF(0, y / ratio, pixels.width() / ratio, rows / ratio), band,
                          QRectF(0, 0, pixels.width(), rows));
    }
    return true;
}

}  // namespace zorvel::view
