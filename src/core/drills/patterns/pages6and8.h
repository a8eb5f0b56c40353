#pragma once
// Pages 6 and 8, which some topics of tab 4 fill (number_facts.cpp): page 6 asks how many more
// puppies than birds a picture shows, page 8 holds ten rows of text, box, text. Their submit
// buttons are marked here; their "出题" buttons re-dispatch like every generate button
// (app/window.cpp).

#include <string_view>

namespace zorvel {

class Form1;

void markPage6(Form1& form);
void markPage8(Form1& form);
void installPages6And8(Form1& form);

}  // namespace zorvel
