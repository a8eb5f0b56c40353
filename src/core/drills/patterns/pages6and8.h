#pragma once
// Pages 6 and 8, which some topics of tab 4 fill (number_facts.cpp): page 6 asks how many more
// puppies than birds a picture shows, page 8 holds ten rows of text, box, text. Their submit
// buttons are marked here; their "出题" buttons re-dispatch like every generate button
// (app/window.cpp).

#include <string_view>

namespace zorvel {

class Form1;
class PictureBox;

// One animal of page 6's pictures, drawn at its own size (twips), in rows of twelve.
struct AnimalPicture {
    std::string_view asset;
    int width, height;
};
inline constexpr AnimalPicture kPuppy{"puppy.svg", 870, 990};
inline constexpr AnimalPicture kBird{"bird.svg", 855, 990};
inline constexpr int kAnimalsPerRow = 12;
// Two rows of twelve fill the picture's place on the page.
inline constexpr int kMostAnimals = 2 * kAnimalsPerRow;

// Shows `count` animals (0 to kMostAnimals; more are cut to that) in a picture box of page 6,
// the box as wide as the longest row and as tall as the rows, so none is cut off.
void showAnimals(PictureBox& box, const AnimalPicture& animal, int count);

void markPage6(Form1& form);
void markPage8(Form1& form);
void installPages6And8(Form1& form);

}  // namespace zorvel
