#pragma once
// Clock faces to read (page 1): the two clock topics of myframe1 and the page-1 marker.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct ClockTopic {
    std::string_view name;
    bool afternoon;  // hours 12 to 22 and never a full hour; else hours 1 to 10
};

// A hand's end point in the dial's -100..100 scale, the centre being (0, 0).
struct HandEnd {
    float x, y;
};

struct ClockRow {
    int hour, minute;
    HandEnd minuteHand, hourHand;
    std::string key;        // "9:05"
    std::string fullWidth;  // "9：05"
};

std::span<const ClockTopic> clockTopics();
const ClockTopic* findClockTopic(std::string_view name);

// Draws the hour, then the minute (the morning's redraw runs from -1 to 56), and places the hands.
ClockRow drawClockRow(const ClockTopic& topic, RandomSource& random);
HandEnd minuteHandEnd(int minute);
HandEnd hourHandEnd(int hour, int minute);

// The clock block of myframe1: fills page 1 when the topic is a clock topic; false otherwise.
bool fillClockPage(Form1& form, std::string_view topic);
void markPage1(Form1& form);

}  // namespace zorvel
