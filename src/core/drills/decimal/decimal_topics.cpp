#include "drills/decimal/decimal_topics.h"

#include <array>
#include <cmath>

#include "common/numbers.h"
#include "drills/topic_table.h"

namespace zorvel {
namespace {

using Op = DecimalOp;

// A row whose later draws are the first ones ("as first"), or that has no limit at all.
constexpr DecimalTopic topic(std::string_view name, std::string_view caption, Op op, TenthsDraw a,
                             TenthsDraw b, int limit = 0) {
    return {name, caption, op, a, b, limit, a, b};
}
// A row whose rejected pairs are drawn again from other ranges.
constexpr DecimalTopic topic(std::string_view name, std::string_view caption, Op op, TenthsDraw a,
                             TenthsDraw b, int limit, TenthsDraw laterA, TenthsDraw laterB) {
    return {name, caption, op, a, b, limit, laterA, laterB};
}

// Every operand cell reads {M, K} for "MR + K".
constexpr std::array<DecimalTopic, 57> kTopics{{
    // Additions: drawn again while a + b is above the limit.
    topic("10以内加法", "10以内加法", Op::Add, {10, 1}, {10, 1}, 10),
    topic("20以内加法", "小数20以内加法", Op::Add, {11, 10}, {20, 1}, 20),
    topic("50以内加法", "小数50以内加法", Op::Add, {31, 20}, {50, 1}, 50),
    topic("100以内加法", "小数100以内加法", Op::Add, {61, 40}, {100, 1}, 100, {51, 50}, {100, 1}),
    topic("500以内加法", "小数500以内加法", Op::Add, {401, 100}, {500, 1}, 500),
    topic("1000以内加法", "小数1000以内加法", Op::Add, {501, 500}, {1000, 1}, 1000, {501, 500},
          {100, 1}),
    topic("5000以内加法", "小数5000以内加法", Op::Add, {4001, 1000}, {5000, 1}, 5000),
    topic("一位数加一位数", "小数一位数加一位数", Op::Add, {9, 1}, {9, 1}),
    topic("两位数加一位数（容易）", "小数两位数加一位数（容易）", Op::Add, {41, 10}, {9, 1}),
    topic("两位数加一位数（较难）", "小数两位数加一位数（较难）", Op::Add, {50, 50}, {9, 1}),
    topic("两位数加两位数（容易）", "小数两位数加两位数（容易）", Op::Add, {41, 10}, {41, 10}),
    topic("两位数加两位数（较难）", "小数两位数加两位数（较难）", Op::Add, {50, 50}, {80, 20}),
    topic("三位数加两位数", "小数三位数加两位数", Op::Add, {900, 100}, {90, 10}),
    topic("三位数加三位数", "小数三位数加三位数", Op::Add, {900, 100}, {900, 100}),
    topic("四位数加四位数", "小数四位数加四位数", Op::Add, {9000, 1000}, {9000, 1000}),

    // Subtractions: drawn again while b > a, so a difference is never negative.
    topic("10以内减法", "10以内减法", Op::Subtract, {9, 1}, {9, 1}),
    topic("20以内减法", "20以内减法", Op::Subtract, {10, 10}, {19, 1}),
    topic("50以内减法", "50以内减法", Op::Subtract, {40, 10}, {49, 1}),
    topic("100以内减法", "100以内减法", Op::Subtract, {50, 50}, {99, 1}),
    topic("500以内减法", "500以内减法", Op::Subtract, {400, 100}, {499, 1}),
    topic("1000以内减法", "1000以内减法", Op::Subtract, {500, 500}, {999, 1}),
    topic("5000以内减法", "5000以内减法", Op::Subtract, {4000, 1000}, {4999, 1}),
    topic("一位数减一位数", "一位数减一位数", Op::Subtract, {9, 1}, {9, 1}),
    topic("两位数减一位数（容易）", "两位数减一位数（容易）", Op::Subtract, {41, 10}, {9, 1}),
    topic("两位数减一位数（较难）", "两位数减一位数（较难）", Op::Subtract, {50, 50}, {9, 1}),
    topic("两位数减两位数（容易）", "两位数减两位数（容易）", Op::Subtract, {40, 10}, {41, 10}),
    topic("两位数减两位数（较难）", "两位数减两位数（较难）", Op::Subtract, {50, 50}, {90, 10}),
    topic("三位数减两位数", "三位数减两位数", Op::Subtract, {900, 100}, {90, 10}),
    topic("三位数减三位数", "三位数减三位数", Op::Subtract, {900, 100}, {900, 100}),
    topic("四位数减四位数", "四位数减四位数", Op::Subtract, {9000, 1000}, {9000, 1000}),

    // Multiplications: drawn again while a × b is above the limit.
    topic("一位数乘法", "一位数乘法", Op::Multiply, {9, 1}, {9, 1}),
    topic("100内两位数乘一位数", "100内两位数乘一位数", Op::Multiply, {90, 10}, {9, 1}, 100),
    topic("250内两位数乘一位数", "250内两位数乘一位数", Op::Multiply, {50, 50}, {9, 1}, 250,
          {90, 10}, {9, 1}),
    topic("250内两位数乘两位数", "250内两位数乘两位数", Op::Multiply, {50, 50}, {90, 10}, 250,
          {90, 10}, {90, 10}),
    topic("500内两位数乘一位数", "500内两位数乘一位数", Op::Multiply, {50, 50}, {9, 1}, 500,
          {90, 10}, {9, 1}),
    topic("500内两位数乘两位数", "500内两位数乘两位数", Op::Multiply, {50, 50}, {90, 10}, 500,
          {90, 10}, {90, 10}),
    topic("1000内两位数乘一位数", "1000内两位数乘一位数", Op::Multiply, {50, 50}, {9, 1}),
    topic("1000内两位数乘两位数", "1000内两位数乘两位数", Op::Multiply, {50, 50}, {90, 10}, 1000,
          {90, 10}, {90, 10}),
    topic("5000内两位数乘两位数", "5000内两位数乘两位数", Op::Multiply, {50, 50}, {50, 50}, 5000),
    topic("5000内三位数乘一位数", "5000内三位数乘一位数", Op::Multiply, {900, 100}, {9, 1}, 5000),
    topic("5000内三位数乘两位数", "5000内三位数乘两位数", Op::Multiply, {900, 100}, {90, 10}, 5000),
    topic("10000内两位数乘两位数", "10000内两位数乘两位数", Op::Multiply, {90, 10}, {90, 10},
          10000),
    topic("10000内三位数乘两位数", "10000内三位数乘两位数", Op::Multiply, {900, 100}, {90, 10},
          10000),
    topic("10000以上三位数乘两位数", "10000以上三位数乘两位数", Op::Multiply, {900, 100}, {50, 50}),
    topic("10000以上三位数乘三位数", "10000以上三位数乘三位数", Op::Multiply, {900, 200},
          {900, 100}),

    // Divisions: divisor a, quotient b; the dividend a × b is computed, so every one is exact.
    topic("直用乘法口诀除法", "直用乘法口诀除法", Op::Divide, {9, 1}, {9, 1}),
    topic("两位数除一位数", "两位数除一位数", Op::Divide, {6, 5}, {9, 1}),
    topic("三位数除一位数", "三位数除一位数", Op::Divide, {8, 2}, {50, 50}),
    topic("四位数除一位数", "四位数除一位数", Op::Divide, {8, 2}, {500, 500}),
    topic("两位数除两位数", "两位数除两位数", Op::Divide, {1, 10}, {7, 2}),
    topic("三位数除两位数", "三位数除两位数", Op::Divide, {50, 50}, {8, 2}),
    topic("四位数除两位数", "四位数除两位数", Op::Divide, {65, 35}, {65, 35}),
    topic("五位数除两位数", "五位数除两位数", Op::Divide, {80, 20}, {500, 500}),
    topic("三位数除三位数", "三位数除三位数", Op::Divide, {201, 100}, {3, 1}),
    topic("四位数除三位数", "四位数除三位数", Op::Divide, {101, 100}, {40, 10}),
    topic("五位数除三位数", "五位数除三位数", Op::Divide, {600, 400}, {75, 25}),
    topic("六位数除三位数", "六位数除三位数", Op::Divide, {500, 500}, {800, 200}),
}};
constexpr TopicTable<DecimalTopic> kTable{kTopics};

// One operation on singles done in double and rounded once to single gives the correctly rounded
// single result (53 >= 2 x 24 + 2 bits), and no fused multiply-add or wider intermediate can
// creep in between the steps.
float single(double value) {
    return static_cast<float>(value);
}

// Whether the pair must be drawn again.
bool rejected(const DecimalTopic& t, long long a, long long b) {
    switch (t.op) {
        case Op::Add: return t.limit != 0 && a + b > 10LL * t.limit;
        case Op::Subtract: return b > a;
        case Op::Multiply: return t.limit != 0 && a * b > 100LL * t.limit;
        case Op::Divide: return false;
    }
    return false;
}

}  // namespace

std::span<const DecimalTopic> decimalTopics() {
    return kTopics;
}

const DecimalTopic* findDecimalTopic(std::string_view name) {
    return kTable.find(name);
}

long long tenthsOf(double r, TenthsDraw draw) {
    // M × R, then + K, each rounded to single precision.
    const float rs = single(r);
    const float product = single(static_cast<double>(draw.times) * rs);
    const float value = single(static_cast<double>(product) + draw.plus);
    // value × 10 is exact in double as well, so a value exactly halfway between two tenths is
    // seen as such and goes up.
    return static_cast<long long>(std::floor(static_cast<double>(value) * 10.0 + 0.5));
}

long long drawTenths(RandomSource& random, TenthsDraw draw) {
    return tenthsOf(random.next(), draw);
}

DecimalRow drawDecimalRow(const DecimalTopic& t, RandomSource& random) {
    long long a = drawTenths(random, t.a);
    long long b = drawTenths(random, t.b);
    while (rejected(t, a, b)) {
        a = drawTenths(random, t.laterA);
        b = drawTenths(random, t.laterB);
    }

    const std::string tail = "=（";
    switch (t.op) {
        case Op::Add:
            return {spacedDecimal(a, 1) + "+" + spacedDecimal(b, 1) + tail, plainDecimal(a + b, 1),
                    a, b};
        case Op::Subtract:
            return {spacedDecimal(a, 1) + "-" + spacedDecimal(b, 1) + tail,
                    a == b ? "0" : oneDecimal(a - b), a, b};
        case Op::Multiply:
            return {spacedDecimal(a, 1) + "×" + spacedDecimal(b, 1) + tail, plainDecimal(a * b, 2),
                    a, b};
        case Op::Divide:
            return {spacedDecimal(a * b, 2) + "÷" + spacedDecimal(a, 1) + tail, oneDecimal(b), a,
                    b};
    }
    return {};
}

}  // namespace zorvel
