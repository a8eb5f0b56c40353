/*
 * Turns a row's value into something to draw: a time becomes the end points of two clock hands, a
 * count becomes a picture box sized to its animals.
 */
#include "drills/pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "form/controls.h"

namespace zorvel {

namespace {

// The dial's own value of pi: the hands sit where this constant puts them.
constexpr double kPi = 3.14159;

HandEnd handEnd(double degreesFromTwelve, double length) {
    // Subtracting from 180 makes y negative upwards: 0 degrees ends near (0, -length) and 90
    // degrees near (length, 0).
    const auto angle = static_cast<float>(kPi * (180.0 - degreesFromTwelve) / 180.0);
    return {static_cast<float>(length * std::sin(angle)),
            static_cast<float>(length * std::cos(angle))};
}

}  // namespace

HandEnd minuteHandEnd(int minute) {
    return handEnd(6.0 * minute, 65);
}

HandEnd hourHandEnd(int hour, int minute) {
    return handEnd(30.0 * hour + 30.0 * minute / 60.0, 40);
}

void showAnimals(PictureBox& box, const AnimalPicture& animal, int count) {
    const int shown = std::clamp(count, 0, kMostAnimals);
    const int columns = std::max(1, std::min(shown, kAnimalsPerRow));
    // Rounds up: 15 animals need (15 + 11) / 12 = 2 rows. A count of 0 still leaves a box of one
    // animal's size.
    const int rows = std::max(1, (shown + kAnimalsPerRow - 1) / kAnimalsPerRow);
    box.setPicture(std::string(animal.asset));
    box.setRepeat(shown, kAnimalsPerRow);
    box.setWidth(columns * animal.width);
    box.setHeight(rows * animal.height);
}

}  // namespace zorvel
