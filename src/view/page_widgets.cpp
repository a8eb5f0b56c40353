#include "view/page_widgets.h"

#include <QPainter>

#include "view/conversions.h"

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

// An etched line around the page, broken by the caption at the top left. The style's own group
// box would tint the inside, and the boxes would stand out from it.
void PageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 6, metrics.height());
    p.fillRect(caption, palette().brush(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter, title());
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void LabelWidget::apply(const Label& model) {
    setText(qs(model.caption()));
    // A bordered transparent label is the help highlight: a light frame over the top bar.
    const QString sheet =
        model.bordered()
            ? QStringLiteral(
                  "QLabel { border: 1px solid rgba(255, 255, 255, 210); border-radius: 6px; }")
            : QString();
    if (styleSheet() != sheet) setStyleSheet(sheet);
    setAutoFillBackground(!model.transparent());
}

ButtonWidget::ButtonWidget(QWidget* parent, std::function<void()> clicked) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [clicked = std::move(clicked)] {
        if (clicked) clicked();
    });
}

void ButtonWidget::apply(const CommandButton& model) {
    setText(qs(model.caption()));
}

TextPanel::TextPanel(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TextPanel::apply(const TextBox& model) {
    const QString text = qs(model.text());
    if (toPlainText() != text) setPlainText(text);
}

}  // namespace zorvel::view
