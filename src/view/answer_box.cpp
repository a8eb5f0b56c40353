#include "view/answer_box.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "view/conversions.h"

namespace zorvel::view {

namespace {

std::size_t commonPrefix(std::u32string_view a, std::u32string_view b, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

std::size_t commonSuffix(std::u32string_view a, std::u32string_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

}  // namespace

AnswerBox::AnswerBox(QWidget* parent, TextBox& model, Filter filter)
    : QLineEdit(parent), model_(model), filter_(std::move(filter)) {
    // Keys and an input method's commits are filtered before they go in; pastes, drops and undos
    // go in raw, and are filtered once they are in.
    connect(this, &QLineEdit::textEdited, this, [this] { takeEdit(); });
}

void AnswerBox::apply() {
    const QString text = qs(model_.text());
    if (this->text() != text) setText(text);
    setFrame(!model_.flat());
    setAlignment(model_.alignment() == Align::Center  ? Qt::AlignCenter
                 : model_.alignment() == Align::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft);
    // A marked answer stays in the child's own dark text beside the red corrections: a closed
    // box only stops taking keys, it does not fade.
    QPalette pal = palette();
    const QColor typed = pal.color(QPalette::Active, QPalette::Text);
    if (pal.color(QPalette::Disabled, QPalette::Text) != typed) {
        pal.setColor(QPalette::Disabled, QPalette::Text, typed);
        setPalette(pal);
    }
}

// A flat box reads as a gap in the question; a line under it, as on a worksheet, shows the child
// where to write.
void AnswerBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!model_.flat()) return;
    QPainter p(this);
    const int line = std::max(1, qRound(scale_));
    const int inset = qRound(2 * scale_);
    p.fillRect(inset, height() - line, width() - 2 * inset, line,
               isEnabled() ? QColor(0x6b, 0x8c, 0xb3) : QColor(0xb0, 0xb0, 0xb0));
}

// The model holds what the box showed before this edit. What the edit inserted lies between the
// text both share at the start and the text after the caret, where an insertion ends.
void AnswerBox::takeEdit() {
    const QString shown = text();
    if (filtered_) {
        model_.setText(shown.toStdString());
        return;
    }
    const std::u32string before = qs(model_.text()).toStdU32String();
    const std::u32string after = shown.toStdU32String();
    std::size_t tail = shown.mid(cursorPosition()).toStdU32String().size();
    const bool endsAtCaret =
        tail <= before.size() &&
        std::equal(after.end() - static_cast<std::ptrdiff_t>(tail), after.end(),
                   before.end() - static_cast<std::ptrdiff_t>(tail));
    if (!endsAtCaret) tail = commonSuffix(before, after);
    const std::size_t head =
        commonPrefix(before, after, std::min(before.size(), after.size()) - tail);
    const std::u32string_view typed(after.data() + head, after.size() - tail - head);

    if (!typed.empty() && filter_) {
        const QString kept = QString::fromStdU32String(after.substr(0, head));
        const QString raw = QString::fromUcs4(typed.data(), static_cast<qsizetype>(typed.size()));
        const Typed t = filterTyped(filter_, kept, raw);
        if (t.kept != kept.size() || t.inserted != raw) {
            const QString newHead = kept.left(t.kept) + t.inserted;
            const QString rebuilt =
                newHead + QString::fromStdU32String(after.substr(after.size() - tail));
            model_.setText(rebuilt.toStdString());
            setText(rebuilt);
            setCursorPosition(static_cast<int>(newHead.size()));
            rebuiltCaret_ = static_cast<int>(newHead.size());
            return;
        }
    }
    model_.setText(shown.toStdString());
}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
    if (!filter_ || !typesText(*event) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    typeKey(event->text());
    event->accept();
}

// A key types what the filter makes of its text over the selection, as typing does; a key the
// filter refuses types nothing and leaves the selection as it was.
void AnswerBox::typeKey(const QString& typed) {
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    const QString head = text().left(from);
    const Typed t = filterTyped(filter_, head, typed);
    if (t.kept == head.size() && t.inserted.isEmpty()) return;
    filtered_ = true;
    // What the filter deleted before the caret goes with the selection, in one undo step.
    if (t.kept < to) setSelection(static_cast<int>(t.kept), to - static_cast<int>(t.kept));
    insert(t.inserted);
    filtered_ = false;
    model_.setText(text().toStdString());
}

// An input method's commit goes in as the filter lets it: the filtered characters are committed
// and the characters the filter deletes are replaced, all in one event, so the composition that
// may follow stays undisturbed.
void AnswerBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || !filter_ || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A commit replaces the selection, as typing does.
    if (hasSelectedText()) del();
    const QString shown = text();
    const int caret = cursorPosition();
    const int from =
        std::clamp(caret + event->replacementStart(), 0, static_cast<int>(shown.size()));
    const int to =
        std::clamp(from + event->replacementLength(), from, static_cast<int>(shown.size()));
    const QString head = shown.left(from);
    const Typed t = filterTyped(filter_, head, commit);
    const int dropped = static_cast<int>(head.size() - t.kept);
    filtered_ = true;
    if (dropped == 0 && t.inserted == commit) {
        QLineEdit::inputMethodEvent(event);
    } else {
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(t.inserted, from - dropped - caret, to - from + dropped);
        QLineEdit::inputMethodEvent(&filtered);
        event->setAccepted(filtered.isAccepted());
    }
    filtered_ = false;
    model_.setText(text().toStdString());
}

void AnswerBox::dropEvent(QDropEvent* event) {
    rebuiltCaret_ = -1;
    QLineEdit::dropEvent(event);
    // A drop selects what it inserted; once filtered that is something else.
    if (rebuiltCaret_ >= 0) setCursorPosition(rebuiltCaret_);
}

}  // namespace zorvel::view
