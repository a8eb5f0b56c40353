/*
 * Checks timed and counted sprints from the length a child picks to the best score kept. The
 * Sprint tests drive a hand-moved clock and pass in ready-made marks, so they test timing and
 * counting without a marker or a real wait. Scores and past bests are then checked as plain
 * figures built from kept sets. The last tests join the real topic drawer, the question source and
 * the page's marker, over the fixture's catalogue. A sprint takes answers between start() and its
 * end, and a pause must be resumed before the next answer.
 */
#include "sheets/sprint.h"

#include <gtest/gtest.h>

#include "sheets/sprint_questions.h"
#include "support/catalogue_fixture.h"
#include "support/fakes.h"

namespace zorvel::sheets {
namespace {

// Time moves when a test adds to now, so an end can be hit to the millisecond. The sprint reads
// this same object after each step, so the clock is declared first and outlives it.
class StepClock final : public MonotonicClock {
public:
    std::int64_t now = 1'000'000;  // any origin: only differences count
    std::int64_t milliseconds() const override { return now; }
};

// The question text stays the same because the Sprint tests hand over the mark together with the
// row; the key is what the sprintable cases vary.
ExerciseRow row(const std::string& key) {
    ExerciseRow r;
    r.question = "1 + 1 = (";
    r.closing = ")";
    r.key = key;
    return r;
}

// Marks made by hand: Sprint records the mark it is given and does not work it out from the row.
const MarkedAnswer kRight{.typed = "2", .mark = Mark::Right, .expected = "2"};
const MarkedAnswer kWrong{.typed = "3", .mark = Mark::Wrong, .expected = "2"};

TEST(SprintLength, TextsAreTheChildsChoicesAndReadBack) {
    std::vector<std::string> texts;
    for (const SprintLength& l : kSprintLengths) {
        texts.push_back(l.text());
        // Text and length must convert both ways, since the text is what a kept set stores as its
        // length.
        EXPECT_EQ(sprintLengthOf(l.text()), l);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"1分钟", "3分钟", "5分钟", "20题", "50题", "100题"}));
    // Well formed, but not one of the lengths offered, so it reads back as no length.
    EXPECT_FALSE(sprintLengthOf("2分钟"));
    EXPECT_FALSE(sprintLengthOf(""));
}

TEST(SprintSetting, PauseOnWrongIsOnUnlessTurnedOff) {
    // No stored value counts as on. The other two checks go through pauseOnWrongText, so the
    // wording can change without breaking them.
    EXPECT_TRUE(pauseOnWrongOf(std::nullopt));
    EXPECT_TRUE(pauseOnWrongOf(pauseOnWrongText(true)));
    EXPECT_FALSE(pauseOnWrongOf(pauseOnWrongText(false)));
}

