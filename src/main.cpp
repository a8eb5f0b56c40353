// Zorvel: maths practice for primary-school children.

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/catalogue.h"
#include "app/form1.h"
#include "command_line.h"
#include "common/random.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/early_opener.h"
#include "store/program_folder.h"
#include "store/record_store.h"
#include "store/sqlcipher_store.h"
#include "version.h"
#include "view/file_launcher.h"
#include "view/fitted_window.h"
#include "view/help_window.h"
#include "view/main_window.h"
#include "view/notebook_window.h"
#include "view/qt_metrics.h"
#include "view/record_session.h"
#include "view/sprint_window.h"
#include "view/system_fonts.h"
#include "view/window_placement.h"
#include "view/worksheet_dialog.h"

namespace {

// A start that fails says why on standard error too: a run without anyone at the screen (or
// without a screen) still tells what is wrong.
// Whether someone may be at the screen to read a message box.
bool interactive() {
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

QString productName() {
    return QString::fromUtf8(zorvel::kProductName.data(),
                             static_cast<qsizetype>(zorvel::kProductName.size()));
}

int failStart(const std::string& message) {
    std::fprintf(stderr, "Zorvel: %s\n", message.c_str());
    if (interactive())
        QMessageBox::critical(nullptr, productName(), QString::fromStdString(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // --export-record, --help and --version: no window, no display needed.
    if (const std::optional<int> exitCode = zorvel::runCommandLine(argc, argv)) return *exitCode;
    // The folder comes from the executable's real path, byte for byte: a folder name that is not
    // UTF-8 must not turn into "" and send us to "/data.dll".
    const std::optional<std::string> folder = zorvel::programFolder();
    // The content database is opened (with the key derived when it was built) on a thread of its
    // own while Qt starts and the window's model is built; start-up then takes the result.
    zorvel::SqlCipherOpener sqlcipher = zorvel::contentOpener();
    std::optional<zorvel::EarlyOpener> opener;
    if (folder) opener.emplace(sqlcipher, *folder, std::string(zorvel::kCatalogueTable));

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zorvel"));
    QApplication::setApplicationName(QStringLiteral("Zorvel"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvel.Zorvel"));
    if (!folder) return failStart("找不到程序所在的文件夹，无法打开内容数据库 data.dll。");

    zorvel::MtRandom random;
    zorvel::view::QtTextMetrics metrics;
    zorvel::view::HelpWindowLauncher help(*folder);
    zorvel::view::FileLauncher launcher;
    zorvel::view::MessageBoxNotifier notifier;
    zorvel::Form1 form(zorvel::Ports{random, metrics, *opener, &launcher, &help, &notifier},
                       *folder);
    zorvel::installProcedures(form);

    // The window's widgets are made while the content database may still be opening on its
    // thread; what the content fills in is pushed into them once it is read.
    zorvel::view::MainWindow window(form);
    const zorvel::StartupResult started = form.load();
    if (!started.ok) return failStart(started.message);
    window.sync();
    // The record of the children's work: its buttons in the banner now, the file opened on a
    // thread of its own once the window shows.
    zorvel::record::SystemClock clock;
    auto recordStore =
        std::make_unique<zorvel::SqliteRecordStore>(zorvel::defaultRecordPath(), clock);
    zorvel::SqliteRecordStore* recordFile = recordStore.get();
    zorvel::view::RecordSession record(
        form, clock, std::move(recordStore), [recordFile] { return recordFile->open(); },
        &notifier);
    zorvel::view::BannerActions banner;
    banner.record = [&window, &record] { zorvel::view::openRecordWindow(&window, record); };
    banner.notebook = [&window, &record] {
        zorvel::view::openNotebookWindow(&window, record, [&window, &record](const auto& topic) {
            zorvel::view::redoOnPage(window, record, topic);
        });
    };
    // Worksheets and sprints draw from window models of their own, over the content database
    // opened again.
    zorvel::SqlCipherOpener sheetsOpener = zorvel::contentOpener();
    banner.worksheet = [&window, &form, &sheetsOpener] {
        zorvel::view::openWorksheetDialog(&window, form, sheetsOpener);
    };
    zorvel::view::addWorksheetKeys(window, banner.worksheet);
    banner.sprint = [&window, &form, &record, &sheetsOpener] {
        zorvel::view::openSprintWindow(&window, form, record, sheetsOpener);
    };
    zorvel::view::addRecordBanner(window, record, std::move(banner));

    // The size, place and maximised state the window had when it last closed.
    auto* placement = new zorvel::view::WindowPlacement(window, QStringLiteral("mainWindow"));
    placement->restore();
    zorvel::view::FittedWindow shown(window);
    shown.show();
    // The record's file and the font check wait for the first frame, which shows neither: on one
    // core they would delay it. The program goes on whatever the font check finds.
    shown.afterFirstFrame([&record, &shown] {
        record.open();
        const QString message = zorvel::view::missingChineseFontMessage();
        if (message.isEmpty()) return;
        std::fprintf(stderr, "Zorvel: %s\n", message.toLocal8Bit().constData());
        if (interactive()) QMessageBox::warning(shown.topLevel(), productName(), message);
    });
    return QApplication::exec();
}
