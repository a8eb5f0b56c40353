#include "view/file_launcher.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace zorvel::view {

// Paths are the file system's bytes. A QString cannot hold a name that is not UTF-8, so the
// check uses the bytes themselves and the URL carries them percent-encoded.

bool FileLauncher::open(const std::string& path) {
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArrayLiteral("file://") + encoded));
}

bool FileLauncher::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace zorvel::view
