// The learner record's rules: children's names, local days, the week's figures, topics and the
// weakest of them, the CSV export, and a marked set as the record keeps it.

#include "record/record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "record/keeper.h"

using namespace zorvel;
using namespace zorvel::record;

namespace {

// China's time, written as a rule so the test needs no zone database.
class ChinaTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (old != nullptr) saved_ = old;
        hadZone_ = old != nullptr;
        // In a POSIX zone rule the offset is what must be added to local time to reach UTC, so -8
        // means eight hours ahead of it.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        // Without this call the C library could go on using the zone of the test after TZ has been
        // put back.
        tzset();
    }

private:
    std::string saved_;
    // Tells a TZ that was unset from one that was empty, since saved_ is empty in both cases.
    bool hadZone_ = false;
};

// 2026-12-17 00:00:00 in China.
constexpr std::int64_t kMidnight = 1797465600 - 8 * 3600;
// The zone rule has no daylight saving part, so stepping by 24 hours from a midnight lands on a
// midnight again.
constexpr std::int64_t kDay = 24 * 3600;

// The first `right` rows are right and the rest wrong, so setOn(t, 8, 10, 90) is a set of ten rows
// at 80 percent. Tab and family are the same for all sets, which leaves the topic to tell them
// apart.
KeptSet setOn(std::int64_t at, int right, int rows, int seconds, std::string topic = "加法") {
    KeptSet s;
    s.markedAt = at;
    s.tab = 1;
    s.tabCaption = "整数运算";
    s.family = "加法";
    s.topic = std::move(topic);
    s.seconds = seconds;
    for (int i = 0; i < rows; ++i) s.rows.push_back({i + 1, "q", "a", "k", i < right});
    return s;
}

}  // namespace

