#pragma once
// Chained additions and subtractions of four numbers (tab 6, page 2) and their topic table. The
// page-2 marker marks these sets by its generic rule, for which the page's filler raises the flag
// label.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

// The operators as they are written between the numbers; their spacing is part of the question.
enum class ChainOp {
    Plus,       // " + "
    Minus,      // " - "
    WideMinus,  // "  - "
    TightPlus,  // "+ "
};

std::string_view chainOpText(ChainOp op);

struct ChainRange {
    long long lo, hi;
};

struct ChainTopic {
    std::string_view name;
    std::array<ChainRange, 4> ranges;  // a, b, c, d, drawn in that order
    std::array<ChainOp, 3> ops;
    bool mixed;  // the operators come by row instead (chainOps)
};

struct ChainRow {
    std::string question;
    std::string key;
};

std::span<const ChainTopic> chainTopics();
// Exact, whole-text lookup; nullptr when the name is not a topic.
const ChainTopic* findChainTopic(std::string_view name);
// The operators of a row: the topic's, or for a mixed topic those of the row.
std::array<ChainOp, 3> chainOps(const ChainTopic& topic, int row);

// The question and the value, left to right, for given numbers.
ChainRow chainRow(const ChainTopic& topic, int row, const std::array<long long, 4>& numbers);
ChainRow drawChainRow(const ChainTopic& topic, int row, RandomSource& random);

// Fills page 2 with a set of the topic.
void fillChainPage(Form1& form, const ChainTopic& topic);

}  // namespace zorvel
