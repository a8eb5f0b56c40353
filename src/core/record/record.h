#pragma once
// The learner record: the children who practise on this computer and every set they have had
// marked, kept on the machine. The rules live here, with no SQL and no Qt; a RecordStore keeps
// the values (src/store/ holds the SQLite one) and a RecordClock says what time it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::record {

// ---- time ----

class RecordClock {
public:
    virtual ~RecordClock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t now() const = 0;
};

// The computer's own clock.
class SystemClock final : public RecordClock {
public:
    std::int64_t now() const override;
};

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// The local calendar time of `seconds` (the machine's time zone).
LocalTime localTime(std::int64_t seconds);
// A local calendar day as a number that grows by one a day (days since 1970-01-01 in the
// proleptic calendar); two moments share a day exactly when they share this number.
std::int64_t localDay(std::int64_t seconds);
// "2026-12-17 08:05:09"
std::string localTimeText(std::int64_t seconds);
// "2026-12-17"
std::string localDayText(std::int64_t day);

// ---- children ----

struct Child {
    std::int64_t id = 0;
    std::string name{};
    bool operator==(const Child&) const = default;
};

// The guest, there from the first start; its sets are kept like anyone's.
inline constexpr std::string_view kGuestName = "访客";
inline constexpr int kLongestName = 20;  // characters, of any script

// A name as it is kept: spaces at either end dropped. Empty when the name is not allowed: no
// character left, more than kLongestName characters, a control character, or text that is not
// UTF-8. `why` then says what is wrong, for the child or parent who typed it.
std::string cleanName(std::string_view typed, std::string* why = nullptr);

// ---- sets ----

// How a set came about; the export writes these words.
enum class Mode { Practice, Redo, Sprint };
std::string_view modeText(Mode mode);  // 练习, 重练, 挑战

struct KeptRow {
    int number = 0;          // 1 to 10, as the page counts its rows
    std::string question{};  // the question as the child saw it, picture rows described
    std::string answer{};    // what the child typed (both parts of a two-part answer)
    std::string key{};       // the right answer as the marker shows it
    bool right = false;
    bool operator==(const KeptRow&) const = default;
};

struct KeptSet {
    std::int64_t id = 0;  // the store's number; 0 before it is kept
    std::int64_t childId = 0;
    std::string drawId{};       // one draw of one page: marking it again replaces its marks
    std::int64_t markedAt = 0;  // seconds since 1970 UTC, the last marking
    Mode mode = Mode::Practice;
    int tab = 0;               // 1 to 13
    std::string tabCaption{};  // the tab's caption
    std::string family{};      // the topic's family in the tree
    std::string topic{};
    int seconds = 0;
    // A sprint's length as the child chose it ("1分钟", "50题"); empty for other sets.
    std::string length{};
    std::vector<KeptRow> rows{};
    int rightCount() const;
    bool operator==(const KeptSet&) const = default;
};

// ---- the store ----

struct Mistake;  // record/notebook.h

struct StoreResult {
    bool ok = true;
    std::string message{};  // for the user when not ok: what failed and what it means
};

class RecordStore {
public:
    virtual ~RecordStore() = default;
    // Every child, the guest first, then by name.
    virtual std::vector<Child> children() = 0;
    // Adds a child of a cleaned, new name; nullopt (and why) when the store refuses it.
    virtual std::optional<Child> addChild(const std::string& name, StoreResult* result) = 0;
    virtual StoreResult renameChild(std::int64_t id, const std::string& name) = 0;
    // Removes the child and every set it has kept.
    virtual StoreResult removeChild(std::int64_t id) = 0;
    // Keeps a set in one transaction: a set of the same child and draw is replaced, with its
    // rows. Returns the set's number through `id` when given.
    virtual StoreResult keepSet(const KeptSet& set, std::int64_t* id = nullptr) = 0;
    // The child's sets marked at or after `since` (seconds since 1970), oldest first, with their
    // rows; every set when `since` is 0.
    virtual std::vector<KeptSet> sets(std::int64_t childId, std::int64_t since = 0) = 0;
    // Keeps a set and the 错题本 entries it changes (notebookChanges) in one transaction: an entry
    // of id 0 is added, any other replaced.
    virtual StoreResult keepSetWithMistakes(const KeptSet& set,
                                            const std::vector<Mistake>& mistakes,
                                            std::int64_t* id = nullptr) = 0;
    // The child's 错题本 entries, open and mastered, oldest first; only those of one topic when
    // `tab` is not 0.
    virtual std::vector<Mistake> mistakes(std::int64_t childId, int tab = 0,
                                          const std::string& topic = {}) = 0;
    // A small named value kept with the record (the chosen child).
    virtual std::optional<std::string> setting(const std::string& name) = 0;
    virtual StoreResult setSetting(const std::string& name, const std::string& value) = 0;
};

// ---- what the record shows ----

struct Totals {
    int sets = 0;
    int rows = 0;
    int right = 0;
    int seconds = 0;
    // Right rows in percent, rounded half up; 0 without rows.
    int rightPercent() const;
    // Whole minutes, rounded half up.
    int minutes() const;
};

// The sets of the last seven local days, today included.
Totals weekTotals(const std::vector<KeptSet>& sets, std::int64_t now);

struct DayFigures {
    std::int64_t day = 0;  // localDay()
    Totals totals{};
};
// Every local day from the first set's to today's that has a set, oldest first.
std::vector<DayFigures> daysOf(const std::vector<KeptSet>& sets);

struct TopicFigures {
    int tab = 0;
    std::string tabCaption{}, family{}, topic{};
    Totals totals{};
    std::int64_t lastMarkedAt = 0;
    // Seconds a row on average, to one decimal (tenths of a second), rounded half up.
    int tenthsPerRow() const;
};
// One line per topic (tab, family, topic), in the order of tab, family and topic.
std::vector<TopicFigures> topicsOf(const std::vector<KeptSet>& sets);
// Up to `count` topics with the lowest right percentage (ties: more rows first, then the one
// practised longest ago), among those with at least one wrong row.
std::vector<TopicFigures> weakestTopics(const std::vector<TopicFigures>& topics, int count = 5);

// ---- export ----

// The CSV header, exactly as spreadsheets show it.
inline constexpr std::string_view kCsvHeader =
    "孩子,时间,方式,标签,类别,题目,第几题,题,答案,正确答案,对错,用时秒";
// One CSV file: a UTF-8 byte-order mark, the header, then a line per row of every set, CRLF line
// ends, fields quoted as RFC 4180 asks, and a field a spreadsheet would run as a formula kept as
// text.
struct ChildSets {
    std::string childName{};
    std::vector<KeptSet> sets{};
};
std::string csvOf(const std::vector<ChildSets>& children);
// One field as written: quoted when it holds a comma, a quote, CR or LF; a leading = + - @, tab or
// CR gets an apostrophe first, so the cell stays text.
std::string csvField(std::string_view text);

}  // namespace zorvel::record
