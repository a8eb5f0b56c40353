/*
 * Builds and marks the page-3 exercises, whose answer has a larger and a smaller unit. A topic's
 * draw function computes a total in the smaller unit, or carries by hand, and returns the question
 * with the answer already split; fillTwoPartPage adds the unit texts and stores the set with the
 * topic name as caption. markPage3 finds its rule through that caption, so topic names must agree
 * between the topic table and the rule table.
 */
#include "drills/time/two_part.h"

#include <array>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/new_rows.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

std::string hm(long long h, long long m) {
    return spaced(h) + "小时" + spaced(m) + "分";
}
std::string yj(long long y, long long j) {
    return spaced(y) + "元" + spaced(j) + "角";
}

// Expects a total that is not negative: 135 becomes 2 hours 15 minutes, while -5 would become 0
// and -5. Callers keep the total at zero or above.
TwoPartRow inHours(std::string question, long long minutes) {
    return {std::move(question), minutes / 60, minutes % 60};
}
// One yuan is ten jiao, so 27 jiao becomes 2 and 7.
TwoPartRow inYuan(std::string question, long long jiao) {
    return {std::move(question), jiao / 10, jiao % 10};
}

TwoPartRow minutesToHours(R& r, long long lo, long long hi) {
    const long long m = draw(r, lo, hi);
    return inHours(spaced(m) + "分=（", m);
}

TwoPartRow secondsToMinutes(R& r, long long lo, long long hi) {
    const long long s = draw(r, lo, hi);
    return {spaced(s) + "秒=（", s / 60, s % 60};
}

// 人民币（减法）: a whole number of yuan, larger row by row, minus yuan and jiao.
struct Minuend {
    long long yuan, subtrahendMax;
};
// Indexed by the row number on the page, so there must be an entry for each of the kRows rows.
// subtrahendMax is one less than yuan, which keeps the difference positive even with 9 jiao added:
// 100 yuan minus 99 yuan 9 jiao is 1000 - 999 = 1 jiao.
constexpr std::array<Minuend, 10> kMinuends{{
    {5, 4},
    {5, 4},
    {5, 4},
    {10, 9},
    {10, 9},
    {10, 9},
    {50, 49},
    {50, 49},
    {100, 99},
    {100, 99},
}};

constexpr std::array<TwoPartTopic, 13> kTopics{{
    {"分转时（简单）", TwoPartUnits::HoursMinutes,
     [](R& r, int) { return minutesToHours(r, 100, 1000); }},
    {"分转时（较难）", TwoPartUnits::HoursMinutes,
     [](R& r, int) { return minutesToHours(r, 2000, 10000); }},
    {"秒转分（简单）", TwoPartUnits::MinutesSeconds,
     [](R& r, int) { return secondsToMinutes(r, 100, 1000); }},
    {"秒转分（较难）", TwoPartUnits::MinutesSeconds,
     [](R& r, int) { return secondsToMinutes(r, 1000, 10898); }},
    {"时间计算（加）", TwoPartUnits::HoursMinutes,
     [](R& r, int) {
         const long long h1 = draw(r, 1, 15);
         const long long m1 = draw(r, 40, 60);
         const long long h2 = draw(r, 1, 15);
         const long long m2 = draw(r, 0, 28);
         // Full hours in the minute sum carry over: 3 h 50 min + 2 h 20 min has 70 minutes, so the
         // answer is 3 + 2 + 1 = 6 hours and 10 minutes. The minutes sum to at most 88, so the
         // carry is 0 or 1.
         return TwoPartRow{hm(h1, m1) + "+" + hm(h2, m2) + " （", h1 + h2 + (m1 + m2) / 60,
                           (m1 + m2) % 60};
     }},
    {"时间计算（减）", TwoPartUnits::HoursMinutes,
     [](R& r, int) {
         long long h1 = draw(r, 1, 50);
         long long m1 = draw(r, 0, 60);
         long long h2 = draw(r, 1, 25);
         long long m2 = draw(r, 0, 60);
         // A negative difference is drawn again, from narrower ranges.
         while (60 * h1 + m1 < 60 * h2 + m2) {
             h1 = draw(r, 1, 24);
             m1 = draw(r, 0, 60);
             h2 = draw(r, 1, 15);
             m2 = draw(r, 0, 60);
         }
         // The loop has ended, so the difference is zero or more, as inHours needs.
         return inHours(hm(h1, m1) + "-" + hm(h2, m2) + " （", (60 * h1 + m1) - (60 * h2 + m2));
     }},
    {"时间计算（乘）", TwoPartUnits::HoursMinutes,
     [](R& r, int) {
         const long long h = draw(r, 1, 18);
         const long long m = draw(r, 0, 60);
         const long long k = draw(r, 1, 15);
         // Multiplying the total and splitting afterwards does the carrying: 3 times 2 h 40 min is
         // 480 minutes, giving 8 and 0.
         return inHours(hm(h, m) + "×" + spaced(k) + " （", k * (60 * h + m));
     }},
    {"时间计算（除1）", TwoPartUnits::HoursMinutes,
     [](R& r, int) {
         const long long h = draw(r, 17, 250);
         const long long m = draw(r, 0, 60);
         const long long k = draw(r, 1, 16);
         // The quotient need not be exact and is rounded to a whole minute: 17 h ÷ 7 is 1020 / 7 =
         // 145.7, so 146 minutes, or 2 h 26 min.
         return inHours(hm(h, m) + "÷" + spaced(k) + " （", roundHalfUp(60 * h + m, k));
     }},
    {"人民币（角转元）", TwoPartUnits::YuanJiao,
     [](R& r, int) {
         const long long j = draw(r, 10, 150);
         return inYuan(spaced(j) + "角=（", j);
     }},
    {"人民币（加法）", TwoPartUnits::YuanJiao,
     [](R& r, int) {
         const long long y1 = draw(r, 1, 15);
         const long long j1 = draw(r, 1, 9);
         const long long y2 = draw(r, 1, 15);
         const long long j2 = draw(r, 1, 9);
         return inYuan(yj(y1, j1) + "+" + yj(y2, j2) + "=（", (10 * y1 + j1) + (10 * y2 + j2));
     }},
    {"人民币（减法）", TwoPartUnits::YuanJiao,
     [](R& r, int row) {
         // The one topic that uses the row number; the other draw functions ignore it.
         const Minuend& a = kMinuends[static_cast<std::size_t>(row)];
         const long long b = draw(r, 1, a.subtrahendMax);
         const long long c = draw(r, 1, 9);
         return inYuan(spaced(a.yuan) + "元" + " - " + yj(b, c) + "=（",
                       10 * a.yuan - (10 * b + c));
     }},
    {"人民币（乘法）", TwoPartUnits::YuanJiao,
     [](R& r, int) {
         const long long y = draw(r, 1, 15);
         const long long j = draw(r, 1, 9);
         const long long k = draw(r, 1, 13);
         return inYuan(yj(y, j) + "×" + spaced(k) + "=（", k * (10 * y + j));
     }},
    {"人民币（除法1）", TwoPartUnits::YuanJiao,
     [](R& r, int) {
         const long long y = draw(r, 15, 200);
         const long long j = draw(r, 1, 9);
         const long long k = draw(r, 1, 13);
         // Rounds to a whole jiao: 15 yuan 1 jiao ÷ 2 is 75.5 jiao, which goes up to 76, or 7 yuan
         // 6 jiao.
         return inYuan(yj(y, j) + "÷" + spaced(k) + "=（", roundHalfUp(10 * y + j, k));
     }},
}};
constexpr TopicTable<TwoPartTopic> kTable{kTopics};

