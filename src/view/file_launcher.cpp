#include "view/file_launcher.h"

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace zorvel::view {

// Paths are the file system's bytes. A QString cannot hold a name that is not UTF-8, so the
// check uses the bytes themselves and the URL carries them percent-encoded.

FileLauncher::FileLauncher() = default;

FileLauncher::~FileLauncher() {
    // An opener still running is let go without telling anyone: the window is gone.
    for (QProcess* p : openers_.findChildren<QProcess*>())
        QObject::disconnect(p, nullptr, nullptr, nullptr);
}

bool FileLauncher::open(const std::string& path, std::function<void()> failed) {
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    const QUrl url = QUrl::fromEncoded(QByteArrayLiteral("file://") + encoded);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt starts xdg-open and forgets it, so a desktop with no program for the file would stay
    // silent. Run it ourselves and listen for its answer: it exits non-zero when nothing took
    // the file (it may also wait for the program it started; then the answer comes later).
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty() && qEnvironmentVariableIsEmpty("FLATPAK_ID")) {
        auto* process = new QProcess(&openers_);
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus status) {
                             if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart) return;
                             if (failed) failed();
                             process->deleteLater();
                         });
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(xdgOpen, {QString::fromUtf8(url.toEncoded())});
        return true;
    }
#endif
    return QDesktopServices::openUrl(url);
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

void MessageBoxNotifier::tell(const std::string& title, const std::string& text) {
    // Not modal to the program: the window and its other pages stay usable behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromStdString(title),
                                QString::fromStdString(text), QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setObjectName(QStringLiteral("notice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

}  // namespace zorvel::view
