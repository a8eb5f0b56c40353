#pragma once
// Clock faces to read (page 1): the two clock topics of myframe1 and the page-1 marker.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"
#include "drills/pictures.h"

namespace zorvel {

class Form1;

struct ClockTopic {
    std::string_view name;
    bool afternoon;  // hours 12 to 22 and never a full hour; else hours 1 to 10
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

// Fills page 1 with a set of clock faces of the topic.
void fillClockPage(Form1& form, const ClockTopic& topic);
void markPage1(Form1& form);

}  // namespace zorvel
