// An answer box given something that is not text by the clipboard or a drag (an empty clipboard,
// a picture, a file's bytes) takes none of it and keeps what the child typed.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "view_app.h"

using namespace zorvel;
using test::App;

class ForeignDataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answerBoxesTakeOnlyText_data() { test::addRowsWithoutText(); }
    void answerBoxesTakeOnlyText() {
        QFETCH(QString, kind);
        const auto mime = [&kind] { return test::mimeWithoutText(kind); };
        App app;
        app.clickItem(QStringLiteral("20以内加法"));
        auto* edit = app.find<QLineEdit>(QStringLiteral("Text1(0)"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("12"));
        QCOMPARE(edit->text(), QStringLiteral("12"));

        QApplication::clipboard()->setMimeData(mime());
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("12"));

        std::unique_ptr<QMimeData> dragged(mime());
        const QPoint at = edit->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(QString::fromStdString(app.form.Text1[0].text()), QStringLiteral("12"));
    }

    // The keys that paste are shortcuts, not typed characters: they paste, and what they paste
    // passes the keyboard filter like anything typed.
    void pasteKeysPasteThroughTheFilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    }
    void pasteKeysPasteThroughTheFilter() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        App app;
        app.clickItem(QStringLiteral("20以内加法"));
        auto* edit = app.find<QLineEdit>(QStringLiteral("Text1(0)"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("2a3"));
        // As a real keyboard sends it: Ctrl+V carries the control character U+0016 as its text.
        const QString text = key == Qt::Key_V ? QString(QChar(0x16)) : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(edit, &press);
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QCOMPARE(QString::fromStdString(app.form.Text1[0].text()), QStringLiteral("123"));
    }
};

QTEST_MAIN(ForeignDataTest)
#include "foreign_data_test.moc"
