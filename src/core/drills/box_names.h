#pragma once
// The answer boxes' names for a screen reader: each box is named by the question of its row,
// so a child who listens hears "13 + 5 =" where a child who looks sees the row.

#include <string>
#include <string_view>

namespace zorvel {

class Form1;

// A question as it is read out: runs of spaces made one, no space at either end, and without
// the opening bracket the box fills.
std::string questionName(std::string_view question);

// Names every answer box of the drill pages after the questions their rows show now: the text
// before the box, with the part a box of two holds, or with the gap where the box stands when the
// question goes on after it. A row without a question gets an empty name.
void nameAnswerBoxes(Form1& form);

}  // namespace zorvel