// A refused name comes back as empty text, and the reason is filled in exactly then. Blanks at the
// ends are cut while those inside stay. The limit of 20 counts characters, not bytes: the twenty
// Chinese characters that pass take 60 bytes in UTF-8.
TEST(RecordNames, CleanNameKeepsAnyScriptAndRefusesWhatCannotBeAName) {
    struct Case {
        std::string typed, kept;
    };
    const Case cases[] = {
        {"小明", "小明"},
        {"Ana", "Ana"},
        {"王 小二", "王 小二"},
        {"  Ana  ", "Ana"},
        {"\xE3\x80\x80小红\xE3\x80\x80", "小红"},  // full-width spaces at the ends
        {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六七八九十"},
        {"一二三四五六七八九十一二三四五六七八九十一", ""},  // 21 characters
        {"", ""},
        {"   ", ""},
        {"a\tb", ""},
        {"a\nb", ""},
        {"a\x7f", ""},
        {"\xC2\x85x", ""},     // a C1 control character
        {"\xff\xfe", ""},      // not UTF-8
        {"\xC0\xAF", ""},      // an overlong slash
        {"\xED\xA0\x80", ""},  // a surrogate
        {"\xE5\xB0", ""},      // cut off in the middle of a character
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(cleanName(c.typed, &why), c.kept) << c.typed;
        EXPECT_EQ(why.empty(), !c.kept.empty()) << c.typed;
    }
}

// A local day is a whole number counted from 1970-01-01 as day 0. China's midnight is 16:00 of the
// day before in UTC, so days taken from UTC would give the 16th for kMidnight instead of the 17th.
TEST_F(ChinaTime, LocalDaysAndTimesFollowTheMachinesZone) {
    EXPECT_EQ(localTimeText(kMidnight + 8 * 3600 + 5 * 60 + 9), "2026-12-17 08:05:09");
    EXPECT_EQ(localTimeText(kMidnight - 1), "2026-12-16 23:59:59");
    EXPECT_EQ(localDay(kMidnight), localDay(kMidnight + kDay - 1));
    EXPECT_EQ(localDay(kMidnight) - 1, localDay(kMidnight - 1));
    EXPECT_EQ(localDayText(localDay(kMidnight)), "2026-12-17");
    EXPECT_EQ(localDayText(localDay(kMidnight - 1)), "2026-12-16");
    EXPECT_EQ(localDayText(0), "1970-01-01");
    EXPECT_EQ(localDayText(localDay(1709164800)), "2024-02-29");  // a leap day, morning in China
}

// The window goes by local dates, not by 168 hours. Counted back in hours from ten o'clock on the
// 17th, it would begin at ten on the 10th and let in the third set, marked one second before
// midnight of that day.
TEST_F(ChinaTime, TheWeekIsTodayAndTheSixDaysBefore) {
    const std::int64_t now = kMidnight + 10 * 3600;
    const std::vector<KeptSet> sets = {
        setOn(kMidnight + 60, 8, 10, 90),              // today
        setOn(kMidnight - 6 * kDay, 5, 10, 45),        // six days ago: in
        setOn(kMidnight - 6 * kDay - 1, 10, 10, 600),  // seven days ago: out
        setOn(kMidnight + kDay, 10, 10, 600),          // tomorrow (a clock put back): out
    };
    const Totals week = weekTotals(sets, now);
    // The two sets inside give 8 + 5 = 13 right of 20 rows, which is 65 percent.
    EXPECT_EQ(week.sets, 2);
    EXPECT_EQ(week.rows, 20);
    EXPECT_EQ(week.right, 13);
    EXPECT_EQ(week.rightPercent(), 65);
    EXPECT_EQ(week.minutes(), 2);  // 135 seconds
    // Empty totals have no rows to divide by, and must answer 0.
    EXPECT_EQ(Totals{}.rightPercent(), 0);
    // The four values are sets, rows, right rows and seconds: 2 of 3 rows right is rounded to 67
    // percent.
    EXPECT_EQ((Totals{1, 3, 2, 29}).rightPercent(), 67);  // 66.67
    EXPECT_EQ((Totals{1, 8, 1, 30}).minutes(), 1);        // half a minute rounds up

    // The sets go in out of order and come out with the oldest day first. No window applies here,
    // so the sets left out of the week have their days too, the 10th and the 18th.
    const std::vector<DayFigures> days = daysOf(sets);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(localDayText(days[0].day), "2026-12-10");
    EXPECT_EQ(days[0].totals.sets, 1);
    EXPECT_EQ(localDayText(days[1].day), "2026-12-11");
    EXPECT_EQ(localDayText(days[2].day), "2026-12-17");
    EXPECT_EQ(days[2].totals.rightPercent(), 80);
}

// The order is by the lowest share of right rows, then by more rows, then by the older last
// marking. C stands before B at 30 percent because of its 20 rows; A, E and F share 70 percent,
// where A has more rows and E was marked before F.
TEST(RecordTopics, TopicsAddUpAndTheWeakestComeFirst) {
    const std::vector<KeptSet> sets = {
        setOn(100, 9, 10, 40, "A"), setOn(200, 5, 10, 55, "A"),  // A: 14/20, 95 s
        setOn(300, 3, 10, 30, "B"),                              // B: 3/10
        setOn(400, 6, 20, 80, "C"),                              // C: 6/20 = B's rate, more rows
        setOn(50, 10, 10, 20, "D"),                              // D: all right
        setOn(10, 7, 10, 20, "E"),  setOn(500, 7, 10, 20, "F"),  // same rate and rows: E older
    };
    const std::vector<TopicFigures> topics = topicsOf(sets);
    ASSERT_EQ(topics.size(), 6u);
    EXPECT_EQ(topics[0].topic, "A");
    EXPECT_EQ(topics[0].totals.sets, 2);
    EXPECT_EQ(topics[0].totals.rightPercent(), 70);
    // Time per row is given in tenths of a second and rounded: 4.75 seconds is 47.5 tenths, which
    // gives 48.
    EXPECT_EQ(topics[0].tenthsPerRow(), 48);  // 95 s over 20 rows: 4.75 s
    EXPECT_EQ(topics[0].lastMarkedAt, 200);

    const std::vector<TopicFigures> weakest = weakestTopics(topics, 5);
    std::vector<std::string> names;
    for (const TopicFigures& t : weakest) names.push_back(t.topic);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A", "E", "F"}));
    EXPECT_EQ(weakestTopics(topics, 2).size(), 2u);
    // With a limit of 5, D would have been cut as the sixth topic anyway. Only this line shows
    // that a topic without a wrong row is left out altogether.
    EXPECT_TRUE(weakestTopics(topicsOf({setOn(1, 10, 10, 5)})).empty());  // nothing wrong
}

// Two rules work together. A field that begins with =, +, -, @, a tab or a carriage return gets an
// apostrophe, so that a spreadsheet takes it as text; then a field with a comma, quote or line
// break is put in quotes. "=a,b" needs both, and the apostrophe ends up inside the quotes. Signs
// further in, as in "13 + 5 = (____)", change nothing.
TEST(RecordExport, FieldsAreQuotedAndFormulasStayText) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"13 + 5 = (____)", "13 + 5 = (____)"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+2", "'=1+2"},
        {"+86", "'+86"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=a,b", "\"'=a,b\""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.in), c.out) << c.in;
}

