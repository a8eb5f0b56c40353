#pragma once
// Time and money with one answer (page 2): the ten single-answer topics of myframe1, and the
// page-2 marker, which also marks every other set put on this page (by a rule of its caption, or
// by the generic rule when the flag label says so).

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"
#include "drills/drill_page.h"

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

// How the page-2 marker writes a row, chosen by the page caption.
struct Page2Rule {
    std::string_view name;  // the page caption it serves
    std::string_view right;
    std::string_view wrongPrefix;
    std::string_view wrongSuffix;
};

std::span<const SingleTopic> singleTopics();
const SingleTopic* findSingleTopic(std::string_view name);
std::span<const Page2Rule> page2Rules();

// The single-answer blocks of myframe1: fills page 2 for such a topic; false otherwise.
bool fillSingleAnswerPage(Form1& form, std::string_view topic);
void markPage2(Form1& form);
// The marks page 2 writes for the set on it: its caption's rule, or the generic rule.
MarkTexts page2Marks(const Form1& form);

}  // namespace zorvel
