#pragma once
// The topic table of the whole-number page: every topic of tab 1, each a row of data plus one
// small draw rule.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

// One exercise of page 0: the question shown before the answer box, and the exact text that
// counts as right.
struct WholeRow {
    std::string question;
    std::string key;
};

enum class WholeOp { Add, Subtract, Multiply, Divide };

struct WholeTopic {
    std::string_view name;     // tree node text
    std::string_view caption;  // page caption
    WholeOp op;
    // Topic-specific ranges and limits live in the implementation's table.
    int index;  // position in the implementation's table
};

// The 52 topics of tab 1, in the order of the dispatch lists (additions, subtractions,
// multiplications, divisions).
std::span<const WholeTopic> wholeTopics();

// Exact, whole-text lookup; nullptr when the name is not a topic.
const WholeTopic* findWholeTopic(std::string_view name);

// Draws one row of a topic (redrawing while the topic's condition fails).
WholeRow drawWholeRow(const WholeTopic& topic, RandomSource& random);

}  // namespace zorvel
