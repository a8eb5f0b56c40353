#pragma once
// A set asks each question once. A row whose question is already in the set is drawn again, a
// few times at most, so that a topic with fewer different questions than rows still fills its
// page (and a run of unlucky draws cannot hold the page up).

#include <algorithm>
#include <string>
#include <vector>

namespace zorvel {

class QuestionsAsked {
public:
    static constexpr int kTries = 20;

    // Draws a row with `draw` until `questionOf(row)` is new to the set, kTries times at most,
    // and counts the last row's question as asked.
    template <typename Draw, typename QuestionOf>
    auto drawNew(Draw draw, QuestionOf questionOf) {
        auto row = draw();
        for (int t = 1; t < kTries && asked(questionOf(row)); ++t) row = draw();
        asked_.push_back(questionOf(row));
        return row;
    }

    bool asked(const std::string& question) const {
        return std::find(asked_.begin(), asked_.end(), question) != asked_.end();
    }

private:
    std::vector<std::string> asked_;
};

}  // namespace zorvel
