#pragma once
// The topic tables of the decimal page (tab 3) and the drawing of one-decimal operands. Operands
// are held exactly as whole counts of tenths; sums and differences stay in tenths, products and
// dividends are in hundredths.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

enum class DecimalOp { Add, Subtract, Multiply, Divide };

// An operand drawn as K + M × R, read as written in the tables: "10R + 1" is {10, 1}.
struct TenthsDraw {
    int times;  // M
    int plus;   // K
};

struct DecimalTopic {
    std::string_view name;     // tree node text
    std::string_view caption;  // page caption
    DecimalOp op;
    TenthsDraw a, b;  // first draws; for a division a is the divisor and b the quotient
    // The sum or the product may not be above `limit` (0: no limit); a rejected pair is drawn
    // again from laterA and laterB. A subtraction is drawn again, from a and b, while b > a.
    int limit;
    TenthsDraw laterA, laterB;
};

// One exercise: the question as shown before the box, the exact text that counts as right, and
// the operands as drawn (tenths).
struct DecimalRow {
    std::string question;
    std::string key;
    long long a;
    long long b;
};

// The 57 topics of tab 3 in the order of lookup: additions, subtractions, multiplications,
// divisions.
std::span<const DecimalTopic> decimalTopics();
// Exact, whole-text lookup; nullptr when the name is not a topic.
const DecimalTopic* findDecimalTopic(std::string_view name);

// K + M × R in single precision, taken to the nearest tenth (an exact half goes up): the count of
// tenths. One value of the source.
long long drawTenths(RandomSource& random, TenthsDraw draw);
// The same for a given R, so that the boundaries can be seen.
long long tenthsOf(double r, TenthsDraw draw);

// Draws a, then b, again while the topic's limit test fails; writes question and key.
DecimalRow drawDecimalRow(const DecimalTopic& topic, RandomSource& random);

}  // namespace zorvel
