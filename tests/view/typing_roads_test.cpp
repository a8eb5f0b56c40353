// Text reaches a box by four roads: a key, an input method's commit, a paste, a drop. On each it
// meets the keyboard filter once, in the box itself: a filter that counts its calls sees every
// road exactly once, and the box's own keys (Backspace, Delete) not at all.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

#include "view/answer_box.h"
#include "view/page_widgets.h"

using namespace zorvel;
using view::AnswerBox;
using view::TextPanel;

namespace {

// Both kinds of box in a window of their own, behind a filter that lets digits in, refuses
// everything else and counts how often it is asked.
struct Boxes {
    TextBox lineModel{"line"};
    TextBox panelModel{"panel"};
    // Goes up once for each call, not for each character, so a paste of three characters should
    // add one. start() sets it back to 0, and from then on it holds the calls of the road under
    // test.
    int calls = 0;
    QWidget window;  // after the models: the boxes go first
    // Both boxes are children of the window, which deletes them; these pointers only give access.
    AnswerBox* line = nullptr;
    TextPanel* panel = nullptr;

    Boxes() {
        // The answer is `head` with the digits of `typed` added: head "12" and typed "3a4" give
        // "1234", while typed "a" gives "12" back unchanged. The lambda holds `this`, so it must
        // not outlive this struct.
        auto digitsOnly = [this](std::string head, std::u32string_view typed) {
            ++calls;
            // Only ASCII digits pass, so each fits in one char of the string.
            for (char32_t c : typed)
                if (c >= U'0' && c <= U'9') head.push_back(static_cast<char>(c));
            return head;
        };
        panelModel.setMultiLine(true);
        line = new AnswerBox(&window, lineModel, digitsOnly);
        panel = new TextPanel(&window, panelModel, digitsOnly);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(panel);
        window.show();
        // The drop positions are worked out from the boxes' laid-out sizes, so the window must be
        // up first. qFatal ends the whole run, not just the current row.
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not exposed");
    }

    // Any kind but "line" means the panel, here and in the helpers below. The cast gives both arms
    // of the conditional one type.
    QWidget* box(const QString& kind) const {
        return kind == QStringLiteral("line") ? static_cast<QWidget*>(line) : panel;
    }
    // Puts `text` in the box, the caret at its end, and forgets the calls that took.
    void start(const QString& kind, const QString& text) {
        if (kind == QStringLiteral("line")) {
            lineModel.setText(text.toStdString());
            line->apply();
            // Comes after apply(), because a line edit limits the caret to the text it holds at
            // that moment.
            line->setCursorPosition(static_cast<int>(text.size()));
        } else {
            panelModel.setText(text.toStdString());
            panel->apply();
            panel->moveCursor(QTextCursor::End);
        }
        box(kind)->setFocus();
        calls = 0;
    }
    // What the widget displays. The tests compare it and model() with the same expected text, so a
    // change that reaches only one of the two fails.
    QString shown(const QString& kind) const {
        return kind == QStringLiteral("line") ? line->text() : panel->toPlainText();
    }
    QString model(const QString& kind) const {
        return QString::fromStdString(kind == QStringLiteral("line") ? lineModel.text()
                                                                     : panelModel.text());
    }
    // Leaves the caret at the selection's end: from 1, length 2 on "1234" selects "23" with the
    // caret at 3. Length 0 selects nothing and just moves the caret to `from`.
    void select(const QString& kind, int from, int length) {
        if (kind == QStringLiteral("line")) {
            line->setSelection(from, length);
        } else {
            QTextCursor cursor = panel->textCursor();
            // The first call moves anchor and caret together; the second keeps the anchor and
            // moves the caret alone.
            cursor.setPosition(from);
            cursor.setPosition(from + length, QTextCursor::KeepAnchor);
            // textCursor() hands out a copy, so the selection takes effect only once it is set
            // back.
            panel->setTextCursor(cursor);
        }
    }
    QString selected(const QString& kind) const {
        return kind == QStringLiteral("line") ? line->selectedText()
                                              : panel->textCursor().selectedText();
    }

    void drop(const QString& kind, const QString& text) {
        QMimeData data;
        data.setText(text);
        // Into the line at its end; the panel takes drops on its viewport, at the caret.
        QWidget* target =
            kind == QStringLiteral("line") ? static_cast<QWidget*>(line) : panel->viewport();
        // For the line, a point just inside the right edge, past a short text; for the panel, the
        // caret's rectangle, which is already in viewport coordinates. The panel's text therefore
        // lands wherever start() or select() left the caret.
        const QPoint at = kind == QStringLiteral("line")
                              ? QPoint(line->width() - 4, line->height() / 2)
                              : panel->cursorRect().center();
        // Enter, move, drop is the order of a real drag, and the enter is where a widget accepts
        // it. sendEvent returns only after the event is handled, so the data and the events can
        // live on the stack.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
    }
};

// Adds two rows, such as "line: a drop" and "panel: a drop". The kind fills the first column, so a
// table must declare "kind" first and the rest in the order and types passed here. The columns are
// not forwarded, because both passes of the loop read them.
void addBothKinds(const char* row, auto&&... columns) {
    for (const char* kind : {"line", "panel"})
        ((QTest::addRow("%s: %s", kind, row) << QString::fromLatin1(kind)) << ... << columns);
}

}  // namespace

