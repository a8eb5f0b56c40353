#pragma once
// What the picture rows of the drill pages draw from a row's value: a clock face's two hands
// (page 1) and the counted animals (page 6). The row writer and the generators share it.

#include <string_view>

namespace zorvel {

class PictureBox;

// A hand's end point in the dial's -100..100 scale, the centre being (0, 0).
struct HandEnd {
    float x, y;
};

HandEnd minuteHandEnd(int minute);
HandEnd hourHandEnd(int hour, int minute);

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

}  // namespace zorvel