// The second row holds quotes, a comma, a leading = and a leading -, so quoting and apostrophes
// are tried together. Ana has no sets and must add no line.
TEST_F(ChinaTime, TheExportIsReadBackByARealCsvReader) {
    KeptSet set = setOn(kMidnight + 3600, 1, 2, 35, "两位数加两位数");
    set.mode = Mode::Redo;
    set.rows[0] = {1, "13 + 5 = (____)", "18", "18", true};
    set.rows[1] = {2, "=HYPERLINK(\"x\"), \"q\"", "-1", "3小时5分", false};
    const std::string csv = csvOf({{"小明", {set}}, {"Ana", {}}});
    // The text starts with a UTF-8 byte order mark, which the reader below removes by opening the
    // file as utf-8-sig.
    ASSERT_TRUE(csv.starts_with(
        "\xEF\xBB\xBF孩子,时间,方式,标签,类别,题目,第几题,题,答案,正确答案,对错,用时秒\r\n"));

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zorvel_csv_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "record.csv";
    const std::filesystem::path read = dir / "read.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Python opens it.
    std::ofstream(file, std::ios::binary) << csv;
    // Python's csv module reads the file as a spreadsheet would, and writes each cell on a line
    // of its own, escaped, so the test can compare them.
    const std::string command =
        "python3 -c \"import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
        "open(sys.argv[2],'w',encoding='utf-8').write('\\n'.join('|'.join(repr(c) for c in r) "
        "for r in rows))\" " +
        file.string() + " " + read.string();
    // Needs python3 on the path. If the command fails there is no output worth comparing, so the
    // test stops here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(read);
    std::stringstream got;
    got << in.rdbuf();
    // Cells appear as Python's repr writes them: single quotes as a rule, double quotes around '-1
    // because it contains an apostrophe, and a backslash before the apostrophe where a cell has
    // both kinds. The apostrophes set before = and - are part of the data and so are read back.
    EXPECT_EQ(
        got.str(),
        "'孩子'|'时间'|'方式'|'标签'|'类别'|'题目'|'第几题'|'题'|'答案'|'正确答案'|'对错'|'用时秒'"
        "\n"
        "'小明'|'2026-12-17 01:00:00'|'重练'|'整数运算'|'加法'|'两位数加两位数'|'1'|'13 + 5 = "
        "(____)'|'18'|'18'|'√'|'35'\n"
        "'小明'|'2026-12-17 01:00:00'|'重练'|'整数运算'|'加法'|'两位数加两位数'|'2'|"
        "'\\'=HYPERLINK(\"x\"), \"q\"'|\"'-1\"|'3小时5分'|'×'|'35'");
    std::filesystem::remove_all(dir);
}

