// The browser page of tabs 10 to 13 as a reader uses it: the tab's first document, a story chosen
// in the tree, a puzzle's link to its answer and back, links that lead away (not followed), a
// missing document (our page), and printing to PDF.

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "content/documents.h"
#include "view/browser_widget.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

const QString kFolder = QStringLiteral(ZORVEL_TEST_DATA_DIR);

QString documentFile(const QString& title) {
    return kFolder + QStringLiteral("/123_files/") + title + QStringLiteral(".htm");
}

// Clicks the link whose text is `text`, where the reader sees it.
void clickLink(QTextBrowser* browser, const QString& text) {
    const QTextCursor found = browser->document()->find(text);
    if (found.isNull()) qFatal("no link %s", qPrintable(text));
    QTextCursor inside(browser->document());
    inside.setPosition(found.selectionStart() + 1);
    browser->ensureCursorVisible();
    browser->setTextCursor(inside);
    browser->ensureCursorVisible();
    const QPoint at = browser->cursorRect(inside).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class BrowserPageTest : public QObject {
    Q_OBJECT

private:
    static view::BrowserWidget* browser(const App& app) {
        return app.find<view::BrowserWidget>(QStringLiteral("WebBrowser1"));
    }
    static QString shownFile(const App& app) { return browser(app)->source().toLocalFile(); }

private Q_SLOTS:
    void tab12OpensOnItsFirstPaper() {
        const QString first = documentFile(QStringLiteral("一年纪数学上册期中考试卷"));
        if (!QFileInfo::exists(first)) QSKIP("the first exam paper is not built yet");
        App app;
        app.clickTab(11);
        QVERIFY(app.find(QStringLiteral("Frame1(10)"))->isVisible());
        QVERIFY(!browser(app)->showsMissingPage());
        QCOMPARE(shownFile(app), first);
        // The tree keeps the paper's old title; the paper's own heading says 年级.
        QVERIFY(browser(app)->toPlainText().contains(QStringLiteral("一年级数学上册期中考试卷")));
    }

    void choosingAStoryShowsItsText() {
        App app;
        app.clickTab(10);
        QCOMPARE(shownFile(app), documentFile(QStringLiteral("华罗庚自学成才")));
        app.clickItem(QStringLiteral("张衡和地动仪"));
        QVERIFY(!browser(app)->showsMissingPage());
        const QString text = browser(app)->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("候风地动仪")), qPrintable(text.left(200)));
        QVERIFY(browser(app)->isVisible());
        // The story with a trailing space in its title opens too.
        app.clickItem(QStringLiteral("因为矮小所以高大 "));
        QVERIFY(!browser(app)->showsMissingPage());
        QCOMPARE(shownFile(app), documentFile(QStringLiteral("因为矮小所以高大 ")));
    }

    void aPuzzleLinksToItsAnswerAndBackButNotAway() {
        App app;
        app.clickTab(9);
        app.clickItem(QStringLiteral("捉迷藏智力题"));
        QCOMPARE(shownFile(app), documentFile(QStringLiteral("捉迷藏智力题")));
        clickLink(browser(app), QStringLiteral("点这里看答案"));
        QCOMPARE(shownFile(app), documentFile(QStringLiteral("捉迷藏智力题答案")));
        QCOMPARE(app.form.WebBrowser1.location(),
                 documentFile(QStringLiteral("捉迷藏智力题答案")).toStdString());
        clickLink(browser(app), QStringLiteral("回到题目"));
        QCOMPARE(shownFile(app), documentFile(QStringLiteral("捉迷藏智力题")));

        // Links that lead out of the content folder are not followed.
        for (const char* away : {"https://example.org/", "../data.dll", "../../../../etc/passwd",
                                 "../games/小熊分饼.html", "file:///etc/hostname"}) {
            Q_EMIT browser(app)->anchorClicked(QUrl(QString::fromUtf8(away)));
            QCOMPARE(shownFile(app), documentFile(QStringLiteral("捉迷藏智力题")));
        }
        clickLink(browser(app), QStringLiteral("回到首页"));
        QCOMPARE(shownFile(app), QString(kFolder + QStringLiteral("/123.htm")));
    }

    void aMissingDocumentShowsOurPage() {
        App app;
        app.clickTab(10);
        const QString story = shownFile(app);
        app.form.WebBrowser1.navigate(kFolder.toStdString() + "/123_files/没有这一篇.htm",
                                      "没有这一篇");
        app.window->sync();
        QVERIFY(browser(app)->showsMissingPage());
        QVERIFY(browser(app)->toPlainText().contains(QStringLiteral("找不到《没有这一篇》")));
        QVERIFY(!browser(app)->toPlainText().contains(kFolder));

        // A folder where a document should be cannot be read either; this one also lies outside
        // the content folder, which is said first.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("目录.htm")));
        app.form.WebBrowser1.navigate(
            QString(dir.path() + QStringLiteral("/目录.htm")).toStdString());
        app.window->sync();
        QVERIFY(browser(app)->showsMissingPage());
        QVERIFY(browser(app)->toPlainText().contains(
            QStringLiteral("《目录》指向程序的内容文件夹以外")));

        // A title that cannot be a file name opens nothing.
        openDocument(app.form.WebBrowser1, app.form.programFolder(), "../data");
        app.window->sync();
        QVERIFY(browser(app)->toPlainText().contains(QStringLiteral("找不到《../data》")));

        // The story shown before comes back whole.
        app.form.WebBrowser1.navigate(story.toStdString());
        app.window->sync();
        QVERIFY(!browser(app)->showsMissingPage());
        QVERIFY(browser(app)->toPlainText().contains(QStringLiteral("华罗庚")));
    }

    void theShownDocumentPrintsToPdf() {
        App app;
        app.clickTab(10);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("story.pdf"));
        QVERIFY(browser(app)->writePdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        QVERIFY(file.size() > 1000);
    }

    void ctrlPOpensThePrintDialog() {
        App app;
        app.clickTab(10);
        app.clickItem(QStringLiteral("刘徽割圆"));
        bool dialogShown = false;
        // Fires inside the dialog's own event loop; dies with the test if no dialog comes.
        QTimer watcher;
        watcher.setSingleShot(true);
        QObject::connect(&watcher, &QTimer::timeout, [&dialogShown] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                dialogShown = true;
                dialog->reject();
            }
        });
        watcher.start(0);
        app.window->tree()->setFocus();
        QTest::keyClick(app.window->tree(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(dialogShown);
    }
};

QTEST_MAIN(BrowserPageTest)
#include "browser_page_test.moc"
