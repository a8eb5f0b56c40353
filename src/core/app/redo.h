#pragma once
// A redo of the 错题本: the topic chosen in the window as a child would choose it, its page
// showing the kept rows first, exactly as they were shown, and fresh rows of the topic after them.

#include <string>
#include <vector>

#include "app/form1.h"
#include "exercise/exercise.h"

namespace zorvel {

// Chooses `topic` of `family` on tab `tab` and shows `rows` first on its page. Returns the page
// that shows them, or -1 when the tree has no such topic (the window is then left as it was).
int redoTopic(Form1& form, int tab, const std::string& family, const std::string& topic,
              const std::string& caption, std::vector<ExerciseRow> rows);

}  // namespace zorvel
