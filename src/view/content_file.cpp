#include "view/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace zorvel::view {

std::variant<QString, DocumentProblem> containedFile(const QString& path,
                                                     const QStringList& folders) {
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty()) return DocumentProblem::Missing;
    bool inside = false;
    for (const QString& folder : folders) {
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        if (realFolder.isEmpty()) continue;
        // A folder lets in what lies under it; a file names itself (the start document).
        if (real == realFolder || real.startsWith(realFolder + QLatin1Char('/'))) inside = true;
    }
    if (!inside) return DocumentProblem::Outside;
    if (!QFileInfo(real).isFile()) return DocumentProblem::NotAFile;
    return real;
}

std::variant<QByteArray, DocumentProblem> readContainedFile(const QString& path,
                                                            const QStringList& folders,
                                                            qint64 limit) {
    const auto contained = containedFile(path, folders);
    if (const auto* problem = std::get_if<DocumentProblem>(&contained)) return *problem;
    // The file may have been swapped since it was checked: open without blocking and check the
    // opened file itself again.
    const int fd = ::open(QFile::encodeName(std::get<QString>(contained)).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return DocumentProblem::Missing;
    struct stat st {};
    std::variant<QByteArray, DocumentProblem> out = DocumentProblem::NotAFile;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (st.st_size > limit) {
            out = DocumentProblem::TooLarge;
        } else {
            QByteArray bytes;
            bytes.resize(static_cast<qsizetype>(st.st_size));
            qsizetype got = 0;
            ssize_t n = 0;
            while (got < bytes.size() && (n = ::read(fd, bytes.data() + got,
                                                     static_cast<size_t>(bytes.size() - got))) > 0)
                got += n;
            // A file that shrank while it was read is read as it now is.
            bytes.truncate(got);
            if (n < 0)
                out = DocumentProblem::Missing;
            else
                out = std::move(bytes);
        }
    }
    ::close(fd);
    return out;
}

}  // namespace zorvel::view
