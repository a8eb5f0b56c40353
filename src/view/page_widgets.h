#pragma once
// What a page is made of: the page itself (a frame), labels, command buttons and the multi-line
// text panel. Answer boxes have a file of their own (answer_box.h).

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdint>
#include <functional>

#include "form/controls.h"
#include "view/typing.h"

namespace zorvel::view {

// A page: a titled frame that paints its own background, the button face as a frame has it. Pages
// lie on top of each other, so the one in front must hide whatever is shown behind it; and its
// flat answer boxes, on the same colour, read as gaps in the text.
class PageWidget final : public QGroupBox {
public:
    explicit PageWidget(QWidget* parent);
    void apply(const Frame& model);
    // How many times the design's size the page is shown: its lines and caption grow with it.
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double scale_ = 1.0;
};

class LabelWidget final : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);
    void apply(const Label& model);
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool paintNarrowed();

    bool bordered_ = false;
    double scale_ = 1.0;
};

class ButtonWidget final : public QPushButton {
public:
    ButtonWidget(QWidget* parent, std::function<void()> clicked);
    void apply(const CommandButton& model);
};

// A multi-line box: text to read, with a vertical scroll bar. It takes typing like any box: keys,
// an input method's commits, pastes and drops pass the keyboard filter once (view/typing.h); the
// model holds what the box shows, its lines ending in CR LF.
class TextPanel final : public QPlainTextEdit {
public:
    using Filter = TypeFilter;

    TextPanel(QWidget* parent, TextBox& model, Filter filter);
    void apply();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    enum class Road { Key, Other };
    void typeAtCaret(const QString& typed, Road road);
    void takeEdit();

    TextBox& model_;
    Filter filter_;
    std::uint64_t topRequests_ = 0;
    bool applying_ = false;
};

}  // namespace zorvel::view
