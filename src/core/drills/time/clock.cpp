#include "drills/time/clock.h"

#include <array>
#include <cmath>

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

// The dial's own value of pi: the hands sit where this constant puts them.
constexpr double kPi = 3.14159;

HandEnd handEnd(double degreesFromTwelve, double length) {
    const auto angle = static_cast<float>(kPi * (180.0 - degreesFromTwelve) / 180.0);
    return {static_cast<float>(length * std::sin(angle)),
            static_cast<float>(length * std::cos(angle))};
}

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

HandEnd minuteHandEnd(int minute) {
    return handEnd(6.0 * minute, 65);
}

HandEnd hourHandEnd(int hour, int minute) {
    return handEnd(30.0 * hour + 30.0 * minute / 60.0, 40);
}

ClockRow drawClockRow(const ClockTopic& topic, RandomSource& random) {
    const int hour =
        static_cast<int>(topic.afternoon ? drawInt(random, 12, 22) : drawInt(random, 1, 10));
    const int minute = drawMinute(topic, random);
    const std::string mm = (minute < 10 ? "0" : "") + plain(minute);
    return {hour,
            minute,
            minuteHandEnd(minute),
            hourHandEnd(hour, minute),
            plain(hour) + ":" + mm,
            plain(hour) + "：" + mm};
}

bool fillClockPage(Form1& f, std::string_view name) {
    const ClockTopic* topic = findClockTopic(name);
    if (topic == nullptr) return false;
    f.mysub();
    f.Frame1[1].show();
    f.Frame1[1].setCaption(std::string(topic->name));
    ExerciseSet set{
        .topic = std::string(topic->name), .caption = std::string(topic->name), .page = 1};
    for (int i = 0; i < kRows; ++i) {
        const ClockRow row = drawClockRow(*topic, f.random());
        set.rows.push_back({.key = row.key,
                            .alternative = row.fullWidth,
                            .clock = ClockTime{row.hour, row.minute}});
    }
    showSet(f, std::move(set));
    return true;
}

void markPage1(Form1& f) {
    markPage(f, kPage1, kPage1Marks);
}

}  // namespace zorvel