// An answer counts at or before the last millisecond of a timed sprint, never after it.
TEST(Sprint, AnAnswerAtTheLastMillisecondCountsAndOneAfterDoesNot) {
    struct Case {
        int minutes;
        std::int64_t at;  // ms after the start
        bool counts;
    };
    // Each length is tried on both sides of its edge: 60'000 ms still counts for one minute and
    // 60'001 does not. The case at 3'600'000 is an answer an hour after the start.
    const Case cases[] = {
        {1, 0, true},        {1, 59'999, true},     {1, 60'000, true},
        {1, 60'001, false},  {1, 3'600'000, false}, {3, 180'000, true},
        {3, 180'001, false}, {5, 300'000, true},    {5, 300'001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " min, at " + std::to_string(c.at));
        StepClock clock;
        Sprint sprint({.minutes = c.minutes}, clock, true);
        sprint.start();
        clock.now += c.at;
        // Asked before the answer and again after it: the end follows from the clock alone, and an
        // answer exactly on the last millisecond does not close the sprint early.
        EXPECT_EQ(sprint.over(), !c.counts);
        EXPECT_EQ(sprint.answer(row("2"), kRight), c.counts);
        EXPECT_EQ(sprint.answered(), c.counts ? 1 : 0);
        EXPECT_EQ(sprint.right(), c.counts ? 1 : 0);
        EXPECT_EQ(sprint.over(), !c.counts);
        // Once the time is up the sprint is whole and its time is its length, however late the
        // window noticed.
        clock.now += 10 * 60'000;
        // Ten more minutes puts even the five-minute cases past their end.
        EXPECT_TRUE(sprint.over());
        EXPECT_TRUE(sprint.complete());
        // The counted time is capped at the length. For the one-minute case at 3'600'000 the clock
        // stands 4'200'000 ms after the start, yet 60'000 is counted.
        EXPECT_EQ(sprint.counted(), c.minutes * 60'000);
        EXPECT_FALSE(sprint.answer(row("2"), kRight));
        // Stopping after the time ran out must not turn a whole sprint into one stopped early.
        sprint.stop();
        EXPECT_TRUE(sprint.complete());
        EXPECT_EQ(sprint.set().seconds, c.minutes * 60);
    }
}

// The clock stands while a wrong answer's right answer shows; the pauses add up and move the
// last millisecond on by exactly as long.
TEST(Sprint, PausesOnWrongAddUpAndMoveTheEnd) {
    StepClock clock;
    Sprint sprint({.minutes = 1}, clock, true);
    sprint.start();
    clock.now += 10'000;
    // The wrong answer is itself counted at 10'000 ms; the clock stands from that moment.
    ASSERT_TRUE(sprint.answer(row("2"), kWrong));
    EXPECT_TRUE(sprint.paused());
    clock.now += 1'500;  // the right answer shows
    EXPECT_EQ(sprint.counted(), 10'000);
    EXPECT_FALSE(sprint.answer(row("2"), kRight)) << "no question shows while paused";
    // Counting goes on from 10'000, as if the 1.5 seconds had not passed.
    sprint.resume();
    EXPECT_FALSE(sprint.paused());
    clock.now += 5'000;
    ASSERT_TRUE(sprint.answer(row("2"), kRight));
    EXPECT_FALSE(sprint.paused()) << "a right answer does not pause";
    clock.now += 2'000;
    ASSERT_TRUE(sprint.answer(row("2"), kWrong));
    clock.now += 2'300;
    sprint.resume();
    // 10'000 + 5'000 + 2'000 ms of play. The clock itself has moved 20'800 ms, and the pauses of
    // 1'500 and 2'300 are taken off.
    EXPECT_EQ(sprint.counted(), 17'000);
    EXPECT_EQ(sprint.millisecondsLeft(), 43'000);
    // 3.8 seconds of pauses: the last millisecond is 63.8 s after the start.
    clock.now += 43'000;
    // The counted time is now exactly 60'000 ms, the last millisecond that still takes an answer.
    EXPECT_FALSE(sprint.over());
    EXPECT_TRUE(sprint.answer(row("2"), kRight));
    clock.now += 1;
    EXPECT_TRUE(sprint.over());
    EXPECT_FALSE(sprint.answer(row("2"), kRight));
    // Six answers were offered. The one during the pause and the one after the end were refused
    // and leave no trace in the counts, marks or answers.
    EXPECT_EQ(sprint.answered(), 4);
    EXPECT_EQ(sprint.right(), 2);
    EXPECT_EQ(sprint.set().marks,
              (std::vector<Mark>{Mark::Wrong, Mark::Right, Mark::Wrong, Mark::Right}));
    // The set keeps what was typed, not the right answer, in step with the marks.
    EXPECT_EQ(sprint.set().answers, (std::vector<std::string>{"3", "2", "3", "2"}));
}

TEST(Sprint, WithoutPauseOnWrongTheClockRunsOn) {
    StepClock clock;
    Sprint sprint({.minutes = 1}, clock, false);
    sprint.start();
    clock.now += 10'000;
    ASSERT_TRUE(sprint.answer(row("2"), kWrong));
    EXPECT_FALSE(sprint.paused());
    clock.now += 1'500;
    // resume() without a pause must change nothing, so a caller need not ask paused() first.
    sprint.resume();  // nothing to resume
    EXPECT_EQ(sprint.counted(), 11'500);
    // 11'500 + 48'501 = 60'001 ms, the first millisecond past the end.
    clock.now += 48'501;
    EXPECT_TRUE(sprint.over());
}

TEST(Sprint, AnUntimedSprintEndsAtItsLastQuestionWithItsTimeLessPauses) {
    StepClock clock;
    Sprint sprint({.questions = 20}, clock, true);
    sprint.start();
    for (int i = 0; i < 20; ++i) {
        // Checked before the answer, so it runs from 20 down to 1, and the sprint is still open
        // when the twentieth question shows.
        EXPECT_EQ(sprint.questionsLeft(), 20 - i);
        EXPECT_FALSE(sprint.over());
        clock.now += 2'000;
        // Questions 0, 5, 10 and 15 are answered wrong, which leaves 16 right.
        ASSERT_TRUE(sprint.answer(row("2"), i % 5 == 0 ? kWrong : kRight));
        // The same 700 ms pass after every answer. After a wrong one the clock stands; after a
        // right one they count, and resume() does nothing.
        clock.now += 700;  // a pause after each wrong one only
        sprint.resume();
    }
    EXPECT_TRUE(sprint.over());
    EXPECT_TRUE(sprint.complete());
    EXPECT_EQ(sprint.questionsLeft(), 0);
    // 20 answers 2 s apart; of the 19 gaps of 700 ms between them, the 4 after a wrong one stand.
    EXPECT_EQ(sprint.counted(), 40'000 + 15 * 700);
    // 50'500 ms is 50.5 seconds, and a half rounds up.
    EXPECT_EQ(sprint.set().seconds, 51);
    clock.now += 60'000;
    EXPECT_EQ(sprint.counted(), 50'500) << "the time stops with the last answer";
    EXPECT_FALSE(sprint.answer(row("2"), kRight));
    EXPECT_EQ(sprint.right(), 16);
}

// The end must come from stop() here: 34'400 ms is far short of the 180'000 of three minutes. The
// set then keeps the time really used, 34 seconds, and not the full length.
TEST(Sprint, StoppedEarlyIsNotWhole) {
    StepClock clock;
    Sprint timed({.minutes = 3}, clock, true);
    timed.start();
    clock.now += 30'000;
    ASSERT_TRUE(timed.answer(row("2"), kRight));
    clock.now += 4'400;
    timed.stop();
    EXPECT_TRUE(timed.over());
    EXPECT_FALSE(timed.complete());
    EXPECT_EQ(timed.set().seconds, 34);
    EXPECT_FALSE(timed.answer(row("2"), kRight));
}

TEST(SprintSeconds, RoundHalfUpAndNeverZeroOnceStarted) {
    EXPECT_EQ(sprintSeconds(0), 0);
    // Plain rounding would give 0 for one millisecond; it is raised to 1 so that a sprint that has
    // started has a length to divide by.
    EXPECT_EQ(sprintSeconds(1), 1);
    EXPECT_EQ(sprintSeconds(1'499), 1);
    EXPECT_EQ(sprintSeconds(1'500), 2);
    EXPECT_EQ(sprintSeconds(60'000), 60);
}

TEST(SprintScore, FiguresRoundHalfUp) {
    // Speed is held in tenths of a right answer a minute, right * 600 / seconds: 17 * 600 / 60 =
    // 170, which reads as 17.0.
    const SprintScore s{.right = 17, .answered = 19, .seconds = 60};
    EXPECT_EQ(s.tenthsPerMinute(), 170);
    EXPECT_EQ(s.accuracyPercent(), 89);  // 89.47
    const SprintScore t{.right = 20, .answered = 20, .seconds = 47};
    EXPECT_EQ(t.tenthsPerMinute(), 255);  // 25.53
    EXPECT_EQ(t.accuracyPercent(), 100);
    const SprintScore half{.right = 1, .answered = 8, .seconds = 240};
    EXPECT_EQ(half.accuracyPercent(), 13);  // 12.5
    // 1 * 600 / 240 = 2.5 tenths, rounded up to 3.
    EXPECT_EQ(half.tenthsPerMinute(), 3);   // 0.25
    // With nothing answered and no seconds both divisors are zero, and the figures must come out
    // as 0.
    EXPECT_EQ((SprintScore{}).accuracyPercent(), 0);
    EXPECT_EQ((SprintScore{}).tenthsPerMinute(), 0);
}

// Builds a kept set whose first `right` rows are right and the rest wrong. The score's right and
// answered figures have no field of their own here; they come from these rows.
record::KeptSet kept(int tab, const std::string& topic, const std::string& length, int right,
                     int rows, int seconds, std::int64_t at,
                     record::Mode mode = record::Mode::Sprint) {
    record::KeptSet s;
    s.mode = mode;
    s.tab = tab;
    s.topic = topic;
    s.length = length;
    s.seconds = seconds;
    s.markedAt = at;
    for (int i = 0; i < rows; ++i) s.rows.push_back({.number = i + 1, .right = i < right});
    return s;
}

TEST(SprintBest, OnlyWholeSprintsOfTheSameTabTopicAndLengthCount) {
    // Three of the eight belong to tab 1, this topic and a full minute: those marked at 300, 200
    // and 100. They stand newest first, so the order checked below has to come from sorting.
    const std::vector<record::KeptSet> sets = {
        kept(1, "20以内加法", "1分钟", 12, 14, 60, 300),
        kept(1, "20以内加法", "1分钟", 30, 30, 41, 310),  // stopped early
        kept(3, "20以内加法", "1分钟", 40, 40, 60, 320),  // tab 3 has a topic of this name
        kept(1, "20以内加法", "3分钟", 50, 50, 180, 330),
        kept(1, "50以内加法", "1分钟", 45, 45, 60, 340),
        kept(1, "20以内加法", "", 10, 10, 60, 350, record::Mode::Practice),
        kept(1, "20以内加法", "1分钟", 15, 18, 60, 200),
        kept(1, "20以内加法", "1分钟", 0, 9, 60, 100),
    };
    const std::vector<SprintScore> past = pastSprints(sets, 1, "20以内加法", {.minutes = 1});
    // The sprint with none right out of nine is whole too, so it stays in the list although it can
    // hardly be a best.
    ASSERT_EQ(past.size(), 3u);
    EXPECT_EQ(past[0].markedAt, 100);  // oldest first
    EXPECT_EQ(past[1].markedAt, 200);
    EXPECT_EQ(past[2].markedAt, 300);
    // Asserted first, because the next line dereferences the result.
    ASSERT_TRUE(bestOf(past));
    EXPECT_EQ(bestOf(past)->right, 15);
    // No five-minute sprint was kept, so the list is empty and there is no best.
    EXPECT_FALSE(bestOf(pastSprints(sets, 1, "20以内加法", {.minutes = 5})));
    // An untimed length is whole when every question was answered.
    const std::vector<record::KeptSet> counted = {kept(1, "t", "20题", 20, 20, 50, 1),
                                                  kept(1, "t", "20题", 19, 19, 30, 2)};
    // The second set has 19 rows of 20. It was quicker, but it was not finished and is left out.
    EXPECT_EQ(pastSprints(counted, 1, "t", {.questions = 20}).size(), 1u);
}

TEST(SprintBest, ANewBestOnlyWhenStrictlyBetter) {
    const SprintScore best{.right = 20, .answered = 22, .seconds = 60};
    struct Case {
        SprintScore now;
        bool complete;
        std::optional<SprintScore> best;
        BestNews news;
    };
    // Rates are compared without rounding, as products: 24 right in 72 s gives 24 * 60 = 1440
    // against 20 * 72 = 1440, a tie, while 71 s gives 1440 against 1420, a new best. An unfinished
    // sprint is no news even with 25 right, and a first sprint needs at least one right answer to
    // be a best.
    const Case cases[] = {
        {{.right = 21, .answered = 21, .seconds = 60}, true, best, BestNews::New},
        {{.right = 20, .answered = 20, .seconds = 60}, true, best, BestNews::Not},  // equal
        {{.right = 19, .answered = 19, .seconds = 60}, true, best, BestNews::Not},
        {{.right = 25, .answered = 25, .seconds = 60}, false, best, BestNews::None},
        {{.right = 1, .answered = 5, .seconds = 60}, true, std::nullopt, BestNews::First},
        {{.right = 0, .answered = 5, .seconds = 60}, true, std::nullopt, BestNews::None},
        // Untimed: more right a minute, exactly (20 in 50 s beats 20 in 60 s; 24 in 72 s ties).
        {{.right = 20, .answered = 20, .seconds = 59}, true, best, BestNews::New},
        {{.right = 24, .answered = 24, .seconds = 72}, true, best, BestNews::Not},
        {{.right = 24, .answered = 24, .seconds = 71}, true, best, BestNews::New},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.now.right) + " in " + std::to_string(c.now.seconds));
        EXPECT_EQ(bestNews(c.now, c.complete, c.best), c.news);
    }
}

ExerciseSet setOf(int page, std::vector<ExerciseRow> rows) {
    ExerciseSet s;
    s.page = page;
    s.rows = std::move(rows);
    return s;
}

TEST(Sprintable, OneTypedBoxARowThatReadsAsText) {
    ExerciseRow plain = row("2");
    ExerciseRow twoParts = row("3");
    // A second key means a second box to type in, which a sprint does not offer.
    twoParts.key2 = "25";
    twoParts.between = "小时";
    ExerciseRow clock = row("10:05");
    clock.clock = ClockTime{10, 5};
    ExerciseRow fraction = row("5");
    fraction.fractions = StackedFractions{};
    // A counted picture still qualifies on its page, although clock faces and stacked fractions do
    // not.
    ExerciseRow picture = row("7");
    picture.picture = CountedPicture{9, 2};
    struct Case {
        ExerciseSet set;
        bool sprintable;
    };
    // One unfit row rules out the whole set, as do an empty set and an empty key. Page 9 is
    // refused with the very row that other pages pass with, so the page counts as well as the row.
    const Case cases[] = {
        {setOf(0, {plain, plain}), true},
        {setOf(2, {plain}), true},
        {setOf(4, {plain}), true},
        {setOf(5, {plain}), true},
        {setOf(8, {plain}), true},
        {setOf(6, {picture}), true},
        {setOf(0, {}), false},
        {setOf(1, {clock}), false},
        {setOf(3, {twoParts}), false},
        {setOf(7, {fraction}), false},
        {setOf(0, {plain, twoParts}), false},
        {setOf(0, {row("")}), false},
        {setOf(9, {plain}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.page);
        EXPECT_EQ(sprintable(c.set), c.sprintable);
    }
}

TEST(ShownAnswer, DropsTheMarksSpacingAndColon) {
    EXPECT_EQ(shownAnswer(" 12 "), "12");
    EXPECT_EQ(shownAnswer("：45"), "45");
    // Colon and space both go, but the unit after the number stays.
    EXPECT_EQ(shownAnswer("： 143分"), "143分");
}

// The opener and metrics are declared before the drawer because members are built in that order
// and the drawer is given both. The check is an EXPECT since a constructor cannot use gtest's
// ASSERT macros.
struct Drawer {
    explicit Drawer(std::uint64_t seed)
        : opener(test::tab4Columns()), drawer(opener, metrics, "/zorvel", seed) {
        const StartupResult started = drawer.load();
        EXPECT_TRUE(started.ok) << started.message;
    }
    test::MemoryOpener opener;
    test::FixedMetrics metrics;
    TopicDrawer drawer;
};

TEST(SprintQuestions, ListsTheTopicsThatAreTyped) {
    Drawer d(5);
    SprintQuestions questions(d.drawer);
    const auto has = [&](const std::string& name) {
        for (const DrillTopic& t : questions.topics())
            if (t.topic == name) return true;
        return false;
    };
    EXPECT_TRUE(has("20以内加法"));
    EXPECT_TRUE(has("规律运算（简单）"));
    EXPECT_TRUE(has("多多少（简单）"));  // the counted picture, its counts as text
    EXPECT_TRUE(has("求余数（简单）"));
    for (const DrillTopic& t : questions.topics()) EXPECT_TRUE(questions.qualifies(t)) << t.topic;
    // An unknown topic is turned down with false.
    EXPECT_FALSE(questions.begin({.tab = 1, .topic = "没有这个题目", .node = 9999}));
}

// Over many seeds and every typed topic of the fixture, the page's own marker takes the key as
// right (also typed with an input method's full-width digits) and anything else as wrong, with
// the key as the right answer to show; and the questions run on past a set's ten rows.
TEST(SprintQuestions, ThePagesMarkerDecidesEveryAnswer) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Drawer d(seed);
        SprintQuestions questions(d.drawer);
        for (const DrillTopic& topic : questions.topics()) {
            SCOPED_TRACE(topic.topic + " seed " + std::to_string(seed));
            ASSERT_TRUE(questions.begin(topic));
            // Twelve questions go past the ten rows of a set, so a second set has to be drawn
            // midway. The typing rotates by i % 3: the key as it is, the key in full-width digits,
            // and a wrong answer.
            for (int i = 0; i < 12; ++i) {
                // A copy, so the checks after answer() still speak of the row that was asked.
                const ExerciseRow asked = questions.current();
                EXPECT_FALSE(asked.key.empty());
                std::string typed = asked.key;
                if (i % 3 == 1) {
                    typed.clear();
                    // A full-width digit takes three bytes in UTF-8, so '7' is cut from byte 21,
                    // three bytes long. Other characters, such as a decimal point, are kept as
                    // they are.
                    for (char c : asked.key)
                        typed += c >= '0' && c <= '9'
                                     ? std::string("０１２３４５６７８９")
                                           .substr(static_cast<std::size_t>(c - '0') * 3, 3)
                                     : std::string(1, c);
                }
                const bool wrong = i % 3 == 2;
                if (wrong) typed = asked.key + "9";
                const MarkedAnswer marked = questions.answer(typed);
                EXPECT_EQ(marked.mark, wrong ? Mark::Wrong : Mark::Right) << typed;
                // What was typed comes back in ordinary digits, so full-width input is recorded as
                // the key itself.
                EXPECT_EQ(marked.typed, wrong ? asked.key + "9" : asked.key);
                if (wrong) {
                    EXPECT_EQ(shownAnswer(marked.expected), asked.key);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zorvel::sheets
