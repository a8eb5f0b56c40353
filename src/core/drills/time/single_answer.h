#pragma once
// Time and money with one answer (page 2): the ten single-answer topics of myframe1. The page-2
// marker is drills/page2_marks.h.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct SingleRow {
    std::string question;
    std::string key;
};

struct SingleTopic {
    std::string_view name;
    std::string_view unit;  // after the box, where the mark goes later
    int gap;                // twips before the box and before the unit
    bool keepsTyped;        // the boxes keep what was typed for the previous set
    SingleRow (*draw)(RandomSource& random);
};

std::span<const SingleTopic> singleTopics();
const SingleTopic* findSingleTopic(std::string_view name);

// Fills page 2 with a set of the topic.
void fillSingleAnswerPage(Form1& form, const SingleTopic& topic);

}  // namespace zorvel
