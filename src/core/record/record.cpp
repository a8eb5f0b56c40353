/*
 * Holds the record's calculations: local dates, name checking, practice totals and the CSV export.
 * Times are seconds since 1970 and are turned into local day numbers wherever days are compared or
 * grouped. The summaries all add sets up through one add() helper, and the rounded figures are
 * worked out from those sums in whole numbers. Nothing here keeps state between calls.
 */
#include "record/record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>

#include "common/utf8.h"

namespace zorvel::record {

std::int64_t SystemClock::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

LocalTime localTime(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year. 1970-01-01 becomes year 1969, day 306.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years too, so yoe stays within 0
    // to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01 the era is 4 and doe 135080: 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string twoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

}  // namespace

// Counts calendar dates instead of dividing the seconds by 86400, so neighbouring local dates
// differ by exactly 1 even when the clocks change and a day has 23 or 25 hours.
std::int64_t localDay(std::int64_t seconds) {
    const LocalTime t = localTime(seconds);
    return daysFromCivil(t.year, t.month, t.day);
}

std::string localTimeText(std::int64_t seconds) {
    const LocalTime t = localTime(seconds);
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + " " +
           twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::string localDayText(std::int64_t day) {
    // The civil date of a day number (the inverse of daysFromCivil).
    const std::int64_t z = day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365. The last one matters only on
    // the era's final day: doe 146096 gives 145999 / 365 = 399, where it would otherwise give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the year they belong to. Day 0 gives yoe 369 in era 4 and
    // month 1, so 369 + 1600 + 1 = 1970.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    return std::to_string(y) + "-" + twoDigits(static_cast<int>(m)) + "-" +
           twoDigits(static_cast<int>(d));
}

// An empty result means the name was refused, with the reason in why unless that is null; on
// success why is left untouched.
std::string cleanName(std::string_view typed, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why != nullptr) *why = reason;
        return std::string();
    };
    const std::optional<std::u32string> decoded = utf8Decode(typed);
    if (!decoded) return refuse("名字里有无法识别的字符。");
    // Works on code points, so a Chinese character counts as one towards the length limit and not
    // as its several bytes.
    std::u32string name = *decoded;
    // Only the ordinary and the full-width space are trimmed. A tab at either end stays and is
    // refused below as a control character.
    auto isSpace = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
    while (!name.empty() && isSpace(name.front())) name.erase(name.begin());
    while (!name.empty() && isSpace(name.back())) name.pop_back();
    if (name.empty()) return refuse("请输入名字。");
    for (char32_t c : name)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            return refuse("名字里不能有控制字符。");
    if (name.size() > static_cast<std::size_t>(kLongestName)) return refuse("名字最多 20 个字。");
    return utf8Encode(name);
}

std::string_view modeText(Mode mode) {
    switch (mode) {
        case Mode::Practice: return "练习";
        case Mode::Redo: return "重练";
        case Mode::Sprint: return "挑战";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

int KeptSet::rightCount() const {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const KeptRow& r) { return r.right; }));
}

namespace {

int roundedPercent(int part, int whole) {
    // Adds half before the division cuts off, so halves round up: 1 of 8 is (200 + 8) / 16 = 13.
    // With no rows the result is 0 instead of a division by zero.
    return whole == 0 ? 0 : (200 * part + whole) / (2 * whole);
}

void add(Totals& totals, const KeptSet& set) {
    ++totals.sets;
    totals.rows += static_cast<int>(set.rows.size());
    totals.right += set.rightCount();
    totals.seconds += set.seconds;
}

}  // namespace

int Totals::rightPercent() const {
    return roundedPercent(right, rows);
}

int Totals::minutes() const {
    // Rounds to the nearest minute: 89 seconds give 1, 90 give 2.
    return (seconds + 30) / 60;
}

Totals weekTotals(const std::vector<KeptSet>& sets, std::int64_t now) {
    const std::int64_t today = localDay(now);
    Totals totals;
    for (const KeptSet& set : sets) {
        const std::int64_t day = localDay(set.markedAt);
        // Today and the six days before it: if today is day 100, days 94 to 100 count. A set dated
        // after today is left out.
        if (day > today - 7 && day <= today) add(totals, set);
    }
    return totals;
}

