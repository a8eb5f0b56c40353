#pragma once
// A sprint's questions, one at a time, drawn from a topic's own generator and marked by the
// page's own marker on the drawer's hidden window model: what counts as right in a sprint is
// exactly what the page accepts.

#include <cstddef>
#include <string>
#include <vector>

#include "sheets/sprint.h"
#include "sheets/topic_drawer.h"

namespace zorvel::sheets {

// Whether a drawn set can be sprinted: every row is answered by typing into one box and reads
// as one line of text. The pages of one box a row qualify (whole numbers, units, decimals,
// sequences, the two-column page) and so does the counted picture, whose counts read as text.
// Two-box rows (hours and minutes, numerator and denominator) do not: a sprint asks one typed
// answer at a time. Nor do clock faces: as a line of text a clock reads as its own answer.
bool sprintable(const ExerciseSet& set);

class SprintQuestions {
public:
    explicit SprintQuestions(TopicDrawer& drawer) : drawer_(drawer) {}

    // The drill topics a sprint can ask, in the tree's order (each is drawn once to see).
    const std::vector<DrillTopic>& topics();
    bool qualifies(const DrillTopic& topic);

    // Starts asking `topic`; false when it cannot be sprinted.
    bool begin(const DrillTopic& topic);
    const DrillTopic& topic() const { return topic_; }
    // The question to answer now (a fresh set is drawn when the last is used up).
    const ExerciseRow& current();
    // The set the current question comes from: its caption, page and family.
    const ExerciseSet& currentSet() const { return set_; }
    // Marks `typed` as the answer to the current question, on its page, through the window's
    // keyboard filter as typing there would; the next question becomes current.
    MarkedAnswer answer(const std::string& typed);

private:
    void drawIfUsed();

    TopicDrawer& drawer_;
    std::vector<DrillTopic> topics_;
    bool listed_ = false;
    DrillTopic topic_{};
    ExerciseSet set_{};
    std::size_t next_ = 0;
};

// The expected text as a child reads it: without the spaces and the "：" a mark puts before it.
std::string shownAnswer(const std::string& expected);

}  // namespace zorvel::sheets