// Each test runs once for every row of the `_data` function named after it, and builds fresh Boxes
// each time, so no text, selection or count carries over between rows.
class TypingRoadsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRoadMeetsTheFilterOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("calls");
        // The box holds "12" before each road; the clipboard, a commit or a drop bring "3a4".
        addBothKinds("a digit key", QStringLiteral("key 5"), QStringLiteral("125"), 1);
        // A refusal is the filter's own answer, so it costs one call too.
        addBothKinds("a refused key", QStringLiteral("key a"), QStringLiteral("12"), 1);
        addBothKinds("a key of two characters", QStringLiteral("key 7x"), QStringLiteral("127"), 1);
        addBothKinds("Shift+Enter", QStringLiteral("shift enter"), QStringLiteral("12"), 1);
        addBothKinds("an input method's commit", QStringLiteral("commit"), QStringLiteral("1234"),
                     1);
        addBothKinds("Ctrl+V", QStringLiteral("ctrl v"), QStringLiteral("1234"), 1);
        addBothKinds("Shift+Insert", QStringLiteral("shift insert"), QStringLiteral("1234"), 1);
        addBothKinds("the paste command", QStringLiteral("paste"), QStringLiteral("1234"), 1);
        addBothKinds("a drop", QStringLiteral("drop"), QStringLiteral("1234"), 1);
        // The caret stands after "12", so Backspace takes the 2. The Delete row first moves the
        // caret to the start and so loses the 1.
        addBothKinds("Backspace", QStringLiteral("backspace"), QStringLiteral("1"), 0);
        addBothKinds("Delete", QStringLiteral("delete"), QStringLiteral("2"), 0);
    }
    void everyRoadMeetsTheFilterOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, road);
        QFETCH(QString, after);
        QFETCH(int, calls);
        Boxes boxes;
        boxes.start(kind, QStringLiteral("12"));
        QWidget* box = boxes.box(kind);
        const QString brought = QStringLiteral("3a4");
        QApplication::clipboard()->setText(brought);
        if (road.startsWith(QStringLiteral("key "))) {
            // The key code is 0, so only the event's text says what was typed; mid(4) cuts off
            // "key ".
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, road.mid(4));
            QApplication::sendEvent(box, &key);
        } else if (road == QStringLiteral("shift enter")) {
            QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        } else if (road == QStringLiteral("commit")) {
            QInputMethodEvent commit;
            commit.setCommitString(brought);
            QApplication::sendEvent(box, &commit);
        } else if (road == QStringLiteral("ctrl v")) {
            // Carries the control character 0x16 as its text, as a real Ctrl+V can. A box that
            // pasted and also took this text as typing would show two calls.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
            QApplication::sendEvent(box, &press);
        } else if (road == QStringLiteral("shift insert")) {
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (road == QStringLiteral("paste")) {
            if (kind == QStringLiteral("line"))
                boxes.line->paste();
            else
                boxes.panel->paste();
        } else if (road == QStringLiteral("drop")) {
            boxes.drop(kind, brought);
        } else if (road == QStringLiteral("backspace")) {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (road == QStringLiteral("delete")) {
            // With the caret at the end, Delete would have nothing to remove.
            boxes.select(kind, 0, 0);
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            // A road named in the table without a branch here fails instead of passing untested.
            QFAIL(qPrintable(road));
        }
        QCOMPARE(boxes.shown(kind), after);
        QCOMPARE(boxes.model(kind), after);
        QCOMPARE(boxes.calls, calls);
    }

    // A key typed over a selection replaces it with what the filter lets in; a key the filter
    // refuses leaves the text and the selection as they were.
    void aKeyOverASelection_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caret");
        // The selection is "23": 1[23]4 becomes 154, with the caret after the 5, at 2.
        addBothKinds("a digit", QStringLiteral("5"), QStringLiteral("154"), QString(), 2);
        // Nothing is let in, so "23" stays selected and the caret stays at its end, 3.
        addBothKinds("a letter", QStringLiteral("a"), QStringLiteral("1234"), QStringLiteral("23"),
                     3);
        addBothKinds("a letter and a digit", QStringLiteral("a6"), QStringLiteral("164"), QString(),
                     2);
    }
    void aKeyOverASelection() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        QFETCH(int, caret);
        Boxes boxes;
        boxes.start(kind, QStringLiteral("1234"));
        boxes.select(kind, 1, 2);
        // Built by hand because one event must be able to carry two characters, as in "a6".
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(boxes.box(kind), &key);
        QCOMPARE(boxes.shown(kind), after);
        QCOMPARE(boxes.model(kind), after);
        QCOMPARE(boxes.selected(kind), selected);
        const int at = kind == QStringLiteral("line") ? boxes.line->cursorPosition()
                                                      : boxes.panel->textCursor().position();
        QCOMPARE(at, caret);
    }
};

// Supplies a main() with the application object that the widgets and the clipboard need.
QTEST_MAIN(TypingRoadsTest)
#include "typing_roads_test.moc"
