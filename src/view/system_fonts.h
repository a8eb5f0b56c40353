#pragma once
// Whether the system can show the window's texts at all: every caption is Chinese, and without a
// font that has Chinese glyphs each one is a row of empty boxes with nothing to say why.

#include <QString>

namespace zorvel::view {

// What to tell the user when no installed font covers Simplified Chinese (in Chinese and in
// English, since the Chinese may not show), naming the package to install; empty when one does.
QString missingChineseFontMessage();

}  // namespace zorvel::view
