#pragma once

#include <QFont>

#include "form/ports.h"

namespace zorvel::view {

// The Qt font that stands for a design font. Tahoma is rarely installed on Linux; the fallbacks
// keep the Latin metrics close and give Chinese text a CJK face.
// `scale` grows it with a grown window.
QFont qtFont(const Font& font, double scale = 1.0);

// The distance from one line of a caption to the next, in pixels.
int linePitchPx(const QFont& font);

class QtTextMetrics final : public TextMetrics {
public:
    int widthTwips(std::string_view text, const Font& font) const override;
    int lineHeightTwips(const Font& font) const override;
};

}  // namespace zorvel::view
