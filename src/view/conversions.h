#pragma once
// How the model's values become Qt's: twips to pixels, UTF-8 texts, colours.

#include <QColor>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "app/form1.h"
#include "form/controls.h"

namespace zorvel::view {

// The design's twips at 96 dpi; Qt scales further on high-DPI screens.
inline int px(int twips) {
    constexpr int k = Form1::kTwipsPerPixel;
    // Halves away from zero on both sides: a frame set a little beyond its window's left edge
    // (-45 twips) lies 3 pixels out, not 2, and so stays in step with its grown place.
    return twips < 0 ? -((k / 2 - twips) / k) : (twips + k / 2) / k;
}

// The same at `scale` times the design's size, rounded once: a grown window's controls stay
// within a pixel of the design's positions times the factor.
inline int px(int twips, double scale) {
    if (scale == 1.0) return px(twips);
    return static_cast<int>(twips * scale / Form1::kTwipsPerPixel + (twips < 0 ? -0.5 : 0.5));
}

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A model colour on a widget with this palette; the button face is the style's own.
inline QColor qtColor(Color c, const QPalette& palette) {
    if (c == kButtonFace) return palette.color(QPalette::Button);
    return QColor::fromRgb(static_cast<QRgb>(c) | 0xFF000000u);
}

}  // namespace zorvel::view
