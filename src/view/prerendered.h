#pragma once
// Pictures drawn at build time at the size the window shows them, read from the program folder.
// The cover fills most of the first frame, and drawing it from its SVG took longer than the rest
// of that frame together; its build-time drawing is only copied. A picture without a drawing at
// the asked size (another screen scale, a changed design) is drawn from its SVG as before.
//
// A drawing is the file pictures/<name without .svg>@<width>x<height>.rgb: the image's rows as
// 8-bit red, green, blue, each row padded to a multiple of four bytes, nothing else. It is read a
// band of rows at a time, only the rows a paint needs, and never mapped: the window holds no
// memory for it, not even while it copies it.

#include <QRect>
#include <QSize>
#include <QString>
#include <set>
#include <string>
#include <utility>

class QPainter;

namespace zorvel::view {

class PrerenderedPictures {
public:
    explicit PrerenderedPictures(std::string programFolder) : folder_(std::move(programFolder)) {}

    // Copies the drawing of `picture` (an SVG name such as "cover.svg") made at `pixels` device
    // pixels to the painter's origin, at `ratio` device pixels a point; false when there is no
    // such drawing (nothing is painted then) or it could not be read whole. Only the rows that
    // meet `exposed` (in points from the origin; an empty rectangle for all) are read.
    bool draw(QPainter& painter, const QString& picture, QSize pixels, qreal ratio,
              const QRect& exposed = QRect()) const;

    // Where the drawing of `picture` at `pixels` is kept, relative to the program folder.
    static QString relativePath(const QString& picture, QSize pixels);
    // The bytes of one row in a drawing `width` pixels wide.
    static qsizetype rowBytes(int width) { return (static_cast<qsizetype>(width) * 3 + 3) / 4 * 4; }
    // About how much is read and copied at a time.
    static constexpr qsizetype kBandBytes = 64 * 1024;

private:
    std::string folder_;
    // Drawings looked for and not found (or not of their size), so each is looked for once.
    mutable std::set<QString> missing_;
};

}  // namespace zorvel::view
