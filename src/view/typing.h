#pragma once
// Text entering a box by any road (a key, an input method's commit, a paste, a drop) meets the
// window's keyboard filter here, once; each box then puts the result in its own way.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QKeyEvent;

namespace zorvel::view {

// The filter takes the text before the caret and the typed characters and returns the new text
// before the caret; an empty one lets everything in.
using TypeFilter = std::function<std::string(std::string head, std::u32string_view typed)>;

// What typing leaves before the caret: the first `kept` characters of the head, then `inserted`.
struct Typed {
    qsizetype kept = 0;
    QString inserted;
};

Typed filterTyped(const TypeFilter& filter, const QString& head, const QString& typed);

// Whether a key's text is typed into a box. Keys that move the focus or edit in place (Tab,
// Backspace, Delete) and commands (Ctrl, Alt, Meta: Ctrl+V pastes, and a paste is filtered where
// it enters) are the box's own keys. Enter is typed text too, which the filter refuses; the
// window takes it before the box does, to move on.
bool typesText(const QKeyEvent& event);

}  // namespace zorvel::view
