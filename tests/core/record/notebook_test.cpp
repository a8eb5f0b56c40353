/*
 * Checks how marked answers become notebook entries, how right days add up to mastered, how
 * entries are grouped for redoing, and how a row survives being written as text. The rule tests
 * build a set whose marks are already given, turn it into a kept set, and pass both with the
 * current book to notebookChanges. That returns only a list of changes, so applyChanges must put
 * them into the book before the next answer is judged. Right days are counted by local date, which
 * is why those tests run in a fixture that fixes the zone.
 */
#include "record/notebook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>

#include "record/keeper.h"

namespace zorvel::record {
namespace {

// Days are local: pin the zone, and go to noon of each day.
class Notebook_ : public ::testing::Test {
protected:
    // The old zone is put aside before TZ is overwritten, and tzset makes the C library take up
    // the new value.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // An empty optional stands for a TZ that was not set at all, which differs from an empty
        // one. The text is copied because a later setenv may invalidate what getenv pointed to.
        oldTz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
    }
    // TZ belongs to the whole process, so it is put back, or unset again if there was none, before
    // other tests run.
    void TearDown() override {
        if (oldTz_)
            ::setenv("TZ", oldTz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> oldTz_;
};

// 2026-12-01 12:00 in Shanghai, and so many days (and hours) later.
std::int64_t at(int day, int hour = 12) {
    // The base is a noon, so hours count from 12: at(1, 9) adds 86400 seconds and takes off 10800,
    // giving nine in the morning of the next day.
    return 1764561600 + std::int64_t{day} * 86400 + std::int64_t{hour - 12} * 3600;
}

// Question and key both follow from n, so comparing rows tells which one came back: row(5) asks "
// 5 + 9 = (" and has the key 14.
ExerciseRow row(int n) {
    return {.topic = "20以内加法",
            .page = 0,
            .question = " " + std::to_string(n) + " + 9 = (",
            .closing = ")",
            .key = std::to_string(n + 9)};
}

// A one-row set of question `n`, answered right or wrong, as the record keeps it.
struct Marked {
    // notebookChanges needs both forms: the set as it stood on the screen, and the set as the
    // record keeps it.
    ExerciseSet shown;
    KeptSet kept;
};
// No marker runs here; the mark is set by hand and the answer made to agree with it. The wrong
// answer "1" cannot be a key for the numbers used, as 3 has the key 12 and 5 has 14.
Marked mark(int n, bool right, std::int64_t when, const std::string& draw) {
    Marked m;
    m.shown = {
        .topic = "20以内加法", .caption = "20以内加法", .page = 0, .tab = 1, .family = "加法"};
    m.shown.rows = {row(n)};
    m.shown.answers = {right ? std::to_string(n + 9) : "1"};
    m.shown.marks = {right ? Mark::Right : Mark::Wrong};
    m.shown.expected = {std::to_string(n + 9)};
    m.kept = keptSetOf(m.shown, "run", "一年级", when, Mode::Practice);
    m.kept.childId = 1;
    // The id that keptSetOf made is replaced, so that the test decides which answers belong to the
    // same draw.
    m.kept.drawId = draw;
    return m;
}

// Applies the changes the way the store does: by question.
void applyChanges(std::vector<Mistake>& book, const std::vector<Mistake>& changes) {
    // A change is a whole entry, not a difference: it replaces the one with the same question, and
    // is appended when there is none.
    for (const Mistake& c : changes) {
        auto same = std::find_if(book.begin(), book.end(),
                                 [&](const Mistake& m) { return m.question == c.question; });
        if (same != book.end())
            *same = c;
        else
            book.push_back(c);
    }
}

// All steps of a case answer the same question, so the book never holds more than one entry. Each
// step gives the counts expected right after its answer.
TEST_F(Notebook_, EachAnswerMovesTheEntryAsTheRuleSays) {
    struct Step {
        int day;
        int hour;
        bool right;
        // A value of -1 in misses means that no entry may exist at all after the step.
        int misses, rightDays;
        bool mastered;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Right days need not follow each other: in the set-back case misses and right days go 1/0,
    // 1/1, 2/0, 2/1 and 2/2, the last after a day without practice. Once mastered, a further right
    // day leaves the count at 2, and the next wrong answer clears it.
    const Case cases[] = {
        {"right the first time: never in",
         {{0, 9, true, -1, -1, false}, {1, 9, true, -1, -1, false}}},
        {"wrong, then right on two days: mastered",
         {{0, 9, false, 1, 0, false}, {1, 9, true, 1, 1, false}, {2, 9, true, 1, 2, true}}},
        {"the day it went in counts as a day",
         {{0, 9, false, 1, 0, false}, {0, 18, true, 1, 1, false}, {1, 8, true, 1, 2, true}}},
        {"twice right on one day is one day",
         {{0, 9, false, 1, 0, false}, {1, 8, true, 1, 1, false}, {1, 20, true, 1, 1, false}}},
        {"a wrong answer sets the days back to zero",
         {{0, 9, false, 1, 0, false},
          {1, 9, true, 1, 1, false},
          {2, 9, false, 2, 0, false},
          {3, 9, true, 2, 1, false},
          {5, 9, true, 2, 2, true}}},
        {"wrong after mastered: open again",
         {{0, 9, false, 1, 0, false},
          {1, 9, true, 1, 1, false},
          {2, 9, true, 1, 2, true},
          {3, 9, true, 1, 2, true},
          {4, 9, false, 2, 0, false}}},
        {"midnight divides days: 23:59 and 00:01 are two",
         {{0, 9, false, 1, 0, false}, {0, 23, true, 1, 1, false}, {1, 0, true, 1, 2, true}}},
    };
    for (const Case& c : cases) {
        std::vector<Mistake> book;
        int draw = 0;
        for (const Step& s : c.steps) {
            // Each step gets a draw id of its own, because a second answer from the same draw
            // would change nothing. Hour 23 gets 59 minutes added and the other hours one, so the
            // midnight case answers at 23:59 and 00:01, two minutes apart but on two dates.
            const Marked m = mark(5, s.right, at(s.day, s.hour) + (s.hour == 23 ? 59 * 60 : 60),
                                  "d" + std::to_string(++draw));
            applyChanges(book, notebookChanges(book, m.kept, m.shown));
            if (s.misses < 0) {
                EXPECT_TRUE(book.empty()) << c.name;
                continue;
            }
            // An assertion that stops the test, because the lines below read book[0].
            ASSERT_EQ(book.size(), 1u) << c.name;
            EXPECT_EQ(book[0].misses, s.misses) << c.name << " step " << draw;
            EXPECT_EQ(book[0].rightDays, s.rightDays) << c.name << " step " << draw;
            EXPECT_EQ(book[0].mastered(), s.mastered) << c.name << " step " << draw;
        }
    }
}

// All three sets carry the draw id "d1", and that alone makes the later two yield no changes,
// whether they are right or wrong.
TEST_F(Notebook_, MarkingTheSameDrawAgainChangesNothingMore) {
    std::vector<Mistake> book;
    Marked wrong = mark(3, false, at(0), "d1");
    applyChanges(book, notebookChanges(book, wrong.kept, wrong.shown));
    // The child saw "× 正确答案是12", typed it and submitted again: no right day, no second miss.
    const Marked corrected = mark(3, true, at(0) + 30, "d1");
    EXPECT_TRUE(notebookChanges(book, corrected.kept, corrected.shown).empty());
    const Marked wrongAgain = mark(3, false, at(0) + 60, "d1");
    EXPECT_TRUE(notebookChanges(book, wrongAgain.kept, wrongAgain.shown).empty());
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].misses, 1);
}

// Only the rows marked wrong become entries, each matched to its answer, key and question by
// position: the first entry comes from row 1 of the set and the second from row 2.
TEST_F(Notebook_, ASetKeepsEachWrongRowWithTheRowItself) {
    ExerciseSet shown{
        .topic = "认识钟表", .caption = "认识钟表", .page = 1, .tab = 2, .family = "时间"};
    for (int h : {3, 7, 9})
        shown.rows.push_back({.topic = "认识钟表",
                              .page = 1,
                              .key = std::to_string(h) + ":05",
                              .clock = ClockTime{h, 5}});
    shown.answers = {"3:05", "7:50", "9:05"};
    shown.marks = {Mark::Right, Mark::Wrong, Mark::Wrong};
    shown.expected = {"3:05", "7:05", "9:05"};
    KeptSet kept = keptSetOf(shown, "run", "二年级", at(0), Mode::Practice);
    kept.drawId = "x";
    const std::vector<Mistake> book = notebookChanges({}, kept, shown);
    ASSERT_EQ(book.size(), 2u);
    // The entry holds the row as text; read back, it must equal the row shown, clock included, or
    // the exercise could not be set again.
    EXPECT_EQ(rowOf(book[0]), std::optional<ExerciseRow>(shown.rows[1]));
    EXPECT_EQ(book[0].answer, "7:50");
    EXPECT_EQ(book[0].key, "7:05");
    EXPECT_EQ(book[0].page, 1);
    EXPECT_EQ(book[1].question, kept.rows[2].question);
}

TEST_F(Notebook_, TheNotebookGroupsOpenEntriesAndRedoesTheBiggestTopicOldestFirst) {
    // A mastered time of 0 makes an entry open. The number n serves as id, question and row, so
    // the results below can be traced to their entries.
    auto entry = [](int tab, std::string topic, int n, std::int64_t first, std::int64_t mastered,
                    std::string caption = "c") {
        Mistake m;
        m.tab = tab;
        m.topic = std::move(topic);
        m.question = std::to_string(n);
        m.page = 0;
        m.caption = std::move(caption);
        m.exercise = rowToText(row(n));
        m.firstMissedAt = first;
        m.masteredAt = mastered;
        m.id = n;
        return m;
    };
    // Three entries of 乙, one of 甲 and one of 丙 are open. 丙 comes before 乙 in tab 2 because it was
    // first missed at 5 and 乙 at 10. The mastered entries 5 and 7 follow their times, 950 before
    // 900.
    const Notebook book =
        notebookOf({entry(2, "乙", 1, 50, 0), entry(1, "甲", 2, 40, 0), entry(2, "乙", 3, 10, 0),
                    entry(2, "丙", 4, 5, 0), entry(1, "甲", 5, 1, 900),
                    entry(2, "乙", 6, 30, 0, "d"), entry(1, "甲", 7, 2, 950)});
    ASSERT_EQ(book.open.size(), 3u);
    EXPECT_EQ(book.open[0].topic, "甲");
    EXPECT_EQ(book.open[1].topic, "丙") << "within a tab, the topic that came first";
    EXPECT_EQ(book.open[2].topic, "乙");
    EXPECT_EQ(book.openCount(), 5);
    ASSERT_EQ(book.mastered.size(), 2u);
    EXPECT_EQ(book.mastered[0].question, "7") << "the last mastered first";
    // 乙 has the most open entries, three against one each for the others. Entry 3, missed at 10,
    // leads with the caption "c", so entry 6 with "d" is passed over and entry 1 comes next.
    const Notebook::Topic* redo = topicToRedo(book);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->topic, "乙");
    // The oldest first, and only rows of the oldest's caption (its marker reads it).
    EXPECT_EQ(redoRows(*redo), (std::vector<ExerciseRow>{row(3), row(1)}));
    // The second argument caps the number of rows, and the cap keeps the oldest.
    EXPECT_EQ(redoRows(*redo, 1), (std::vector<ExerciseRow>{row(3)}));
    EXPECT_EQ(topicToRedo(notebookOf({})), nullptr);
}

TEST(RowText, EveryRowReadsBackExactlyAndDamageIsRefused) {
    // The fixed seed yields the same 500 rows in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The pieces are what a line-based text with = and backslash escapes could confuse. A real
    // line break and a backslash followed by the letter n, for instance, must read back as
    // different texts.
    const std::string pieces[] = {"（", "）", "\\", "\n", "\r", "=", "小时", " ", "a=b", "\\n"};
    auto text = [&] {
        std::string t;
        for (int i = static_cast<int>(random() % 5); i > 0; --i) t += pieces[random() % 10];
        return t;
    };
    for (int i = 0; i < 500; ++i) {
        ExerciseRow r{.topic = text(),
                      .page = static_cast<int>(random() % 9),
                      .question = text(),
                      .between = text(),
                      .closing = text(),
                      .key = text(),
                      .key2 = text(),
                      .alternative = text()};
        // The steps of 3, 4 and 5 let rows carry none, one or several of the optional parts; row 0
        // has all three and row 12 a clock and a picture.
        if (i % 3 == 0)
            r.clock = ClockTime{static_cast<int>(random() % 23), static_cast<int>(random() % 60)};
        if (i % 4 == 0)
            r.picture =
                CountedPicture{static_cast<int>(random() % 10), static_cast<int>(random() % 10)};
        if (i % 5 == 0)
            r.fractions = StackedFractions{
                {1, static_cast<long long>(random() % 9)}, {2, -3}, text(), text(), text(), text()};
        // Gaps from -100 to 299 make sure that a negative number reads back too.
        r.boxGap = static_cast<int>(random() % 400) - 100;
        r.markGap = static_cast<int>(random() % 400);
        EXPECT_EQ(rowFromText(rowToText(r)), std::optional<ExerciseRow>(r)) << rowToText(r);
    }
    const std::string good = rowToText(row(4));
    EXPECT_TRUE(rowFromText(good + "later=field\n").has_value()) << "an unknown field is skipped";
    // In turn: empty text, a last line without its line break, a clock with one number, a page
    // that is no number, an unknown escape, a line without =, and a key with the other fields
    // absent. One damaged line refuses the whole row, even after a good text.
    for (const std::string& bad :
         {std::string(), good.substr(0, good.size() - 1), good + "clock=7\n", good + "page=x\n",
          good + "key=a\\q\n", good + "no equals\n", std::string("key=1\n")})
        EXPECT_FALSE(rowFromText(bad).has_value()) << bad;
}

}  // namespace
}  // namespace zorvel::record
