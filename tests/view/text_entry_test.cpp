// Every character that enters an answer box passes the keyboard filter, by whatever road it
// comes: a key, an input method, a paste, a drop. Digits, ':', '-' and '.' pass, a space becomes
// ':', their full-width forms become them, and anything else is simply not typed: what was typed
// before stays. The model always holds what the box shows.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// Each Box owns its own App, so no text or focus carries over from one data row to the next. The
// edit pointer is only borrowed from that App's window and must not be used after the Box is gone.
struct Box {
    App app;
    QLineEdit* edit = nullptr;

    // The first answer box of a fresh whole-number set, holding `text` with the caret at `caret`.
    Box(const QString& text, int caret) {
        app.clickItem(QStringLiteral("20以内加法"));
        edit = app.find<QLineEdit>(QStringLiteral("Text1(0)"));
        // The text goes in through the model, and sync() carries it to the widget. The caret comes
        // last, because setting the text of a QLineEdit moves its caret to the end.
        app.form.Text1[0].setText(text.toStdString());
        app.window->sync();
        edit->setFocus();
        edit->setCursorPosition(caret);
    }
    // Read from the form and not from the widget, so that a test can tell when the two have
    // drifted apart.
    QString model() const { return QString::fromStdString(app.form.Text1[0].text()); }
};

}  // namespace

class TextEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anInputMethodsCommit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        // A Chinese input method types full-width digits, colon, point and minus: taken as ASCII.
        QTest::newRow("full-width digits") << "12" << 2 << QStringLiteral("１２") << "1212" << 4;
        QTest::newRow("full-width time") << "" << 0 << QStringLiteral("１０：３５") << "10:35" << 5;
        QTest::newRow("full-width decimal") << "" << 0 << QStringLiteral("－５．７") << "-5.7" << 4;
        // The 3 passes, the space becomes a colon, the 4 passes and the x is dropped: "3:4" joins
        // "12", and the caret moves from 2 to 5.
        QTest::newRow("mixed") << "12" << 2 << QStringLiteral("3 4x") << "123:4" << 5;
        // The Chinese full stop is not the full-width point, so it is dropped. Only the 5 goes in,
        // between 2 and 3, and the caret moves on by one.
        QTest::newRow("in the middle") << "123" << 2 << QStringLiteral("。5") << "1253" << 3;
        // This character takes two UTF-16 code units. Both must go, and the caret must not count
        // them.
        QTest::newRow("outside the basic plane") << "7" << 1 << QStringLiteral("😀") << "7" << 1;
    }
    void anInputMethodsCommit() {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, commit);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        Box box(before, caret);
        // The composition shows in the box but is not text yet.
        QInputMethodEvent composing(QStringLiteral("ｓｈｉ"), {});
        QApplication::sendEvent(box.edit, &composing);
        QCOMPARE(box.edit->text(), before);
        QCOMPARE(box.model(), before);

        // The commit is a second event with an empty composition, which ends the one above and
        // inserts its string at the caret.
        QInputMethodEvent committed;
        committed.setCommitString(commit);
        QApplication::sendEvent(box.edit, &committed);
        QCOMPARE(box.edit->text(), after);
        QCOMPARE(box.edit->cursorPosition(), caretAfter);
        QCOMPARE(box.model(), after);
    }

    // Keys as a child presses them: a letter or Enter never eats what was typed before.
    void keysThatTypeNothingKeepTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("a letter after a decimal") << QStringLiteral("-5.7a") << "-5.7";
        QTest::newRow("letters between digits") << QStringLiteral("1x2yz3") << "123";
        QTest::newRow("a space is a colon") << QStringLiteral("10 35") << "10:35";
        QTest::newRow("punctuation") << QStringLiteral("4,5+/") << "45";
    }
    void keysThatTypeNothingKeepTheText() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Box box(QString(), 0);
        // One key event is sent per character, so each refused character meets the text that the
        // ones before it left behind.
        QTest::keyClicks(box.edit, typed);
        QCOMPARE(box.edit->text(), after);
        QCOMPARE(box.model(), after);
        // A refused key must not move the caret either: after "1x2yz3" it stands at 3, not at 6.
        QCOMPARE(box.edit->cursorPosition(), static_cast<int>(after.size()));
    }

    // A single key event may carry a text of several code units. Each row starts from "12" with
    // the caret at its end, so "7😀8" must leave "1278": the pair is dropped whole and its
    // neighbours stay.
    void aKeyWithSeveralCodeUnits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("surrogate pair") << QStringLiteral("😀") << "12";
        QTest::newRow("pair between digits") << QStringLiteral("7😀8") << "1278";
        QTest::newRow("letter and pair") << QStringLiteral("a😀") << "12";
        QTest::newRow("full-width digit") << QStringLiteral("３") << "123";
    }
    void aKeyWithSeveralCodeUnits() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Box box(QStringLiteral("12"), 2);
        // Built by hand with key code 0, so that the whole string arrives in one event and only
        // its text says what was typed.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(box.edit, &key);
        QCOMPARE(box.edit->text(), after);
        QCOMPARE(box.model(), after);
    }

    void aPasteFromTheContextMenu_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        // 3 and 4 pass, the a is dropped, the space becomes a colon and the 5 passes, which makes
        // "34:5".
        QTest::newRow("empty box") << "" << 0 << "3a4 5"
                                   << "34:5" << 4;
        QTest::newRow("caret in the middle") << "12" << 1 << "a"
                                             << "12" << 1;
        QTest::newRow("allowed text") << "12" << 2 << "3.5-:"
                                      << "123.5-:" << 7;
        // A caret of -1 stands for a selection. With "234" selected in "1234", the filtered "9"
        // replaces it and leaves "19".
        QTest::newRow("over a selection") << "1234" << -1 << "9x"
                                          << "19" << 2;
        QTest::newRow("full-width") << "" << 0 << QStringLiteral("１２：０５") << "12:05" << 5;
    }
    void aPasteFromTheContextMenu() {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, clip);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        // The -1 of the selection row is no caret position, so it is raised to 0 here and the
        // selection is made afterwards.
        Box box(before, std::max(caret, 0));
        if (caret < 0) box.edit->setSelection(1, 3);  // "234" goes, as any paste replaces it
        QApplication::clipboard()->setText(clip);
        // If the platform's clipboard did not take the text, the test stops here and not at a
        // puzzling result further down.
        QCOMPARE(QApplication::clipboard()->text(), clip);
        // The caller owns the menu that this call creates. Its actions belong to it, so the menu
        // has to live until the paste has been triggered.
        std::unique_ptr<QMenu> menu(box.edit->createStandardContextMenu());
        QAction* paste = nullptr;
        // The entry's text has an & for its mnemonic and may end in a shortcut, hence the removal
        // and the comparison of the start only. The match needs Qt's own English texts.
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Paste"))) paste = a;
        QVERIFY(paste != nullptr && paste->isEnabled());
        paste->trigger();
        QCOMPARE(box.edit->text(), after);
        QCOMPARE(box.edit->cursorPosition(), caretAfter);
        QCOMPARE(box.model(), after);
    }

    void aDrop() {
        Box box(QString(), 0);
        // The events only point to this data and do not own it, so it must outlive both and is
        // deleted at the end.
        auto* data = new QMimeData;
        data->setText(QStringLiteral("9x8 "));
        const QPoint at = box.edit->rect().center();
        // A drop is preceded by a drag entering the widget, and the test keeps to that order. Of
        // "9x8 " the x is dropped and the space becomes a colon: "98:".
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.edit, &drop);
        QCOMPARE(box.edit->text(), QStringLiteral("98:"));
        QCOMPARE(box.model(), QStringLiteral("98:"));
        delete data;
    }
};

QTEST_MAIN(TextEntryTest)
#include "text_entry_test.moc"
