#pragma once
// An exercise row and a set of rows as values. A generator draws rows; one writer puts them into
// a page's controls; the marker, the boxes' spoken names and everything that keeps, redoes or
// prints a child's work read these values, never the captions they were written into.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// The time a clock face shows (its hour as drawn, 1 to 22, and its minute).
struct ClockTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const ClockTime&) const = default;
};

// The counted picture: so many puppies over so many birds.
struct CountedPicture {
    int puppies = 0;
    int birds = 0;
    bool operator==(const CountedPicture&) const = default;
};

// Two fractions stacked over their bars: the numbers, the operation's sign, and the three lines
// exactly as the page lays them out.
struct StackedFractions {
    std::array<long long, 2> numerators{};
    std::array<long long, 2> denominators{};
    std::string sign{};  // "+", "-", "×" or "÷"
    std::string numeratorsLine{}, barsLine{}, denominatorsLine{};
    bool operator==(const StackedFractions&) const = default;
};

struct ExerciseRow {
    std::string topic{};  // the topic's name in the tree
    int page = -1;        // the drill page that shows it
    // The text before the (first) box, as the child sees it.
    std::string question{};
    // The text between the two boxes of a two-part answer (its first unit).
    std::string between{};
    // The text that closes the row after the (last) box: a bracket, a unit, the rest of a
    // sequence after its gap.
    std::string closing{};
    std::string key{};          // what the (first) box must hold
    std::string key2{};         // a two-part answer's second part
    std::string alternative{};  // another text that counts as right, where the page has one
    // What a picture row shows.
    std::optional<ClockTime> clock{};
    std::optional<CountedPicture> picture{};
    std::optional<StackedFractions> fractions{};
    // Twips between the question and the box, and between the box (or the closing text behind
    // it) and the mark, before the set is fitted to its page.
    int boxGap = 0;
    int markGap = 0;
    bool operator==(const ExerciseRow&) const = default;
};

// A row's mark after the set is marked.
enum class Mark { Unmarked, Right, Wrong };

struct ExerciseSet {
    std::string topic{};    // the topic's name in the tree
    std::string caption{};  // the page's title while it shows the set
    int page = -1;
    // Where the topic was chosen: the tab (1 to 13) and the topic's family in the tree.
    int tab = 0;
    std::string family{};
    // The draw's number in this run of the program: marking the same draw again is the same set.
    std::uint64_t draw = 0;
    std::vector<ExerciseRow> rows{};
    // After marking: what the child typed (the second part of a two-part answer apart), each
    // row's mark, the right answer as a wrong mark shows it (with its unit), the right count and
    // the seconds used. A second marking replaces the first.
    std::vector<std::string> answers{}, secondAnswers{};
    std::vector<Mark> marks{};
    std::vector<std::string> expected{};
    int rightCount = 0;
    int seconds = 0;

    bool marked() const { return !marks.empty(); }
    // The row at `index`, or nullptr past the set's end.
    const ExerciseRow* row(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < rows.size()
                   ? &rows[static_cast<std::size_t>(index)]
                   : nullptr;
    }
};

// The row as one line of text, `blank` where each box stands ("13 + 5 = (____)"); a clock face
// as the time its hands show on a twelve-hour face, the counted picture as its counts, stacked
// fractions on one line ("1/4 + 1/6 = ?").
std::string questionText(const ExerciseRow& row, std::string_view blank);
// Two parts as the row reads them ("3小时25分", "5/6"); a one-part answer as it is.
std::string partsText(const ExerciseRow& row, const std::string& first, const std::string& second);

// A row as text that keeps every field, one "name=value" line each (a backslash, CR and LF
// escaped), so that a kept row shows again exactly; rowFromText reads it back, nullopt when the
// text is damaged. Fields it does not know are skipped: a newer program's row still shows.
std::string rowToText(const ExerciseRow& row);
std::optional<ExerciseRow> rowFromText(std::string_view text);

}  // namespace zorvel
