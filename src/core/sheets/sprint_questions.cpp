/*
 * Asks a topic's questions one by one and lets the drawer's hidden form mark each answer. begin()
 * draws a set and next_ walks its rows; current() and answer() draw another set once the rows are
 * used up. Marking needs the form to still hold the set being asked, yet topics() and qualifies()
 * draw on the same form, so call them before begin() and not during a sprint.
 */
#include "sheets/sprint_questions.h"

#include "common/utf8.h"
#include "drills/pages.h"

namespace zorvel::sheets {

namespace {

constexpr int kPicturePage = 6;  // one counted picture, its box Text8, its button Command14

}  // namespace

bool sprintable(const ExerciseSet& set) {
    if (set.rows.empty()) return false;
    if (set.page != kPicturePage) {
        const DrillPage* page = drillPage(set.page);
        // The questions must lie in a page with a single answer box a row; the picture page skips
        // this lookup because answer() handles its controls by name.
        if (page == nullptr || page->answer != Answer::One || page->questions == nullptr)
            return false;
    }
    for (const ExerciseRow& row : set.rows)
        if (row.clock || row.fractions || !row.between.empty() || row.key.empty()) return false;
    return true;
}

const std::vector<DrillTopic>& SprintQuestions::topics() {
    if (listed_) return topics_;
    listed_ = true;
    for (const DrillTopic& t : drawer_.topics())
        if (qualifies(t)) topics_.push_back(t);
    return topics_;
}

bool SprintQuestions::qualifies(const DrillTopic& topic) {
    return sprintable(drawer_.draw(topic));
}

bool SprintQuestions::begin(const DrillTopic& topic) {
    // Drawn into a local first, so a refused topic leaves the topic, set and position held here
    // unchanged.
    ExerciseSet drawn = drawer_.draw(topic);
    if (!sprintable(drawn)) return false;
    topic_ = topic;
    set_ = std::move(drawn);
    next_ = 0;
    return true;
}

void SprintQuestions::drawIfUsed() {
    // begin() must have accepted a topic before this runs, since the redraw repeats topic_.
    if (next_ < set_.rows.size()) return;
    set_ = drawer_.draw(topic_);
    next_ = 0;
}

const ExerciseRow& SprintQuestions::current() {
    drawIfUsed();
    return set_.rows[next_];
}

MarkedAnswer SprintQuestions::answer(const std::string& typed) {
    drawIfUsed();
    Form1& form = drawer_.form();
    const int row = static_cast<int>(next_);
    // Moves on before marking, but set_ is replaced only at the next current() or answer(), so a
    // row from current() stays valid while its answer is being recorded.
    ++next_;
    // Text that is not UTF-8 is marked as an empty answer.
    const std::optional<std::u32string> decoded = utf8Decode(typed);
    const std::string filtered = decoded ? form.typeInto({}, *decoded) : std::string();
    // The page still shows this set (nothing else is drawn between two answers): its boxes are
    // opened again, only this row's box filled, and its own button marks them.
    int mark = row;
    if (set_.page == kPicturePage) {
        form.Text8.setEnabled(true);
        form.Text8.setText(filtered);
        form.Command14.setEnabled(true);
        form.click(form.Command14);
        // The picture page has one question, so its mark is the first.
        mark = 0;
    } else {
        const DrillPage& page = *drillPage(set_.page);
        // The other boxes are emptied so that answers to earlier rows do not linger; only the mark
        // at `row` is read afterwards.
        for (int i = 0; i < kRows; ++i) {
            TextBox& box = (form.*page.boxes)[i];
            box.setEnabled(true);
            box.setText(i == row ? filtered : std::string());
        }
        (form.*page.submit).setEnabled(true);
        form.click(form.*page.submit);
    }
    const ExerciseSet& marked = form.sets[static_cast<std::size_t>(set_.page)];
    MarkedAnswer out;
    out.typed = filtered;
    const auto at = static_cast<std::size_t>(mark);
    if (marked.draw != set_.draw || at >= marked.marks.size()) {
        // Not the set asked about: a wrong mark is safer than a right one nobody checked.
        out.mark = Mark::Wrong;
        out.expected = set_.rows[static_cast<std::size_t>(row)].key;
        return out;
    }
    out.mark = marked.marks[at];
    out.expected = at < marked.expected.size() ? marked.expected[at] : std::string();
    return out;
}

std::string shownAnswer(const std::string& expected) {
    std::string_view s = expected;
    const auto trim = [&s] {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    };
    // Trimmed on both sides of the colon's removal: leading spaces would hide the colon, and more
    // may follow it. " ： 12 " becomes "12".
    trim();
    constexpr std::string_view kColon = "：";
    if (s.starts_with(kColon)) s.remove_prefix(kColon.size());
    trim();
    return std::string(s);
}

}  // namespace zorvel::sheets
