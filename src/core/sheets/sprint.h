#pragma once
// 口算挑战: a sprint of one topic against the child's own best. The rules of time live here, with
// an injected monotonic clock, so that what counts is decided by the clock's readings and never by
// how often a window happened to be redrawn: covering or minimising the window changes nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise.h"
#include "record/record.h"

namespace zorvel::sheets {

// A clock that only moves forward (it never jumps with the wall clock), in milliseconds.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::int64_t milliseconds() const = 0;
};

// How long a sprint runs: so many minutes, or (不限时) so many questions.
struct SprintLength {
    int minutes = 0;
    int questions = 0;
    bool timed() const { return minutes > 0; }
    std::int64_t limitMilliseconds() const { return std::int64_t{minutes} * 60'000; }
    // As the child chooses it and the record keeps it: "1分钟", "50题".
    std::string text() const;
    bool operator==(const SprintLength&) const = default;
};

// The lengths a child can choose, in the order they are offered.
inline constexpr std::array<SprintLength, 6> kSprintLengths{{
    {.minutes = 1},
    {.minutes = 3},
    {.minutes = 5},
    {.questions = 20},
    {.questions = 50},
    {.questions = 100},
}};
std::optional<SprintLength> sprintLengthOf(std::string_view text);

// The record's settings the sprint remembers: whether the clock stops while a wrong answer's
// right answer shows, and the length chosen last.
inline constexpr const char* kPauseOnWrongSetting = "sprint_pause_on_wrong";
inline constexpr const char* kSprintLengthSetting = "sprint_length";
// On unless a parent turned it off: a child who has just got one wrong should read the right
// answer without the clock pressing (children ask for exactly this).
bool pauseOnWrongOf(const std::optional<std::string>& setting);
std::string pauseOnWrongText(bool on);

// A row's answer as the page marked it.
struct MarkedAnswer {
    std::string typed{};
    Mark mark = Mark::Unmarked;
    std::string expected{};  // the right answer as a wrong mark shows it
};

class Sprint {
public:
    Sprint(SprintLength length, const MonotonicClock& clock, bool pauseOnWrong);

    void start();
    bool started() const { return started_; }
    // Milliseconds that count: the running time less every pause, held at the limit of a timed
    // sprint and at its end once it is over.
    std::int64_t counted() const;
    // A timed sprint's milliseconds left (never below 0); an untimed one's questions left.
    std::int64_t millisecondsLeft() const;
    int questionsLeft() const;
    // Time is up (a timed sprint past its last millisecond), the questions are all answered, or
    // the child stopped.
    bool over() const;
    // Whether it ran its whole length (time up, or every question answered).
    bool complete() const;
    // The clock stands still while a wrong answer's right answer shows.
    bool paused() const { return pausedAt_.has_value(); }
    bool pauseOnWrong() const { return pauseOnWrong_; }

    // An answer given now to `row`. It counts when it comes at or before the last millisecond;
    // false, and nothing kept, after that, while paused, or once the sprint is over.
    bool answer(const ExerciseRow& row, const MarkedAnswer& marked);
    // The next question shows: the clock runs again after a pause.
    void resume();
    // The child ends it early.
    void stop();

    int answered() const { return static_cast<int>(set_.rows.size()); }
    int right() const { return set_.rightCount; }
    // Every counted answer as one marked set (rows, answers, marks, expected, right count and the
    // counted seconds); the caller adds the topic and a draw number before keeping it.
    const ExerciseSet& set() const { return set_; }
    const SprintLength& length() const { return length_; }

private:
    std::int64_t running(std::int64_t now) const;  // counted time at `now`, before any limit
    void finish(std::int64_t countedMs, bool complete);

    SprintLength length_;
    const MonotonicClock& clock_;
    bool pauseOnWrong_;
    bool started_ = false;
    std::int64_t startedAt_ = 0;
    std::int64_t pausedTotal_ = 0;
    std::optional<std::int64_t> pausedAt_;
    std::optional<std::int64_t> endedCounted_;  // set once it is over
    bool complete_ = false;
    ExerciseSet set_;
};

// Whole seconds of `milliseconds`, rounded half up; at least 1 once any time has passed, so that
// a rate per minute always has a time to divide by.
int sprintSeconds(std::int64_t milliseconds);

// What a sprint came to. Every figure is read from the kept values (right answers, rows and
// seconds), so that the result shown now and the best read back from the record agree.
struct SprintScore {
    int right = 0;
    int answered = 0;
    int seconds = 0;
    std::int64_t markedAt = 0;
    // Right answers in percent of those answered, rounded half up; 0 without answers.
    int accuracyPercent() const;
    // Right answers a minute, in tenths, rounded half up; 0 without time.
    int tenthsPerMinute() const;
    // More right answers a minute. Sprints of one timed length ran the same time, so that is
    // more right answers; equal is not better.
    bool betterThan(const SprintScore& other) const;
};
SprintScore scoreOf(const record::KeptSet& set);
SprintScore scoreOf(const ExerciseSet& set);

// The child's sprints on this topic (tab and name: two tabs share names) and length that ran
// their whole length, oldest first. A sprint stopped early is kept in the record with its rows
// but is no measure of the length, so it neither sets a best nor shows in the chart.
std::vector<SprintScore> pastSprints(const std::vector<record::KeptSet>& sets, int tab,
                                     const std::string& topic, const SprintLength& length);
// The best of them; nullopt before the first.
std::optional<SprintScore> bestOf(const std::vector<SprintScore>& past);

// How a finished sprint stands against the best before it.
enum class BestNews {
    None,   // stopped early, or nothing right: no best
    First,  // the first full sprint of this topic and length with a right answer
    New,    // strictly better than the best before
    Not,    // the best stands (equal is not better)
};
BestNews bestNews(const SprintScore& now, bool complete, const std::optional<SprintScore>& best);

}  // namespace zorvel::sheets
