/*
 * Builds rows that chain four numbers with three operators, and the value of each row. A row's
 * operators are settled first, from the topic or from the row index; the numbers are drawn from
 * the topic's ranges, and one pass then writes the question and adds up the key.
 */
#include "drills/operations/chained.h"

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/operations/worked_rows.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using enum ChainOp;

// Where a set subtracts, the first range starts 1 above the sum of the other three upper ends, as
// in 28 - (9 + 9 + 9) = 1 or 451 - 450 = 1. Every partial result therefore stays positive without
// a redraw; keep this when changing a range.
constexpr std::array<ChainTopic, 8> kTopics{{
    {"连加运算（简单）", {{{1, 9}, {1, 9}, {1, 9}, {1, 9}}}, {Plus, Plus, Plus}, false},
    {"连加运算（中等）", {{{10, 20}, {10, 20}, {10, 20}, {10, 20}}}, {Plus, Plus, Plus}, false},
    {"连加运算（较难）", {{{10, 60}, {10, 60}, {100, 120}, {100, 120}}}, {Plus, Plus, Plus}, false},
    {"连减运算（简单）", {{{28, 35}, {1, 9}, {1, 9}, {1, 9}}}, {Minus, Minus, Minus}, false},
    {"连减运算（中等）", {{{151, 170}, {1, 100}, {1, 30}, {1, 20}}}, {Minus, Minus, Minus}, false},
    {"连减运算（较难）",
     {{{451, 500}, {100, 150}, {100, 150}, {100, 150}}},
     {Minus, Minus, Minus},
     false},
    {"加减混合运算（简单）", {{{22, 30}, {1, 7}, {1, 7}, {1, 7}}}, {}, true},
    {"加减混合运算（中等）", {{{61, 80}, {10, 20}, {10, 20}, {10, 20}}}, {}, true},
}};
constexpr TopicTable<ChainTopic> kTable{kTopics};

// The mixed topics' operators, two rows each.
constexpr std::array<std::array<ChainOp, 3>, 5> kMixedOps{{
    {Plus, Plus, Minus},
    {Plus, WideMinus, Minus},
    {Plus, WideMinus, TightPlus},
    {WideMinus, Plus, TightPlus},
    {WideMinus, Plus, WideMinus},
}};

bool adds(ChainOp op) {
    return op == Plus || op == TightPlus;
}

}  // namespace

std::string_view chainOpText(ChainOp op) {
    switch (op) {
        case Plus: return " + ";
        case Minus: return " - ";
        case WideMinus: return "  - ";
        case TightPlus: return "+ ";
    }
    return {};
}

std::span<const ChainTopic> chainTopics() {
    return kTopics;
}

const ChainTopic* findChainTopic(std::string_view name) {
    return kTable.find(name);
}

std::array<ChainOp, 3> chainOps(const ChainTopic& topic, int row) {
    // Integer division gives rows 0 and 1 the first entry and rows 8 and 9 the last, so a mixed
    // topic needs a row from 0 to 9. Its own `ops` are not read.
    return topic.mixed ? kMixedOps[static_cast<std::size_t>(row / 2)] : topic.ops;
}

ChainRow chainRow(const ChainTopic& topic, int row, const std::array<long long, 4>& numbers) {
    const std::array<ChainOp, 3> ops = chainOps(topic, row);
    long long value = numbers[0];
    std::string question = spaced(numbers[0]);
    for (std::size_t k = 0; k < ops.size(); ++k) {
        // Operator k stands before number k + 1. With 25, 3, 4, 5 in mixed row 4 the value runs
        // 28, 24, 29.
        value += adds(ops[k]) ? numbers[k + 1] : -numbers[k + 1];
        question += std::string(chainOpText(ops[k])) + spaced(numbers[k + 1]);
    }
    return {question + " = (", plain(value)};
}

ChainRow drawChainRow(const ChainTopic& topic, int row, RandomSource& random) {
    std::array<long long, 4> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = drawInt(random, topic.ranges[k].lo, topic.ranges[k].hi);
    return chainRow(topic, row, numbers);
}

void fillChainPage(Form1& f, const ChainTopic& topic) {
    // The row index goes along with each draw, so a row drawn again keeps its operators.
    fillWorkedRows(f, topic.name, [&](int i) { return drawChainRow(topic, i, f.random()); });
}

}  // namespace zorvel
