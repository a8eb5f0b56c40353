#pragma once
// A one-line answer box. Whatever enters it (keys, an input method's commit, a paste, a drop)
// passes the keyboard filter character by character, and the model's text is kept equal to what
// the box shows.

#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

#include "form/controls.h"

namespace zorvel::view {

class AnswerBox final : public QLineEdit {
public:
    // The filter takes the text before the caret and the typed characters and returns the new
    // text before the caret; an empty one lets everything in.
    using Filter = std::function<std::string(std::string head, std::u32string_view typed)>;

    AnswerBox(QWidget* parent, TextBox& model, Filter filter);
    void apply();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void takeEdit();

    TextBox& model_;
    Filter filter_;
    int rebuiltCaret_ = -1;  // where the last filtered edit left the caret
};

}  // namespace zorvel::view