// Each box in a row becomes ____ in the kept question, between the texts around it, and the blank
// at the start is dropped. The answers of the two boxes are joined with their units, so "3" and
// "45" are kept as 3小时45分.
TEST(RecordKeeping, AMarkedSetIsKeptRowByRowAsTheChildSawIt) {
    ExerciseSet set{.topic = "时间计算（加）", .caption = "时间计算（加）", .page = 3};
    set.tab = 2;
    set.family = "时间计算";
    set.draw = 7;
    set.rows = {
        {.question = " 2小时 40分+ 1小时 5分 （",
         .between = "）小时（",
         .closing = "）分",
         .key = "3",
         .key2 = "45"},
        {.question = " 1小时 50分+ 1小时 20分 （",
         .between = "）小时（",
         .closing = "）分",
         .key = "3",
         .key2 = "10"},
    };
    set.answers = {"3", ""};
    set.secondAnswers = {"45", ""};
    set.marks = {Mark::Right, Mark::Wrong};
    set.expected = {"3小时45分", "3小时10分"};
    set.seconds = 50;
    const KeptSet kept = keptSetOf(set, "s1", "时间与人民币", 1000, Mode::Practice);
    // The draw id is the run's name and the number of the draw, which keeps draws of different
    // runs apart.
    EXPECT_EQ(kept.drawId, "s1-7");
    EXPECT_EQ(kept.tab, 2);
    EXPECT_EQ(kept.tabCaption, "时间与人民币");
    EXPECT_EQ(kept.family, "时间计算");
    EXPECT_EQ(kept.topic, "时间计算（加）");
    EXPECT_EQ(kept.seconds, 50);
    ASSERT_EQ(kept.rows.size(), 2u);
    EXPECT_EQ(kept.rows[0], (KeptRow{1, "2小时 40分+ 1小时 5分 （____）小时（____）分", "3小时45分",
                                     "3小时45分", true}));
    // Two empty boxes are kept as an empty answer, not as the units with nothing before them.
    EXPECT_EQ(kept.rows[1], (KeptRow{2, "1小时 50分+ 1小时 20分 （____）小时（____）分", "",
                                     "3小时10分", false}));
    EXPECT_EQ(kept.rightCount(), 1);

    // Picture rows keep what the picture showed.
    ExerciseSet clocks{.topic = "看表读时间（下午）", .page = 1};
    // A dial shows twelve hours, so the kept question says 2:35 for the clock time 14:35. This
    // lets a reader of the record see how the child came to answer "2:35".
    clocks.rows = {{.key = "14:35", .alternative = "14：35", .clock = ClockTime{14, 35}}};
    clocks.answers = {"2:35"};
    clocks.marks = {Mark::Wrong};
    clocks.expected = {"14:35"};
    EXPECT_EQ(keptSetOf(clocks, "s", "", 0, Mode::Practice).rows[0],
              (KeptRow{1, "钟面（指针指着 2:35）____", "2:35", "14:35", false}));
    ExerciseSet fractions{.topic = "分子为1加法（简单）", .page = 7};
    // The first pair holds the numerators and the second the denominators, so {1, 1} and {2, 3}
    // read as 1/2 + 1/3. The two boxes are joined with a slash, and the padding in the expected "
    // 5/ 6" is dropped.
    fractions.rows = {
        {.key = "5", .key2 = "6", .fractions = StackedFractions{{1, 1}, {2, 3}, "+", "", "", ""}}};
    fractions.answers = {"5"};
    fractions.secondAnswers = {"6"};
    fractions.marks = {Mark::Right};
    fractions.expected = {" 5/ 6"};
    EXPECT_EQ(keptSetOf(fractions, "s", "", 0, Mode::Practice).rows[0],
              (KeptRow{1, "1/2 + 1/3 = ?", "5/6", "5/6", true}));
    // A set not yet marked keeps no rows.
    fractions.marks.clear();
    EXPECT_TRUE(keptSetOf(fractions, "s", "", 0, Mode::Practice).rows.empty());
}

