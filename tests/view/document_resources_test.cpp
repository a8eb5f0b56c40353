// Documents written to harm the browser: pictures, stylesheets and backgrounds that are devices,
// pipes, huge, or lie outside the content folder (by path or by a symbolic link); documents that
// are links out of it; documents nested so deep that laying them out would stop the window. Every
// one shows as a missing picture or as the missing-document page with its reason, at once.

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "content/documents.h"
#include "form/controls.h"
#include "view/browser_widget.h"

using namespace zorvel;

namespace {

// Each test builds a temporary program folder on disk, with good files next to pipes, links and
// oversized files, and points a browser widget at documents in it. Showing a document runs from
// the model through the widget to a full rendering, so the pictures and styles it names are really
// asked for. The tests then read the widget's text, its missing-page state and the bytes its
// resource loader returns. Where a slot has a `_data` partner, Qt Test runs it once per row, each
// time with a new folder and browser, so no row depends on another.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The picture is encoded in memory and comes out the same on each call, so a test can compare
// loaded bytes with a fresh png().
QByteArray png() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// With "<b>", "</b>" and depth 2 this gives "<b><b>x</b></b>".
QByteArray nested(const QByteArray& open, const QByteArray& close, int depth) {
    return open.repeated(depth) + "x" + close.repeated(depth);
}

// A program folder of its own: 123.htm, 123_files/ with a good picture, and a file outside.
struct Folder {
    // Removes the whole folder from disk when the Folder goes out of scope.
    QTemporaryDir dir;
    QString files;
    Folder() {
        files = dir.path() + QStringLiteral("/123_files");
        QDir().mkpath(files);
        QDir().mkpath(dir.path() + QStringLiteral("/elsewhere"));
        // A directory named like a document, so the name alone does not show that it cannot be
        // read.
        QDir().mkpath(files + QStringLiteral("/folder.htm"));
        write(dir.path() + QStringLiteral("/123.htm"), "<p>start</p>");
        write(files + QStringLiteral("/good.png"), png());
        write(dir.path() + QStringLiteral("/elsewhere/secret.png"), png());
        write(dir.path() + QStringLiteral("/elsewhere/secret.htm"), "<p>secret text</p>");
        // The link's own path lies inside the content folder and only its target is outside, so a
        // check of the path as written would let it through.
        QFile::link(dir.path() + QStringLiteral("/elsewhere/secret.png"),
                    files + QStringLiteral("/linked.png"));
        QFile::link(dir.path() + QStringLiteral("/elsewhere/secret.htm"),
                    files + QStringLiteral("/linked.htm"));
        // A link whose target stays inside: links as such are not refused.
        QFile::link(files + QStringLiteral("/good.png"), files + QStringLiteral("/inner.png"));
        ::mkfifo(QFile::encodeName(files + QStringLiteral("/pipe.png")).constData(), 0600);
        ::mkfifo(QFile::encodeName(files + QStringLiteral("/pipe.htm")).constData(), 0600);
        // Reading this device never reaches an end, so a loader that tried to read it whole would
        // not come back.
        QFile::link(QStringLiteral("/dev/zero"), files + QStringLiteral("/zero.png"));
        // One byte over the limit, the smallest size that must be refused. resize() sets the
        // length without the test having to write that much data.
        QFile big(files + QStringLiteral("/big.png"));
        if (!big.open(QIODevice::WriteOnly) || !big.resize(kMaxResourceBytes + 1))
            qFatal("cannot make the big file");
    }
};

// Members are destroyed in reverse order, so the widget goes first, while the model and the parent
// it was built with still exist. Keep it declared last.
struct Browser {
    QWidget parent;
    WebBrowser model{"WebBrowser1"};
    std::unique_ptr<view::BrowserWidget> widget;
    explicit Browser(const Folder& folder) {
        widget = std::make_unique<view::BrowserWidget>(&parent, model, nullptr, folder.dir.path());
        widget->resize(600, 400);
    }
    // Shows a document and lays it out with everything it refers to.
    void show(const QString& path, const QString& title) {
        // The order matters: navigate() changes only the model, apply() brings the widget up to
        // date with it, and grab() renders the widget. The picture from grab() is thrown away; it
        // is there to force the layout without a window on the screen.
        model.navigate(path.toStdString(), title.toStdString());
        widget->apply();
        (void)widget->grab();
    }
};

}  // namespace

class DocumentResourcesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The references are resolved against a document in 123_files, so "../elsewhere/secret.png"
    // names a picture that does exist. That row is therefore refused for where the file lies, not
    // because it is missing.
    void onlyRegularFilesInsideTheContentFolderAreShown_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a picture beside the document") << "good.png" << true;
        QTest::newRow("a link to a picture beside it") << "inner.png" << true;
        QTest::newRow("/dev/zero") << "/dev/zero" << false;
        QTest::newRow("a link to /dev/zero") << "zero.png" << false;
        QTest::newRow("a pipe") << "pipe.png" << false;
        QTest::newRow("a system picture") << "/usr/share/pixmaps/debian-logo.png" << false;
        QTest::newRow("up and out") << "../elsewhere/secret.png" << false;
        QTest::newRow("far up and out") << "../../../../../../etc/passwd" << false;
        QTest::newRow("a link out") << "linked.png" << false;
        QTest::newRow("too large") << "big.png" << false;
        QTest::newRow("the folder itself") << "." << false;
        QTest::newRow("remote") << "http://127.0.0.1:9/x.png" << false;
    }
    // The document itself must show in every row, even when all that it refers to is refused.
    void onlyRegularFilesInsideTheContentFolderAreShown() {
        QFETCH(QString, reference);
        QFETCH(bool, shown);
        Folder folder;
        Browser browser(folder);
        const QString page = folder.files + QStringLiteral("/doc.htm");
        // The same reference as a picture, a background, a stylesheet and a style's picture.
        write(page, QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                   "<body background=\"%1\"><p>text<img src=\"%1\"></p>"
                                   "<div style=\"background-image: url(%1)\">d</div>"
                                   "<table background=\"%1\"><tr><td>c</td></tr></table>"
                                   "</body></html>")
                        .arg(reference)
                        .toUtf8());
        browser.show(page, QStringLiteral("doc"));
        QVERIFY(!browser.widget->showsMissingPage());
        QVERIFY(browser.widget->toPlainText().contains(QStringLiteral("text")));

        // The absolute form of the reference: "good.png" becomes the path of good.png in
        // 123_files. Both forms must get the same answer.
        const QUrl url = QUrl::fromLocalFile(page).resolved(QUrl(reference));
        for (int type :
             {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource)}) {
            // Refused: empty, so the picture shows as missing and nobody reads the file instead.
            const QVariant loaded = browser.widget->loadResource(type, QUrl(reference));
            // toByteArray() is empty for a null answer too, so only this check tells a refusal
            // from no answer at all.
            QVERIFY(!loaded.isNull());
            QCOMPARE(!loaded.toByteArray().isEmpty(), shown);
            QCOMPARE(!browser.widget->loadResource(type, url).toByteArray().isEmpty(), shown);
        }
        if (shown) {
            // For inner.png this also shows that the link delivers the bytes of its target.
            QCOMPARE(browser.widget->loadResource(QTextDocument::ImageResource, QUrl(reference))
                         .toByteArray(),
                     png());
        }
    }

    // An empty `html` means that the test writes nothing: Folder has already made the file, or,
    // for nothing.htm, it must stay absent.
    void documentsThatCannotBeShownSayWhy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to a file outside")
            << "linked.htm" << QByteArray() << "指向程序的内容文件夹以外";
        // Opening a pipe to read normally waits for a writer, and there is none, so a browser that
        // opened it first would hang here.
        QTest::newRow("a pipe") << "pipe.htm" << QByteArray() << "不是一个普通的文件";
        QTest::newRow("missing") << "nothing.htm" << QByteArray() << "找不到《题》";
        QTest::newRow("a folder") << "folder.htm" << QByteArray() << "不是一个普通的文件";
        // Each level opens three tags, so 25 levels have 75 open at the innermost cell.
        QTest::newRow("25 tables deep")
            << "tables.htm" << nested("<table><tr><td>", "</td></tr></table>", 25) << "套得太深";
        QTest::newRow("100,000 nested b") << "b.htm" << nested("<b>", "</b>", 100000) << "套得太深";
        QTest::newRow("20,000 nested div")
            << "div.htm" << nested("<div>", "</div>", 20000) << "套得太深";
        // The three bytes of "<p>" put it just over the limit, and it has no nesting, so size is
        // the only reason to refuse it.
        QTest::newRow("too large")
            << "large.htm" << QByteArray("<p>") + QByteArray(kMaxDocumentBytes, 'a') << "太大了";
    }
    void documentsThatCannotBeShownSayWhy() {
        QFETCH(QString, file);
        QFETCH(QByteArray, html);
        QFETCH(QString, reason);
        Folder folder;
        // Writing regardless would create nothing.htm and would wait on the pipe for a reader.
        if (!html.isEmpty()) write(folder.files + QLatin1Char('/') + file, html);
        Browser browser(folder);
        browser.show(folder.files + QLatin1Char('/') + file, QStringLiteral("题"));
        QVERIFY(browser.widget->showsMissingPage());
        const QString text = browser.widget->toPlainText();
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("secret text")));
        // The next good document shows as usual.
        write(folder.files + QStringLiteral("/ok.htm"), "<table><tr><td>fine</td></tr></table>");
        // The same widget is used again, so the refusal must leave nothing behind; the single
        // table shows that tables are refused for their depth only.
        browser.show(folder.files + QStringLiteral("/ok.htm"), QStringLiteral("ok"));
        QVERIFY(!browser.widget->showsMissingPage());
        QVERIFY(browser.widget->toPlainText().contains(QStringLiteral("fine")));
    }

    // Both names lead to the same existing file, first directly and then by way of the content
    // folder.
    void aDocumentOutsideTheFoldersIsRefusedHoweverItIsNamed() {
        Folder folder;
        Browser browser(folder);
        browser.show(folder.dir.path() + QStringLiteral("/elsewhere/secret.htm"),
                     QStringLiteral("secret"));
        QVERIFY(browser.widget->showsMissingPage());
        // This path begins with the content folder's own path, so comparing beginnings without
        // resolving ".." would accept it.
        browser.show(folder.files + QStringLiteral("/../elsewhere/secret.htm"),
                     QStringLiteral("secret"));
        QVERIFY(browser.widget->showsMissingPage());
        QVERIFY(!browser.widget->toPlainText().contains(QStringLiteral("secret text")));
        // The start document beside the folder is one of ours.
        browser.show(folder.dir.path() + QStringLiteral("/123.htm"), QString());
        // 123.htm and elsewhere/ share a parent folder, so accepting the one must not mean
        // accepting all that lies in that parent.
        QVERIFY(!browser.widget->showsMissingPage());
        QVERIFY(browser.widget->toPlainText().contains(QStringLiteral("start")));
    }
};

QTEST_MAIN(DocumentResourcesTest)
#include "document_resources_test.moc"