std::vector<DayFigures> daysOf(const std::vector<KeptSet>& sets) {
    // The map's order puts the oldest day first. Days without a set do not appear.
    std::map<std::int64_t, Totals> byDay;
    for (const KeptSet& set : sets) add(byDay[localDay(set.markedAt)], set);
    std::vector<DayFigures> out;
    for (const auto& [day, totals] : byDay) out.push_back({day, totals});
    return out;
}

int TopicFigures::tenthsPerRow() const {
    // Tenths of a second per row, rounded like roundedPercent(): 100 seconds over 30 rows give
    // 2030 / 60 = 33, that is 3.3 seconds.
    return totals.rows == 0 ? 0 : (20 * totals.seconds + totals.rows) / (2 * totals.rows);
}

std::vector<TopicFigures> topicsOf(const std::vector<KeptSet>& sets) {
    std::map<std::tuple<int, std::string, std::string>, TopicFigures> byTopic;
    for (const KeptSet& set : sets) {
        TopicFigures& t = byTopic[{set.tab, set.family, set.topic}];
        t.tab = set.tab;
        // The last set in the input decides the caption, whereas lastMarkedAt takes the latest
        // time whatever the input order.
        t.tabCaption = set.tabCaption;
        t.family = set.family;
        t.topic = set.topic;
        add(t.totals, set);
        t.lastMarkedAt = std::max(t.lastMarkedAt, set.markedAt);
    }
    std::vector<TopicFigures> out;
    for (auto& [key, figures] : byTopic) out.push_back(std::move(figures));
    return out;
}

std::vector<TopicFigures> weakestTopics(const std::vector<TopicFigures>& topics, int count) {
    std::vector<TopicFigures> out;
    for (const TopicFigures& t : topics)
        if (t.totals.right < t.totals.rows) out.push_back(t);
    // Compared exactly (right / rows as a fraction), not by the rounded percentage.
    std::stable_sort(out.begin(), out.end(), [](const TopicFigures& a, const TopicFigures& b) {
        // Cross-multiplied in a wider type to avoid rounding and int overflow: for 3 of 4 against
        // 5 of 7, 21 is compared with 20, so 5 of 7 is the weaker. Topics with no mistakes, or no
        // rows, were dropped above.
        const long long left = static_cast<long long>(a.totals.right) * b.totals.rows;
        const long long right = static_cast<long long>(b.totals.right) * a.totals.rows;
        if (left != right) return left < right;
        // At equal shares the topic with more rows comes first, then the one practised longest
        // ago.
        if (a.totals.rows != b.totals.rows) return a.totals.rows > b.totals.rows;
        return a.lastMarkedAt < b.lastMarkedAt;
    });
    // A negative count is treated as 0 and gives an empty list.
    if (out.size() > static_cast<std::size_t>(std::max(count, 0)))
        out.resize(static_cast<std::size_t>(std::max(count, 0)));
    return out;
}

// A leading character that a spreadsheet may take as the start of a formula gets an apostrophe in
// front, which also affects negative numbers: -5 becomes '-5. This comes before quoting so the
// apostrophe ends up inside the quotes: -3,5 becomes "'-3,5". Quotes within a field are doubled.
std::string csvField(std::string_view text) {
    std::string field(text);
    if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' ||
                           field[0] == '@' || field[0] == '\t' || field[0] == '\r'))
        field.insert(field.begin(), '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csvOf(const std::vector<ChildSets>& children) {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; it must be
    // the very first bytes.
    std::string out = "\xEF\xBB\xBF";
    out += kCsvHeader;
    out += "\r\n";
    for (const ChildSets& child : children) {
        for (const KeptSet& set : child.sets) {
            for (const KeptRow& row : set.rows) {
                // The order here must match the columns of kCsvHeader. The seconds are those of
                // the whole set, repeated on each of its rows, so adding up that column counts
                // them several times.
                const std::string fields[] = {child.childName,
                                              localTimeText(set.markedAt),
                                              std::string(modeText(set.mode)),
                                              set.tabCaption,
                                              set.family,
                                              set.topic,
                                              std::to_string(row.number),
                                              row.question,
                                              row.answer,
                                              row.key,
                                              row.right ? "√" : "×",
                                              std::to_string(set.seconds)};
                bool first = true;
                for (const std::string& f : fields) {
                    if (!first) out += ',';
                    out += csvField(f);
                    first = false;
                }
                out += "\r\n";
            }
        }
    }
    return out;
}

}  // namespace zorvel::record
