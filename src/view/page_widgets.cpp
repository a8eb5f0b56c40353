#include "view/page_widgets.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

#include "view/conversions.h"
#include "view/qt_metrics.h"

namespace zorvel::view {

PageWidget::PageWidget(QWidget* parent) : QGroupBox(parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void PageWidget::apply(const Frame& model) {
    setTitle(qs(model.caption()));
}

void PageWidget::setScale(double scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    update();
}

// An etched line around the page, broken by the caption at the top left. The style's own group
// box would tint the inside, and the boxes would stand out from it.
void PageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    // The design's one-pixel lines, as many pixels wide as the page has grown.
    const int line = std::max(1, qRound(scale_));
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2 * line, -2 * line);
    auto etch = [&](QPalette::ColorRole role, int offset) {
        // A stroked rectangle covers its size and the pen's width, as QPainter::drawRect does.
        const QRect r(frame.topLeft() + QPoint(offset, offset), frame.size() + QSize(line, line));
        const QBrush brush = palette().brush(role);
        p.fillRect(r.left(), r.top(), r.width(), line, brush);
        p.fillRect(r.left(), r.bottom() - line + 1, r.width(), line, brush);
        p.fillRect(r.left(), r.top(), line, r.height(), brush);
        p.fillRect(r.right() - line + 1, r.top(), line, r.height(), brush);
    };
    etch(QPalette::Mid, 0);
    etch(QPalette::Light, line);
    if (title().isEmpty()) return;
    const QRect caption(qRound(8 * scale_), 0, metrics.horizontalAdvance(title()) + 6 * line,
                        metrics.height());
    p.fillRect(caption, palette().brush(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter, title());
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void LabelWidget::apply(const Label& model) {
    QString caption = qs(model.caption());
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(caption);
    // A bordered transparent label is the help highlight: a light frame over the top bar, drawn
    // by paintEvent (a style sheet would bring Qt's whole sheet machinery into the first frame).
    if (bordered_ != model.bordered()) {
        bordered_ = model.bordered();
        const int border = bordered_ ? std::max(1, qRound(scale_)) : 0;
        setContentsMargins(border, border, border, border);
        update();
    }
    setAutoFillBackground(!model.transparent());
}

// A caption of several lines keeps one pitch for every line, the one the model sized the label
// by: a Chinese face falling in for some characters would otherwise space the lines wider.
void LabelWidget::paintEvent(QPaintEvent* event) {
    if (!text().contains(u'\n')) {
        if (!paintNarrowed()) QLabel::paintEvent(event);
    } else {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        // The pitch the model sized the label by, grown with the window.
        int pitch = linePitchPx(font());
        if (scale_ != 1.0) {
            QFont design = font();
            design.setPointSizeF(design.pointSizeF() / scale_);
            pitch = qRound(linePitchPx(design) * scale_);
        }
        int baseline = QFontMetrics(font()).ascent();
        for (const QString& line : text().split(u'\n')) {
            p.drawText(qRound(scale_), baseline, line);
            baseline += pitch;
        }
    }
    if (bordered_) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 210), scale_));
        const qreal half = scale_ / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 6 * scale_,
                          6 * scale_);
    }
}

// Text does not widen exactly with its font (hinting rounds each glyph), so a caption that fits
// its box at the design's size can come out a few pixels wider than the grown box and lose its
// last character. It is drawn narrowed to the box instead. A caption the design's box already cut
// is left as the design shows it.
bool LabelWidget::paintNarrowed() {
    if (scale_ == 1.0 || wordWrap()) return false;
    const QRect area = contentsRect();
    const int wide = fontMetrics().horizontalAdvance(text());
    if (wide <= area.width()) return false;
    QFont design = font();
    design.setPointSizeF(design.pointSizeF() / scale_);
    if (QFontMetrics(design).horizontalAdvance(text()) > qRound(area.width() / scale_))
        return false;
    QPainter p(this);
    p.setFont(font());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.translate(area.left(), 0);
    p.scale(double(area.width()) / wide, 1.0);
    p.drawText(QRect(0, area.top(), wide, area.height()), int(alignment()), text());
    return true;
}

void LabelWidget::setScale(double scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    if (bordered_) {
        const int border = std::max(1, qRound(scale_));
        setContentsMargins(border, border, border, border);
    }
    update();
}

ButtonWidget::ButtonWidget(QWidget* parent, std::function<void()> clicked) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [clicked = std::move(clicked)] {
        if (clicked) clicked();
    });
}

void ButtonWidget::apply(const CommandButton& model) {
    setText(qs(model.caption()));
}

namespace {

QString shownText(const std::string& modelText) {
    QString text = qs(modelText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string modelText(QString shown) {
    shown.replace(u'\n', QStringLiteral("\r\n"));
    return shown.toStdString();
}

}  // namespace

TextPanel::TextPanel(QWidget* parent, TextBox& model, Filter filter)
    : QPlainTextEdit(parent), model_(model), filter_(std::move(filter)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { takeEdit(); });
}

void TextPanel::apply() {
    setFrameShape(model_.flat() ? QFrame::NoFrame : QFrame::StyledPanel);
    const QString text = shownText(model_.text());
    applying_ = true;
    // A new text starts at its top, the caret before its first character.
    if (toPlainText() != text) setPlainText(text);
    applying_ = false;
    if (topRequests_ != model_.topRequests()) {
        topRequests_ = model_.topRequests();
        moveCursor(QTextCursor::Start);
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    }
}

void TextPanel::takeEdit() {
    if (applying_) return;
    model_.setText(modelText(toPlainText()));
}

// Typed text goes in as the filter lets it: the filter sees the text before the caret and gives
// it back with the typed characters in, or with characters deleted. A key the filter refuses types
// nothing and leaves the selection as it was; a paste, a drop or a commit replaces it.
void TextPanel::typeAtCaret(const QString& typed, Road road) {
    QTextCursor cursor = textCursor();
    const QString head = toPlainText().left(cursor.selectionStart());
    const Typed t = filterTyped(filter_, head, typed);
    if (road == Road::Key) {
        if (t.kept == head.size() && t.inserted.isEmpty()) return;
        // A key that deletes nothing before the caret goes in as the box types a key, one undo
        // step with the keys typed next to it.
        if (t.kept == head.size()) {
            cursor.insertText(t.inserted);
            setTextCursor(cursor);
            return;
        }
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.setPosition(static_cast<int>(t.kept), QTextCursor::KeepAnchor);
    cursor.insertText(t.inserted);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TextPanel::keyPressEvent(QKeyEvent* event) {
    if (!filter_ || !typesText(*event) || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    typeAtCaret(event->text(), Road::Key);
    event->accept();
}

// Only text can be typed: a paste or drop of anything else (an empty clipboard, a picture) is
// refused here, before Qt's own insertion, which does not survive every kind of data.
bool TextPanel::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && source->hasText() && !isReadOnly();
}

void TextPanel::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) return;
    typeAtCaret(source->text(), Road::Other);
}

void TextPanel::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    typeAtCaret(event->commitString(), Road::Other);
    // The composition that may follow stays with the box.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&rest);
    event->accept();
}

}  // namespace zorvel::view
