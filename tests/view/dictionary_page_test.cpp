// Tab 8 as a user meets it: the whole dictionary at once, a title brings its entry to the top of
// the box, and what is typed into the box passes the keyboard filter and lasts until the next
// choice.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "content/dictionary.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

QString shown(std::string_view modelText) {
    QString text = QString::fromUtf8(modelText.data(), qsizetype(modelText.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QPlainTextEdit* dictionaryBox(const App& app) {
    return app.find<QPlainTextEdit>(QStringLiteral("Text12(1)"));
}

}  // namespace

class DictionaryPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tab8ShowsTheWholeTextFromTheTop() {
        App app;
        app.clickTab(7);
        QPlainTextEdit* box = dictionaryBox(app);
        QVERIFY(box->isVisible());
        QVERIFY(!app.find(QStringLiteral("Text12(0)"))->isVisible());
        QVERIFY(!app.find(QStringLiteral("Picture14"))->isVisible());
        QCOMPARE(box->toPlainText(), shown(dictionaryText()));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        // The text is meant to be read: a face that has the Chinese characters.
        QVERIFY(box->font().families().first().contains(QStringLiteral("CJK")));
    }

    void aTitleBringsItsEntryToTheTopAgainAndAgain() {
        App app;
        app.clickTab(7);
        QPlainTextEdit* box = dictionaryBox(app);
        app.clickItem(QStringLiteral("22、比"));
        QVERIFY(box->toPlainText().startsWith(QStringLiteral("22、什么叫比：")));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QCOMPARE(box->textCursor().position(), 0);
        // Scrolled down, the same title again shows its entry at the top.
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        app.clickItem(QStringLiteral("22、比"));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        app.clickItem(QStringLiteral("显示全部内容"));
        QCOMPARE(box->toPlainText(), shown(dictionaryText()));
    }

    void typingPassesTheFilterAndTheNextChoiceRestoresTheText() {
        App app;
        app.clickTab(7);
        app.clickItem(QStringLiteral("1、加法交换律"));
        QPlainTextEdit* box = dictionaryBox(app);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_End);    // the end of the first line, after "和不变。"
        QTest::keyClick(box, Qt::Key_A);      // a letter is not typed, and deletes nothing
        QTest::keyClick(box, Qt::Key_7);      // a digit goes in
        QTest::keyClick(box, Qt::Key_Space);  // a space becomes ":"
        const std::string firstLine = "1、加法交换律：两数相加交换加数的位置，和不变。7:\r\n";
        QVERIFY(app.form.Text12[1].text().starts_with(firstLine));
        // Only the copy changed; the rest keeps its CR LF line ends.
        QCOMPARE(app.form.Text12[1].text().size(), dictionaryText().size() + 2);
        QVERIFY(app.form.Text12[0].text() == dictionaryText());

        // A paste passes the filter too: letters are left out, digits go in.
        QApplication::clipboard()->setText(QStringLiteral("ab12"));
        box->paste();
        QVERIFY(app.form.Text12[1].text().starts_with(
            "1、加法交换律：两数相加交换加数的位置，和不变。7:12\r\n"));

        app.clickItem(QStringLiteral("1、加法交换律"));
        QCOMPARE(box->toPlainText(), shown(dictionaryText()));
        QVERIFY(app.form.Text12[1].text() == dictionaryText());
    }

    // What the clipboard or a drag brings need not be text: an empty clipboard, a picture, a
    // file's bytes. The box takes none of it and keeps its text.
    void pastesAndDropsWithoutTextChangeNothing_data() { test::addRowsWithoutText(); }
    void pastesAndDropsWithoutTextChangeNothing() {
        QFETCH(QString, kind);
        const auto mime = [&kind] { return test::mimeWithoutText(kind); };
        App app;
        app.clickTab(7);
        QPlainTextEdit* box = dictionaryBox(app);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_End);
        const QString before = box->toPlainText();

        QApplication::clipboard()->setMimeData(mime());
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        box->paste();
        QCOMPARE(box->toPlainText(), before);

        std::unique_ptr<QMimeData> dragged(mime());
        const QPointF at = box->cursorRect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &drop);
        QCOMPARE(box->toPlainText(), before);
        QVERIFY(app.form.Text12[1].text() == dictionaryText());
    }
};

QTEST_MAIN(DictionaryPageTest)
#include "dictionary_page_test.moc"