struct UnitTexts {
    std::string_view first, second;
};

// The first text closes the first answer's bracket and opens the second's; the second text closes
// that one.
constexpr UnitTexts unitTexts(TwoPartUnits units) {
    switch (units) {
        case TwoPartUnits::HoursMinutes: return {"）小时（", "）分"};
        case TwoPartUnits::MinutesSeconds: return {"）分（", "）秒"};
        case TwoPartUnits::YuanJiao: return {"）元（", "）角"};
    }
    // Reached only by a value that is none of the enumerators; both texts are then empty.
    return {};
}

// Each two-part topic needs an entry here, since markPage3 marks nothing for a caption it cannot
// find. The order of entries is free, as the lookup goes by name.
constexpr std::array<Page3Rule, 13> kRules{{
    // No space after "×" in this one rule.
    {"分转时（较难）", " ×正确答案是：", "小时", "分", false},
    {"分转时（简单）", " ×正确答案是：", "小时", "分", false},
    {"秒转分（简单）", " × 正确答案是：", "分", "秒", false},
    {"秒转分（较难）", " × 正确答案是：", "分", "秒", false},
    {"时间计算（减）", " × 正确答案是：", "小时", "分", false},
    {"时间计算（加）", " × 正确答案是：", "小时", "分", false},
    {"时间计算（除1）", " × 正确答案是：", "小时", "分", false},
    {"时间计算（乘）", " × 正确答案是：", "小时", "分", false},
    {"人民币（减法）", " × 正确答案是：", "元", "角", true},
    {"人民币（加法）", " × 正确答案是：", "元", "角", true},
    {"人民币（角转元）", " × 正确答案是：", "元", "角", true},
    {"人民币（除法1）", " × 正确答案是：", "元", "角", true},
    {"人民币（乘法）", " × 正确答案是：", "元", "角", true},
}};
constexpr TopicTable<Page3Rule> kRuleTable{kRules};

}  // namespace

// Adds half a divisor before the integer division, with both sides doubled so that an odd d loses
// nothing: 7 / 2 gives (14 + 2) / 4 = 4, and 10 / 3 gives 23 / 6 = 3.
long long roundHalfUp(long long n, long long d) {
    return (2 * n + d) / (2 * d);
}

std::span<const TwoPartTopic> twoPartTopics() {
    return kTopics;
}

const TwoPartTopic* findTwoPartTopic(std::string_view name) {
    return kTable.find(name);
}

std::span<const Page3Rule> page3Rules() {
    return kRules;
}

void fillTwoPartPage(Form1& f, const TwoPartTopic& topic) {
    openDrillPage(f, 3, topic.name);
    const UnitTexts units = unitTexts(topic.units);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 3};
    // One object serves the whole page, and rows are told apart by their question text, so it must
    // stay outside the loop.
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const TwoPartRow row = asked.drawNew([&] { return topic.draw(f.random(), i); },
                                             [](const TwoPartRow& r) { return r.question; });
        set.rows.push_back({.question = row.question,
                            .between = std::string(units.first),
                            .closing = std::string(units.second),
                            .key = plain(row.first),
                            .key2 = plain(row.second)});
    }
    showSet(f, std::move(set));
}

void markPage3(Form1& f) {
    // The picture is hidden and the interval zeroed before the lookup, so this happens even when
    // no rule matches. A money rule shows the picture again below.
    f.Picture16.hide();
    f.Timer1.setInterval(0);
    const Page3Rule* rule = kRuleTable.find(f.sets[3].caption);
    if (rule == nullptr) return;
    if (rule->money) f.Picture16.show();
    // The second unit goes in ahead of the first.
    markPage(f, kPage3, {" √", rule->wrongPrefix, rule->secondUnit, rule->firstUnit});
}

}  // namespace zorvel
