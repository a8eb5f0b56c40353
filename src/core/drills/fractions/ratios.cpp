#include "drills/fractions/ratios.h"

#include <algorithm>
#include <numeric>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/new_rows.h"
#include "drills/page2_marks.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// Draws that are taken again until they fit stop here; the chance of getting this far with a
// real source is far below one in a billion, and what follows is then a fixed choice that fits.
constexpr int kMaxTries = 1000;

struct Range {
    long long lo, hi;
};

// p : q = p·n : q·n scaled by m on the left, one term hidden. With m = 1 the right ratio is the
// left one made n times larger, and the unknown is the last term.
Page2Exercise proportion(R& r, Range ratio, Range m, Range n, bool anyTerm) {
    long long p = 0, q = 0, left = 0, right = 0;
    bool found = false;
    for (int tries = 0; tries < kMaxTries && !found; ++tries) {
        p = draw(r, ratio.lo, ratio.hi);
        q = draw(r, ratio.lo, ratio.hi);
        left = draw(r, m.lo, m.hi);
        right = draw(r, n.lo, n.hi);
        // Equal terms or two equal ratios make the unknown obvious.
        found = p != q && left != right;
    }
    if (!found) {
        p = ratio.lo;
        q = ratio.lo + 1;
        left = m.lo;
        right = n.lo != m.lo ? n.lo : n.lo + 1;
    }
    const int unknown = anyTerm ? static_cast<int>(draw(r, 0, 3)) : 3;
    return proportionExercise({p * left, q * left, p * right, q * right}, unknown);
}

// A fraction in lowest terms whose denominator comes from `denominators` and whose numerator lies
// in [d · lo, d · hi) (from 1 up for proper fractions).
Page2Exercise fractionToDecimal(R& r, std::span<const long long> denominators, long long lo,
                                long long hi) {
    long long n = 0, d = 0;
    bool found = false;
    for (int tries = 0; tries < kMaxTries && !found; ++tries) {
        d = denominators[static_cast<std::size_t>(
            draw(r, 0, static_cast<long long>(denominators.size()) - 1))];
        n = draw(r, std::max(1LL, d * lo), d * hi - 1);
        found = std::gcd(n, d) == 1;
    }
    if (!found) {
        d = denominators.front();
        n = std::max(1LL, d * lo) + (d * lo == 0 ? 0 : 1);  // lo·d + 1 is prime to d
    }
    return fractionToDecimalExercise(n, d);
}

// The denominators whose fractions end within two places: the easy conversions.
constexpr std::array<long long, 6> kHundredths{2, 4, 5, 10, 20, 25};
constexpr std::array<long long, 10> kSmall{3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::array<long long, 18> kUpTo20{3,  4,  5,  6,  7,  8,  9,  10, 11,
                                            12, 13, 14, 15, 16, 17, 18, 19, 20};

constexpr std::array<Tab5Page2Topic, 6> kPage2Topics{{
    // name, hint shown, generic marking rule, how one exercise is drawn
    {"解比例（简单）", false, true,
     [](R& r) {
         return proportion(r, {1, 9}, {1, 1}, {2, 9}, false);
     }},
    {"解比例（中等）", false, true,
     [](R& r) {
         return proportion(r, {1, 9}, {1, 9}, {1, 9}, true);
     }},
    {"解比例（较难）", false, true,
     [](R& r) {
         return proportion(r, {2, 12}, {2, 12}, {2, 12}, true);
     }},
    {"分数转小数（简单）", true, false,
     [](R& r) { return fractionToDecimal(r, kHundredths, 0, 1); }},
    {"分数转小数（中等）", true, false, [](R& r) { return fractionToDecimal(r, kSmall, 0, 1); }},
    {"分数转小数（较难）", true, false, [](R& r) { return fractionToDecimal(r, kUpTo20, 1, 4); }},
}};
constexpr TopicTable<Tab5Page2Topic> kPage2Table{kPage2Topics};

}  // namespace

void fillRatioPage(Form1& f, const Tab5Page2Topic& topic) {
    openDrillPage(f, 2, topic.name);
    if (topic.genericRule) f.Label32.setCaption("1");
    f.Label31.setVisible(topic.showsHint);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 2};
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const Page2Exercise row = asked.drawNew([&] { return topic.draw(f.random()); },
                                                [](const Page2Exercise& r) { return r.question; });
        f.Text3[i].setText({});
        f.Text3[i].setEnabled(true);
        set.rows.push_back({.question = row.question, .closing = ")", .key = row.key});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage2, page2Marks(f));
    // The tab's own follow-up asks for the first box of page 7, hidden now.
    f.setFocus(f.Text3[0]);
}

std::span<const Tab5Page2Topic> tab5Page2Topics() {
    return kPage2Topics;
}

const Tab5Page2Topic* findTab5Page2Topic(std::string_view name) {
    return kPage2Table.find(name);
}

Page2Exercise proportionExercise(const std::array<long long, 4>& terms, int unknown) {
    std::array<std::string, 4> shown;
    for (std::size_t k = 0; k < terms.size(); ++k)
        shown[k] = static_cast<int>(k) == unknown ? std::string(" x") : spaced(terms[k]);
    return {shown[0] + " :" + shown[1] + " =" + shown[2] + " :" + shown[3] + "，x = (",
            plain(terms[static_cast<std::size_t>(unknown)])};
}

std::string twoDecimals(long long numerator, long long denominator) {
    // Hundredths, half up: floor(100 n / d + 1/2) = floor((200 n + d) / 2d).
    const long long hundredths = (200 * numerator + denominator) / (2 * denominator);
    const long long cents = hundredths % 100;
    return plain(hundredths / 100) + "." + (cents < 10 ? "0" : "") + plain(cents);
}

Page2Exercise fractionToDecimalExercise(long long numerator, long long denominator) {
    return {"把" + spaced(numerator) + "/" + plain(denominator) + " 化成小数，保留两位小数：(",
            twoDecimals(numerator, denominator)};
}

}  // namespace zorvel
