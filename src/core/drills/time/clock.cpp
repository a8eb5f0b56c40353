/*
 * Draws clock-reading rows for page 1 and hands them to the form as one ExerciseSet. fillClockPage
 * asks drawClockRow for kRows rows, and each takes its hour first and its minute second from the
 * form's random source, so changing that order changes the rows a given random sequence yields.
 * markPage1 later marks the page with the fixed page-1 marks.
 */
#include "drills/time/clock.h"

#include <array>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

constexpr std::array<ClockTopic, 2> kTopics{{
    {"看表读时间（上午）", false},
    {"看表读时间（下午）", true},
}};
constexpr TopicTable<ClockTopic> kTable{kTopics};

// Rejection leaves only multiples of 5: 5 to 55 in the afternoon, 0 to 55 in the morning. A
// redrawn -1 cannot slip through, because -1 % 5 is -1 in C++.
int drawMinute(const ClockTopic& topic, RandomSource& random) {
    long long m = drawInt(random, 1, 58);
    if (topic.afternoon) {
        while (m % 5 != 0) m = drawInt(random, 1, 58);
    } else {
        // The redraw's range differs from the first draw's, and only it can give a full hour.
        while (m % 5 != 0) m = drawInt(random, -1, 56);
    }
    return static_cast<int>(m);
}

}  // namespace

std::span<const ClockTopic> clockTopics() {
    return kTopics;
}

const ClockTopic* findClockTopic(std::string_view name) {
    return kTable.find(name);
}

ClockRow drawClockRow(const ClockTopic& topic, RandomSource& random) {
    const int hour =
        static_cast<int>(topic.afternoon ? drawInt(random, 12, 22) : drawInt(random, 1, 10));
    const int minute = drawMinute(topic, random);
    // Only the minute is padded: hour 9 and minute 5 give "9:05", not "09:05".
    const std::string mm = (minute < 10 ? "0" : "") + plain(minute);
    return {hour,
            minute,
            minuteHandEnd(minute),
            hourHandEnd(hour, minute),
            plain(hour) + ":" + mm,
            plain(hour) + "：" + mm};
}

void fillClockPage(Form1& f, const ClockTopic& topic) {
    f.mysub();
    f.Frame1[1].show();
    f.Frame1[1].setCaption(std::string(topic.name));
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 1};
    for (int i = 0; i < kRows; ++i) {
        const ClockRow row = drawClockRow(topic, f.random());
        // The key has the ASCII colon and the alternative the full-width one, so both spellings
        // travel with the row.
        set.rows.push_back({.key = row.key,
                            .alternative = row.fullWidth,
                            .clock = ClockTime{row.hour, row.minute}});
    }
    showSet(f, std::move(set));
}

void markPage1(Form1& f) {
    markPage(f, kPage1, kPage1Marks);
}

}  // namespace zorvel
