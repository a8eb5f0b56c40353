/*
 * Builds the page-2 exercises whose answer is one number: unit conversions, time intervals and
 * exact quotients of times or money. Each table row pairs a topic name with a draw function that
 * returns the question text and its key; fillSingleAnswerPage calls it kRows times and adds the
 * unit and gap from the same row. Amounts are reduced to the smallest unit in play (minutes,
 * seconds or jiao) before any arithmetic, so no key needs carrying between units.
 */
#include "drills/time/single_answer.h"

#include <array>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/page2_marks.h"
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

// The key is the total in minutes: 3 hours 25 minutes gives 60 * 3 + 25 = 205. With mHi at 60 the
// question may show 60 minutes, and the sum still holds.
SingleRow hoursToMinutes(R& r, long long hLo, long long hHi, long long mHi) {
    const long long h = draw(r, hLo, hHi);
    const long long m = draw(r, 1, mHi);
    return {hm(h, m) + "=（", plain(60 * h + m)};
}

SingleRow hoursToSeconds(R& r, long long hLo, long long hHi) {
    const long long h = draw(r, hLo, hHi);
    const long long m = draw(r, 1, 60);
    const long long s = draw(r, 1, 60);
    // For 1 hour 60 minutes 60 seconds the key is 3600 + 3600 + 60 = 7260.
    return {hm(h, m) + spaced(s) + "秒=（", plain(3600 * h + 60 * m + s)};
}

// From h1:m1 to h2:m2 of the same day.
SingleRow interval(R& r, long long h1Lo, long long h1Hi, long long m1Lo, long long m1Hi,
                   long long h2Lo, long long h2Hi, long long m2Lo, long long m2Hi) {
    // Nothing here checks that the end follows the start; the ranges passed in must ensure it. In
    // the easy topic the closest pair is 12:30 to 13:40, giving 820 - 750 = 70.
    const long long h1 = draw(r, h1Lo, h1Hi);
    const long long m1 = draw(r, m1Lo, m1Hi);
    const long long h2 = draw(r, h2Lo, h2Hi);
    const long long m2 = draw(r, m2Lo, m2Hi);
    return {hm(h1, m1) + " 到 " + hm(h2, m2) + "=（", plain((60 * h2 + m2) - (60 * h1 + m1))};
}

// The lambdas capture nothing, so they convert to the plain function pointer in SingleTopic and
// the table can stay constexpr.
constexpr std::array<SingleTopic, 10> kTopics{{
    {"时转分（简单）", "）分", 100, false, [](R& r) { return hoursToMinutes(r, 1, 9, 40); }},
    {"时转分（较难）", "）分", 100, true, [](R& r) { return hoursToMinutes(r, 12, 100, 60); }},
    {"时转秒（简单）", "）秒", 100, false, [](R& r) { return hoursToSeconds(r, 1, 12); }},
    {"时转秒（较难）", "）秒", 100, false, [](R& r) { return hoursToSeconds(r, 24, 100); }},
    {"时间间隔（简单）", "）分", 100, false,
     [](R& r) { return interval(r, 1, 12, 0, 30, 13, 24, 40, 60); }},
    {"时间间隔（中等）", "）分", 100, false,
     [](R& r) { return interval(r, 1, 12, 40, 60, 13, 50, 0, 30); }},
    {"时间间隔（较难）", "）分", 100, false,
     [](R& r) {
         // To a time of the next day: what is left of the first day, then the second's part.
         const long long h1 = draw(r, 12, 23);
         const long long m1 = draw(r, 40, 60);
         const long long h2 = draw(r, 1, 12);
         const long long m2 = draw(r, 0, 30);
         // From 23:50 to 1:20 the next day is 1440 - 1430 + 80 = 90 minutes.
         return SingleRow{hm(h1, m1) + " 到 第二天的" + hm(h2, m2) + "=（",
                          plain(1440 - (60 * h1 + m1) + (60 * h2 + m2))};
     }},
    {"时间计算（除2）", "）倍", 0, false,
     [](R& r) {
         long long h1, m1, h2, m2;
         // All four numbers are drawn again until the division is exact, as 780 / 65 = 12 for 13
         // hours against 1 hour 5 minutes. h2 starts at 1, so the divisor is at least 60 and the
         // remainder is never taken by zero.
         do {
             h1 = draw(r, 13, 125);
             m1 = draw(r, 0, 60);
             h2 = draw(r, 1, 12);
             m2 = draw(r, 0, 50);
         } while ((60 * h1 + m1) % (60 * h2 + m2) != 0);
         return SingleRow{hm(h1, m1) + "÷" + hm(h2, m2) + " =（",
                          plain((60 * h1 + m1) / (60 * h2 + m2))};
     }},
    {"人民币（元转角）", "）角", 0, false,
     [](R& r) {
         const long long y = draw(r, 1, 15);
         const long long j = draw(r, 0, 9);
         return SingleRow{spaced(y) + "元" + spaced(j) + "角" + " =（", plain(10 * y + j)};
     }},
    {"人民币（除法2）", "）倍", 0, false,
     [](R& r) {
         long long y1, j1, y2, j2;
         // Works in jiao: 42 / 14 = 3 is kept, 43 / 14 is drawn again. A dividend smaller than its
         // divisor leaves itself as remainder, so it is rejected too and the key is at least 1.
         do {
             y1 = draw(r, 1, 200);
             j1 = draw(r, 1, 9);
             y2 = draw(r, 1, 15);
             j2 = draw(r, 1, 9);
         } while ((10 * y1 + j1) % (10 * y2 + j2) != 0);
         return SingleRow{spaced(y1) + "元" + spaced(j1) + "角" + "÷" + spaced(y2) + "元" +
                              spaced(j2) + "角" + " =（",
                          plain((10 * y1 + j1) / (10 * y2 + j2))};
     }},
}};
constexpr TopicTable<SingleTopic> kTable{kTopics};

}  // namespace

std::span<const SingleTopic> singleTopics() {
    return kTopics;
}

const SingleTopic* findSingleTopic(std::string_view name) {
    return kTable.find(name);
}

void fillSingleAnswerPage(Form1& f, const SingleTopic& topic) {
    openDrillPage(f, 2, topic.name);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 2};
    for (int i = 0; i < kRows; ++i) {
        const SingleRow row = topic.draw(f.random());
        // Only the text depends on keepsTyped; the box is enabled again either way.
        if (!topic.keepsTyped) f.Text3[i].setText({});
        f.Text3[i].setEnabled(true);
        set.rows.push_back({.question = row.question,
                            .closing = std::string(topic.unit),
                            .key = row.key,
                            .boxGap = topic.gap,
                            .markGap = topic.gap});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage2, page2Marks(f));
}

}  // namespace zorvel
