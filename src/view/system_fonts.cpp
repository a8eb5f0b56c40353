/*
 * Asks Qt's font database for families that cover Simplified Chinese and turns an empty list into
 * a notice in two languages; one such family is enough for an empty string.
 */
#include "view/system_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace zorvel::view {

QString missingChineseFontMessage() {
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) return {};
    return QStringLiteral(
        "找不到能显示中文的字体，窗口里的文字会显示成方框。"
        "请安装字体软件包 fonts-noto-cjk（sudo apt install fonts-noto-cjk），然后重新启动 "
        "Zorvel。\n"
        "No font with Chinese characters is installed, so the window's texts show as empty boxes. "
        "Install the package fonts-noto-cjk (sudo apt install fonts-noto-cjk) and start Zorvel "
        "again.");
}

}  // namespace zorvel::view
