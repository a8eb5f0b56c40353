#pragma once
// The maths dictionary of tab 8: its text, which belongs to the window's design (Text12(0)), and
// myframe19, which shows it from the chosen entry on.

#include <string_view>

namespace zorvel {

class Form1;

// The whole dictionary: 64 numbered entries, their lines separated by CR LF. Made at build time
// from content/dictionary.txt.
std::string_view dictionaryText();

// What the box shows for a topic name: `text` from the first place where the name's first three
// characters occur, to its end; all of `text` when they occur nowhere.
std::string_view dictionaryFrom(std::string_view text, std::string_view name);

// The content procedure of tab 8: Text12(1) shows Text12(0) from the selected entry on.
void myframe19(Form1& form);

void installDictionary(Form1& form);

}  // namespace zorvel
