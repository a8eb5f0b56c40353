/*
 * Decides from clock readings alone what counts in a sprint, then scores it against earlier ones.
 * start() fixes the origin, answer() adds marked rows to one set and may pause or end the sprint,
 * resume() takes the pause out of the time, and finish() freezes the result. Nothing runs in the
 * background: once a timed limit has passed, over() says so at once, but the end is only stored by
 * the next answer() or stop(). Scores use whole seconds and integer arithmetic.
 */
#include "sheets/sprint.h"

#include <algorithm>

namespace zorvel::sheets {

std::string SprintLength::text() const {
    return timed() ? std::to_string(minutes) + "分钟" : std::to_string(questions) + "题";
}

std::optional<SprintLength> sprintLengthOf(std::string_view text) {
    for (const SprintLength& length : kSprintLengths)
        if (length.text() == text) return length;
    return std::nullopt;
}

bool pauseOnWrongOf(const std::optional<std::string>& setting) {
    // Only an exact "0" turns the pause off; a setting never stored, or holding other text, leaves
    // it on.
    return setting.value_or("1") != "0";
}

std::string pauseOnWrongText(bool on) {
    return on ? "1" : "0";
}

Sprint::Sprint(SprintLength length, const MonotonicClock& clock, bool pauseOnWrong)
    : length_(length), clock_(clock), pauseOnWrong_(pauseOnWrong) {}

void Sprint::start() {
    // A second call must not move the origin, or time already run would be lost.
    if (started_) return;
    started_ = true;
    startedAt_ = clock_.milliseconds();
}

std::int64_t Sprint::running(std::int64_t now) const {
    if (!started_) return 0;
    // During a pause this part grows as fast as `now`, so the result stands still: started at
    // 1000, 500 paused earlier, paused again at 8000, it is 6500 at 9000 and at 20000 alike.
    const std::int64_t standing = pausedAt_ ? now - *pausedAt_ : 0;
    return now - startedAt_ - pausedTotal_ - standing;
}

std::int64_t Sprint::counted() const {
    if (endedCounted_) return *endedCounted_;
    const std::int64_t ms = running(clock_.milliseconds());
    return length_.timed() ? std::min(ms, length_.limitMilliseconds()) : ms;
}

std::int64_t Sprint::millisecondsLeft() const {
    return length_.timed() ? std::max<std::int64_t>(0, length_.limitMilliseconds() - counted()) : 0;
}

int Sprint::questionsLeft() const {
    return length_.timed() ? 0 : std::max(0, length_.questions - answered());
}

bool Sprint::over() const {
    if (endedCounted_) return true;
    return started_ && length_.timed() &&
           running(clock_.milliseconds()) > length_.limitMilliseconds();
}

bool Sprint::complete() const {
    if (endedCounted_) return complete_;
    return over();  // time ran out, whether or not anyone looked
}

void Sprint::finish(std::int64_t countedMs, bool complete) {
    // The first end stands; a later call cannot change the time or the completeness.
    if (endedCounted_) return;
    pausedAt_.reset();
    endedCounted_ = countedMs;
    complete_ = complete;
    set_.seconds = sprintSeconds(countedMs);
}

bool Sprint::answer(const ExerciseRow& row, const MarkedAnswer& marked) {
    if (!started_ || endedCounted_ || pausedAt_) return false;
    const std::int64_t now = clock_.milliseconds();
    const std::int64_t at = running(now);
    // Tested before anything is kept. At 60000 ms a one-minute sprint still takes the answer; at
    // 60001 it ends with exactly 60 s counted and the row is dropped.
    if (length_.timed() && at > length_.limitMilliseconds()) {
        finish(length_.limitMilliseconds(), true);
        return false;
    }
    set_.rows.push_back(row);
    set_.answers.push_back(marked.typed);
    // Unmarked is kept as Wrong too, so that the marks and rightCount agree.
    set_.marks.push_back(marked.mark == Mark::Right ? Mark::Right : Mark::Wrong);
    set_.expected.push_back(marked.expected);
    if (marked.mark == Mark::Right) ++set_.rightCount;
    set_.seconds = sprintSeconds(at);
    // Comes before the pause below, so a wrong last answer ends the sprint instead of leaving it
    // paused.
    if (!length_.timed() && answered() >= length_.questions) {
        finish(at, true);
        return true;
    }
    // The pause starts at the reading the answer was judged by, not at a later one.
    if (marked.mark != Mark::Right && pauseOnWrong_) pausedAt_ = now;
    return true;
}

void Sprint::resume() {
    if (!pausedAt_) return;
    pausedTotal_ += clock_.milliseconds() - *pausedAt_;
    pausedAt_.reset();
}

void Sprint::stop() {
    if (!started_ || endedCounted_) return;
    if (over()) {  // the time was up before the child stopped: a full sprint
        finish(length_.limitMilliseconds(), true);
        return;
    }
    finish(counted(), false);
}

int sprintSeconds(std::int64_t milliseconds) {
    if (milliseconds <= 0) return 0;
    // 1500 ms gives 2; 400 ms would round to 0 and is raised to 1.
    return std::max<int>(1, static_cast<int>((milliseconds + 500) / 1000));
}

int SprintScore::accuracyPercent() const {
    // Adding half the divisor rounds half up: 2 right of 3 is 403 / 6 = 67.
    return answered > 0 ? (right * 200 + answered) / (answered * 2) : 0;
}

int SprintScore::tenthsPerMinute() const {
    // right / seconds * 60, in tenths: right * 600 / seconds, rounded half up.
    if (seconds <= 0) return 0;
    const std::int64_t n = std::int64_t{right} * 600;
    // 10 right in 70 s is (12000 + 70) / 140 = 86, shown as 8.6 a minute.
    return static_cast<int>((n * 2 + seconds) / (std::int64_t{seconds} * 2));
}

bool SprintScore::betterThan(const SprintScore& other) const {
    // right / seconds > other.right / other.seconds, exactly, without rounding.
    if (seconds <= 0) return false;
    if (other.seconds <= 0) return right > 0;
    // Cross-multiplied in 64 bits: 20 in 90 s beats 13 in 60 s, as 1200 > 1170.
    return std::int64_t{right} * other.seconds > std::int64_t{other.right} * seconds;
}

SprintScore scoreOf(const record::KeptSet& set) {
    return {set.rightCount(), static_cast<int>(set.rows.size()), set.seconds, set.markedAt};
}

SprintScore scoreOf(const ExerciseSet& set) {
    return {set.rightCount, static_cast<int>(set.rows.size()), set.seconds, 0};
}

namespace {

bool ranWhole(const record::KeptSet& set, const SprintLength& length) {
    return length.timed() ? set.seconds >= length.minutes * 60
                          : static_cast<int>(set.rows.size()) >= length.questions;
}

}  // namespace

std::vector<SprintScore> pastSprints(const std::vector<record::KeptSet>& sets, int tab,
                                     const std::string& topic, const SprintLength& length) {
    std::vector<SprintScore> out;
    const std::string lengthText = length.text();
    for (const record::KeptSet& set : sets)
        if (set.mode == record::Mode::Sprint && set.tab == tab && set.topic == topic &&
            set.length == lengthText && ranWhole(set, length))
            out.push_back(scoreOf(set));
    // The order comes from markedAt, whatever order the caller's sets have; sets marked in the
    // same second keep theirs.
    std::stable_sort(out.begin(), out.end(), [](const SprintScore& a, const SprintScore& b) {
        return a.markedAt < b.markedAt;
    });
    return out;
}

// Among equal sprints the first in `past` stays best, since a later one must be strictly better.
std::optional<SprintScore> bestOf(const std::vector<SprintScore>& past) {
    std::optional<SprintScore> best;
    for (const SprintScore& s : past)
        if (s.right > 0 && (!best || s.betterThan(*best))) best = s;
    return best;
}

// `best` must be taken before this sprint joins the past ones; otherwise it could be compared with
// itself and come out as Not.
BestNews bestNews(const SprintScore& now, bool complete, const std::optional<SprintScore>& best) {
    if (!complete || now.right == 0) return BestNews::None;
    if (!best) return BestNews::First;
    return now.betterThan(*best) ? BestNews::New : BestNews::Not;
}

}  // namespace zorvel::sheets
