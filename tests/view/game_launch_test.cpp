// The games tab over the real content database and the real games folder of the build: every
// game title of tab 9 opens its own page, and the view's launcher sees only real files.

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "app/procedures.h"
#include "common/random.h"
#include "form/form1.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "view/file_launcher.h"
#include "view/qt_metrics.h"

using namespace zorvel;

namespace {

// Asks the real file system whether a file is there, and records what would be opened.
class RecordingLauncher final : public Launcher {
public:
    bool open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    bool exists(const std::string& path) const override { return real.exists(path); }
    view::FileLauncher real;
    std::vector<std::string> opened;
};

}  // namespace

class GameLaunchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGameTitleOfTheRealCatalogueOpensItsPage() {
        MtRandom random{3};
        view::QtTextMetrics metrics;
        SqlCipherOpener opener{databasePassword()};
        RecordingLauncher launcher;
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
        QVERIFY(QFile::link(games + QStringLiteral("/智取礼物.html"), games + QStringLiteral("/a.html")));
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
};

QTEST_MAIN(GameLaunchTest)
#include "game_launch_test.moc"
