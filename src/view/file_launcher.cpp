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

// A symbolic link in the folder may lead anywhere: what counts is where the path really ends.
bool FileLauncher::exists(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path spelled(path);
    const fs::path real = fs::canonical(spelled, error);
    if (error) return false;
    const fs::path folder = fs::canonical(spelled.parent_path(), error);
    if (error || real.parent_path() != folder) return false;
    return fs::is_regular_file(real, error);
}

}  // namespace zorvel::view
