#pragma once
// Time and money with a two-part answer (page 3): hours and minutes, minutes and seconds, yuan
// and jiao. The thirteen two-part topics of myframe1 and the page-3 marker.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct TwoPartRow {
    std::string question;
    long long first, second;  // the normalised answer: hours and minutes, or yuan and jiao, ...
};

enum class TwoPartUnits { HoursMinutes, MinutesSeconds, YuanJiao };

struct TwoPartTopic {
    std::string_view name;
    TwoPartUnits units;
    TwoPartRow (*draw)(RandomSource& random, int row);
};

// How the page-3 marker writes a wrong row, chosen by the page caption.
struct Page3Rule {
    std::string_view name;
    std::string_view wrongPrefix;
    std::string_view firstUnit, secondUnit;
    bool money;  // the decoration stays after marking
};

std::span<const TwoPartTopic> twoPartTopics();
const TwoPartTopic* findTwoPartTopic(std::string_view name);
std::span<const Page3Rule> page3Rules();

// The nearest whole number to n / d (n, d > 0), an exact half going up, as children round
// (四舍五入).
long long roundHalfUp(long long n, long long d);

// Fills page 3 with a set of the topic.
void fillTwoPartPage(Form1& form, const TwoPartTopic& topic);
void markPage3(Form1& form);

}  // namespace zorvel
