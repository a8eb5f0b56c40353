// The games tab over the real content database and the real games folder of the build: every
// game title of tab 9 opens its own page, and the view's launcher sees only real files.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/random.h"
#include "content/games.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/sqlcipher_store.h"
#include "support/fakes.h"
#include "view/file_launcher.h"
#include "view/qt_metrics.h"

using namespace zorvel;

class GameLaunchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGameTitleOfTheRealCatalogueOpensItsPage() {
        MtRandom random{3};
        view::QtTextMetrics metrics;
        SqlCipherOpener opener = contentOpener();
        // Asks the real file system whether a file is there, and records what would be opened.
        view::FileLauncher files;
        test::LaunchRecorder launcher;
        launcher.lookup = [&files](const std::string& path) { return files.exists(path); };
        Form1 form(Ports{random, metrics, opener, &launcher, nullptr}, ZORVEL_TEST_DATA_DIR);
        installProcedures(form);
        QVERIFY(form.load().ok);
        form.TabStrip1.select(9);
        form.tabClick();

        int games = 0;
        for (int i = 1; i <= form.TreeView1.count(); ++i) {
            const TreeNode& node = *form.TreeView1.node(i);
            if (node.parent == 0 || node.text == "退出") continue;
            ++games;
            launcher.opened.clear();
            form.TreeView1.select(i);
            form.treeClick();
            const std::string page =
                std::string(ZORVEL_TEST_DATA_DIR) + "/games/" + node.text + ".html";
            QVERIFY2(launcher.opened == std::vector<std::string>{page}, node.text.c_str());
        }
        // Four families of the catalogue hold at least one title each.
        QVERIFY(games >= 5);
    }

    void onlyARegularFileExists() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string root = QFile::encodeName(dir.path()).toStdString();
        view::FileLauncher launcher;

        const std::string file = root + "/小熊分饼.html";
        QFile f(QFile::decodeName(QByteArray::fromStdString(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(launcher.exists(file));
        QVERIFY(!launcher.exists(root + "/智取礼物.html"));

        const std::string folder = root + "/folder.html";
        QVERIFY(QDir().mkdir(QFile::decodeName(QByteArray::fromStdString(folder))));
        QVERIFY(!launcher.exists(folder));

        // A folder name that is not UTF-8 is kept byte for byte.
        const std::string odd = root + "/\xff\xfe.html";
        const int fd = ::open(odd.c_str(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        const bool found = launcher.exists(odd);
        ::unlink(odd.c_str());
        QVERIFY(found);
    }

    // A symbolic link inside the games folder is followed to where it really leads: to another
    // game there it is fine, out of the folder (a system file, a page elsewhere) it is not.
    void aLinkOutOfTheFolderIsNotAGame() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString games = dir.path() + QStringLiteral("/games");
        QVERIFY(QDir().mkpath(games));
        QFile page(games + QStringLiteral("/智取礼物.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        QFile outside(dir.path() + QStringLiteral("/outside.html"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QVERIFY(QFile::link(games + QStringLiteral("/智取礼物.html"),
                            games + QStringLiteral("/a.html")));
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), games + QStringLiteral("/b.html")));
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/outside.html"),
                            games + QStringLiteral("/c.html")));
        const auto path = [&games](const char* name) {
            return QFile::encodeName(games).toStdString() + "/" + name;
        };
        view::FileLauncher launcher;
        QVERIFY(launcher.exists(path("a.html")));
        QVERIFY(!launcher.exists(path("b.html")));
        QVERIFY(!launcher.exists(path("c.html")));
    }

    // The desktop's opener answers whether anything took the file; a refusal reaches the
    // caller, a success says nothing. A stand-in xdg-open first on the PATH answers as told.
    void theOpenersRefusalIsReported_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no program for HTML") << 3 << true;
        QTest::newRow("the program failed") << 4 << true;
        QTest::newRow("opened") << 0 << false;
    }
    void theOpenersRefusalIsReported() {
        QFETCH(int, exitCode);
        QFETCH(bool, reported);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1\"\nexit %2\n")
                         .arg(bin.filePath(QStringLiteral("asked")))
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeUser);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

        view::FileLauncher launcher;
        int failures = 0;
        QVERIFY(launcher.open("/opt/zorvel/games/小熊分饼.html", [&failures] { ++failures; }));
        QTRY_VERIFY(QFile::exists(bin.filePath(QStringLiteral("asked"))));
        QTest::qWait(300);
        qputenv("PATH", path);
        QCOMPARE(failures, reported ? 1 : 0);
        QFile asked(bin.filePath(QStringLiteral("asked")));
        QVERIFY(asked.open(QIODevice::ReadOnly));
        QCOMPARE(QUrl::fromEncoded(asked.readAll().trimmed()).toLocalFile(),
                 QStringLiteral("/opt/zorvel/games/小熊分饼.html"));
    }

    // An opener that cannot even be started is refused at once, and nothing is reported later.
    void noOpenerAtAllIsRefusedAtOnce() {
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty.path()));
        view::FileLauncher launcher;
        int failures = 0;
        const bool started =
            launcher.open("/opt/zorvel/games/倍数.html", [&failures] { ++failures; });
        QTest::qWait(100);
        qputenv("PATH", path);
        QVERIFY(!started);
        QCOMPARE(failures, 0);
    }

    // The notifier's message names what it was given and leaves the window usable.
    void theNoticeIsAMessageBoxThatSaysIt() {
        view::MessageBoxNotifier notifier;
        notifier.tell("游戏打不开", gameNotOpenedText("小熊分饼"));
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("notice")) box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box != nullptr);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("游戏打不开"));
        QVERIFY(box->text().contains(QStringLiteral("《小熊分饼》")));
        QVERIFY(box->text().contains(QStringLiteral("浏览器")));
        box->close();
    }
};

QTEST_MAIN(GameLaunchTest)
#include "game_launch_test.moc"
