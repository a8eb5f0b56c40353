/*
 * Draws and marks the sequence exercises of page 5 and dispatches the topics of the whole tab.
 * myframe15 looks the selected name up in one table that joins two kinds of topic, and the kind
 * found decides whether the rows are drawn here or by fillNumberFactPage. Here each row comes from
 * drawPatternRow, whose random draws fix both the terms and the gap, and goes into an ExerciseSet
 * that showSet receives.
 */
#include "drills/patterns/patterns.h"

#include <array>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/pages.h"

namespace zorvel {

namespace {

constexpr std::array<PatternTopic, 3> kTopics{{
    {"规律运算（最简单）", 1, 1, 1, 12, 0, PatternDifference::Step, 0},
    {"规律运算（简单）", 2, 3, 1, 12, 0, PatternDifference::Step, 300},
    {"规律运算（中等）", 1, 1, 8, 47, 1, PatternDifference::First, 300},
}};
constexpr TopicTable<PatternTopic> kTable{kTopics};

// How many values a counter takes from `from` up to `to` in steps of `step`.
long long countUpTo(long long from, long long to, long long step) {
    // Without the first test, counting from 1 to 0 in steps of 2 would give 1, because the
    // division truncates toward zero.
    return to < from ? 0 : (to - from) / step + 1;
}

}  // namespace

std::span<const PatternTopic> patternTopics() {
    return kTopics;
}

const PatternTopic* findPatternTopic(std::string_view name) {
    return kTable.find(name);
}

// With a = 5, step 2 and n = 1, the first counter takes only 0 and the second takes 0 and 2, so
// the row reads 5, 7, (9), 11, 13.
PatternRow drawPatternRow(const PatternTopic& topic, RandomSource& random) {
    // A step fixed at 1 takes no random number, so a is then the first draw.
    const bool drawsStep = topic.stepLo != topic.stepHi || topic.stepLo != 1;
    const long long step = drawsStep ? drawInt(random, topic.stepLo, topic.stepHi) : 1;
    const long long a = drawInt(random, topic.aLo, topic.aHi);
    const long long n = drawInt(random, 1, 4);
    const long long difference = topic.difference == PatternDifference::First ? a : step;
    auto term = [&](long long index) { return a + index * difference; };

    // The first term, then one for each value of the counter up to n; the gap is the next term,
    // and a second counter up to 4 - n gives the terms after it.
    const long long before = 1 + countUpTo(topic.counterStart, n, step);
    // With a counter that starts at 1 and n = 4 this is 0 and the gap comes last: a = 8 gives 8,
    // 16, 24, 32, 40, (48).
    const long long after = countUpTo(topic.counterStart, 4 - n, step);

    PatternRow row;
    row.left = spaced(term(0));
    for (long long i = 1; i < before; ++i) row.left += "  ,  " + spaced(term(i));
    row.left += " , （";
    row.key = plain(term(before));
    row.right = "）";
    for (long long i = 1; i <= after; ++i) row.right += "  ,  " + spaced(term(before + i));
    return row;
}

const PatternsSubject& patternsSubject() {
    static const PatternsSubject subject(patternTopics(), tab4Topics());
    return subject;
}

namespace {

void fillPatternPage(Form1& f, const PatternTopic& topic) {
    openDrillPage(f, 5, topic.name);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 5};
    for (int i = 0; i < kRows; ++i) {
        // The number facts widen these same boxes to 600, so a pattern row has to set its own
        // width again.
        f.Text7[i].setWidth(400);
        const PatternRow row = drawPatternRow(topic, f.random());
        set.rows.push_back({.question = row.left,
                            .closing = row.right,
                            .key = row.key,
                            .alternative = row.key,
                            .boxGap = 100,
                            .markGap = topic.markGap});
        f.Text7[i].setText({});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage5, kPage5Marks);
}

}  // namespace

void myframe15(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const auto* topic = patternsSubject().find(*name);
    if (topic == nullptr) return;  // a family node draws nothing
    std::visit(KindVisitor{
                   [&f](const PatternTopic* pattern) { fillPatternPage(f, *pattern); },
                   [&f](const Tab4Topic* fact) { fillNumberFactPage(f, *fact); },
               },
               topic->rule);
}

void markPage5(Form1& f) {
    markPage(f, kPage5, kPage5Marks);
    f.Picture8.hide();
}

void installPatternDrills(Form1& form) {
    form.setProcedure("myframe15", myframe15);
    form.setClickHandler(form.Command12, [&form] { markPage5(form); });
}

}  // namespace zorvel
