#pragma once
// A one-line answer box. Whatever enters it (keys, an input method's commit, a paste, a drop)
// passes the keyboard filter once, character by character (view/typing.h), and the model's text
// is kept equal to what the box shows.

#include <QLineEdit>

#include "form/controls.h"
#include "view/typing.h"

namespace zorvel::view {

class AnswerBox final : public QLineEdit {
public:
    using Filter = TypeFilter;

    AnswerBox(QWidget* parent, TextBox& model, Filter filter);
    void apply();
    // How many times the design's size the box is shown: its underline grows with it.
    void setScale(double scale) { scale_ = scale; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void typeKey(const QString& typed);
    void takeEdit();

    TextBox& model_;
    Filter filter_;
    bool filtered_ = false;  // the edit under way was filtered before it went in
    int rebuiltCaret_ = -1;  // where the last filtered edit left the caret
    double scale_ = 1.0;
};

}  // namespace zorvel::view