namespace {

class FixedClock final : public RecordClock {
public:
    // Stands still unless a test assigns to it, so the time of marking can be compared exactly.
    std::int64_t at = 5000;
    std::int64_t now() const override { return at; }
};

// A store that keeps sets in memory, or fails every write.
class MemoryStore final : public RecordStore {
public:
    // Can be switched during a test, so one store first accepts a set and then refuses the next.
    bool failing = false;
    std::vector<KeptSet> kept;
    std::vector<Child> children() override { return {{1, std::string(kGuestName)}}; }
    std::optional<Child> addChild(const std::string&, StoreResult*) override { return {}; }
    StoreResult renameChild(std::int64_t, const std::string&) override { return {}; }
    StoreResult removeChild(std::int64_t) override { return {}; }
    StoreResult keepSet(const KeptSet& set, std::int64_t*) override {
        if (failing) return {false, "磁盘已满"};
        kept.push_back(set);
        return {};
    }
    // The failure is checked before anything is touched, so a refused write changes neither the
    // notebook nor the sets.
    StoreResult keepSetWithMistakes(const KeptSet& set, const std::vector<Mistake>& changes,
                                    std::int64_t* id) override {
        if (failing) return {false, "磁盘已满"};
        for (const Mistake& m : changes) {
            // New entries arrive with the id 0, which must match nothing, or two new ones would be
            // taken for the same entry.
            auto same = std::find_if(notebook.begin(), notebook.end(),
                                     [&](const Mistake& n) { return m.id != 0 && n.id == m.id; });
            if (same != notebook.end()) {
                *same = m;
            } else {
                notebook.push_back(m);
                // The size after the append serves as id, so the first entry gets 1. Entries are
                // not removed here, so no id is given twice.
                notebook.back().id = static_cast<std::int64_t>(notebook.size());
            }
        }
        return keepSet(set, id);
    }
    // The child and the filters are ignored, and the whole notebook is returned.
    std::vector<Mistake> mistakes(std::int64_t, int, const std::string&) override {
        return notebook;
    }
    std::vector<Mistake> notebook;
    std::vector<KeptSet> sets(std::int64_t, std::int64_t) override { return kept; }
    std::optional<std::string> setting(const std::string&) override { return {}; }
    StoreResult setSetting(const std::string&, const std::string&) override { return {}; }
};

}  // namespace

// keep returns a message only when there is something new to tell; an empty result can mean that
// the set was kept, that it was not marked, or that the failure has been told already.
TEST(RecordKeeping, TheKeeperKeepsMarkedSetsAndTellsAFailureOnce) {
    FixedClock clock;
    RecordKeeper keeper(clock, "run");
    ExerciseSet set{.topic = "10以内加法", .page = 0};
    set.rows = {{.question = " 3  +  4 = (", .closing = ")", .key = "7"}};
    set.answers = {"7"};
    set.marks = {Mark::Right};
    set.expected = {"7"};
    set.draw = 3;

    // No record open: told once, then practice goes on quietly.
    EXPECT_TRUE(keeper.keep(set, "整数运算").has_value());
    EXPECT_FALSE(keeper.keep(set, "整数运算").has_value());

    // A second keeper is needed, since the first has already told its failure. It must be given
    // the store and the child before it can keep a set under that child.
    RecordKeeper kept(clock, "run");
    MemoryStore store;
    kept.setStore(&store);
    kept.setChild(4);
    EXPECT_FALSE(kept.keep(set, "整数运算").has_value());
    ASSERT_EQ(store.kept.size(), 1u);
    EXPECT_EQ(store.kept[0].childId, 4);
    EXPECT_EQ(store.kept[0].markedAt, 5000);
    EXPECT_EQ(store.kept[0].drawId, "run-3");
    // An unmarked set is not kept.
    ExerciseSet unmarked = set;
    // Without marks the set is passed over silently, and the store still holds the one set from
    // before.
    unmarked.marks.clear();
    EXPECT_FALSE(kept.keep(unmarked, "整数运算").has_value());
    EXPECT_EQ(store.kept.size(), 1u);
    // A write that fails is told once, with the store's reason.
    store.failing = true;
    // The store's own text reaches the caller the first time; the next call fails in the same way
    // but returns nothing, so practice is not interrupted after each set.
    EXPECT_EQ(kept.keep(set, "整数运算"), std::optional<std::string>("磁盘已满"));
    EXPECT_FALSE(kept.keep(set, "整数运算").has_value());
}
