#pragma once
// What a page is made of: the page itself (a frame), labels, command buttons and the read-only
// text panel. Answer boxes have a file of their own (answer_box.h).

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "form/controls.h"

namespace zorvel::view {

// A page: a titled frame that paints its own background, the button face as a frame has it. Pages
// lie on top of each other, so the one in front must hide whatever is shown behind it; and its
// flat answer boxes, on the same colour, read as gaps in the text.
class PageWidget final : public QGroupBox {
public:
    explicit PageWidget(QWidget* parent);
    void apply(const Frame& model);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class LabelWidget final : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);
    void apply(const Label& model);
};

class ButtonWidget final : public QPushButton {
public:
    ButtonWidget(QWidget* parent, std::function<void()> clicked);
    void apply(const CommandButton& model);
};

// A multi-line box: text to read, with a scroll bar.
class TextPanel final : public QPlainTextEdit {
public:
    explicit TextPanel(QWidget* parent);
    void apply(const TextBox& model);
};

}  // namespace zorvel::view
