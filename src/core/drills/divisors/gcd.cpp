/*
 * Fills the whole-number page with questions asking for the greatest common divisor of two
 * numbers. A topic gives the range, drawGcdRow redraws both numbers until they share a divisor,
 * and fillGcdPage collects the rows into one set. showSet must write that set before fitRows,
 * which measures the written controls and keys.
 */
#include "drills/divisors/gcd.h"

#include <array>
#include <utility>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/new_rows.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

constexpr std::array<GcdTopic, 2> kTopics{{
    {"求最大公约数（简单）", "求最大公约数(简单)   在括号内填入适当的数", 2, 20},
    {"求最大公约数（中等）", "求最大公约数(中等)   在括号内填入适当的数", 20, 120},
}};
constexpr TopicTable<GcdTopic> kTable{kTopics};

}  // namespace

std::span<const GcdTopic> gcdTopics() {
    return kTopics;
}

const GcdTopic* findGcdTopic(std::string_view name) {
    return kTable.find(name);
}

// The loop stops one step early, when y divides x, so the answer is y: 12 and 18 become x = 18, y
// = 12, then x = 12, y = 6, and 6 is returned. If one argument is 0 and the other positive the
// result is 0, not the other number.
long long greatestCommonDivisor(long long a, long long b) {
    long long x = a;
    long long y = b;
    if (x < y) std::swap(x, y);
    while (y != 0 && x % y != 0) {
        const long long r = x % y;
        x = y;
        y = r;
    }
    return y;
}

GcdRow drawGcdRow(const GcdTopic& topic, RandomSource& random) {
    long long a = 0;
    long long b = 0;
    long long g = 1;
    do {
        a = drawInt(random, topic.lo, topic.hi);
        b = drawInt(random, topic.lo, topic.hi);
        g = greatestCommonDivisor(a, b);
    } while (g < 2);
    return {spaced(a) + " 和 " + spaced(b) + " 最大公约数是：(", plain(g)};
}

void fillGcdPage(Form1& f, const GcdTopic& topic) {
    openDrillPage(f, 0, topic.caption);
    f.Picture17.show();  // after a set whose long rows needed its room
    f.Label32.setCaption("1");
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.caption), .page = 0};
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const GcdRow row = asked.drawNew([&] { return drawGcdRow(topic, f.random()); },
                                         [](const GcdRow& r) { return r.question; });
        f.Text1[i].setText({});
        set.rows.push_back({.question = row.question, .closing = ")", .key = row.key});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage0, kPage0Marks);
}

}  // namespace zorvel
