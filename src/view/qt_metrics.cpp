/*
 * Turns design fonts into Qt fonts and measures text with them, in pixels for the widgets and in
 * twips for the model.
 */
#include "view/qt_metrics.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "app/form1.h"

namespace zorvel::view {

QFont qtFont(const Font& font, double scale) {
    QFont f;
    f.setFamilies({QString::fromStdString(font.name), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(font.size * scale);
    f.setBold(font.bold);
    return f;
}

int linePitchPx(const QFont& font) {
    return QFontMetrics(font).lineSpacing();
}

// Measured at qtFont's default scale of 1, so the model's heights do not change as the window
// grows.
int QtTextMetrics::lineHeightTwips(const Font& font) const {
    return linePitchPx(qtFont(font)) * Form1::kTwipsPerPixel;
}

int QtTextMetrics::widthTwips(std::string_view text, const Font& font) const {
    // Empty text gets no side room either: its width is zero, not two pixels.
    if (text.empty()) return 0;
    const QFontMetrics fm(qtFont(font));
    const int px =
        fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // One pixel on each side, as a label draws its text with a little room.
    return (px + 2) * Form1::kTwipsPerPixel;
}

}  // namespace zorvel::view
