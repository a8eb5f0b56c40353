#pragma once
// A drill page described once: which controls hold its rows, its summary and its buttons, and how
// it is marked. Every page is filled with the same layout helper and marked by the same exact
// comparison; a page differs from another only by this description and its marking texts.

#include <array>
#include <string>
#include <string_view>

#include "app/form1.h"

namespace zorvel {

using LabelRow = ControlArray<Label, kRows>;
using BoxRow = ControlArray<TextBox, kRows>;

// What counts as right in a row.
enum class Answer {
    One,       // the box equals answerKey(i), or the page's alternative key of row i
    TwoParts,  // the first box equals answerKey(i) and the second answerKey2(i)
};

// What a mark label shows: `right`, or `wrongPrefix`, the expected answer and `wrongSuffix`.
// A two-part answer shows answerKey(i), `between` and answerKey2(i).
struct MarkTexts {
    std::string_view right;
    std::string_view wrongPrefix;
    std::string_view wrongSuffix = {};
    std::string_view between = {};
};

// The summary written after marking, from the count of right rows and the seconds used.
using SummaryFormat = std::string (*)(int right, int seconds);
// The expected answer as a wrong row shows it; the default is answerKey(i).
using ExpectedText = std::string (*)(const Form1& form, int row);

struct DrillPage {
    int frame;  // Frame1(frame)
    LabelRow Form1::*questions;
    BoxRow Form1::*boxes;
    BoxRow Form1::*secondBoxes;  // nullptr on a page with one box a row
    LabelRow Form1::*marks;
    Label Form1::*summary;
    CommandButton Form1::*submit;
    Answer answer;
    SummaryFormat summaryText;
    AnswerSlots Form1::*alternativeKey = nullptr;  // another text that counts as right, if any
    ExpectedText expected = nullptr;  // the default is the key (or both keys) as written
    bool stopsTimer = false;          // the clock stops before marking
    bool disablesSubmit = false;      // a set can be marked once
    bool disablesBoxes = false;       // the typed answers stay visible but can't change
    // A text between the box and the mark (the rest of a sequence after its gap), placed right
    // after the box; nullptr where the mark follows the box.
    LabelRow Form1::*afterBox = nullptr;
    // Every key is a number with or without a point (the decimal page): a typed value equal to
    // the key's is right, as it is on any page for a key with a decimal point.
    bool decimalKeys = false;
    // The boxes' own width, the least they get when a set is fitted (0: the rows of this page
    // stand where the design puts them and are not fitted), and the size of the rows' own font
    // (the window's bold Tahoma).
    int boxWidth = 0;
    double rowFontSize = 9.75;
    int rowLeft = 0;  // where the design starts every question
};

// «您答对了 8道题，用时 35秒。»
std::string rightThenSeconds(int right, int seconds);
// «用时 120秒,答对了 9道题。»
std::string secondsThenRight(int right, int seconds);
// «用时 35秒答对了 8道题»
std::string secondsThenRightJoined(int right, int seconds);
// «答对了 7道题,用时 48秒。»
std::string rightThenSecondsComma(int right, int seconds);
// «用时 40秒，答对 9道题。»
std::string secondsThenRightShort(int right, int seconds);

// The one writer of rows: puts a set's rows into its page's controls (every text, key and picture
// a row holds; each row's box and mark placed after its question, the row's own gaps apart) and
// keeps the set as the page's, each row stamped with the set's topic and page. The page itself
// is opened by the generator; the boxes keep their texts.
void showSet(Form1& form, ExerciseSet set);

// Twips before the box and before the mark.
struct RowGaps {
    int box = 0;
    int mark = 0;
};

// Places the box after the question and the mark after the box (after the page's text behind
// the box, if it has one), `gap` twips apart.
void placeAfterQuestion(Form1& form, const DrillPage& page, int row, int gap = 0);
void placeAfterQuestion(Form1& form, const DrillPage& page, int row, RowGaps gaps);

// Fits a freshly written set to its page: every box as wide as the set's longest key needs (at
// least the page's own box width), what follows each box moved along with it; and where a row's
// wrong mark would run past the page's right edge, every row moves left (to `kLeastRowLeft` at
// most) and, only if that is not enough, the rows' font gets smaller until the marks fit.
// `leastBoxWidth`, when given, stands for the page's own box width (a topic that wants more).
void fitRows(Form1& form, const DrillPage& page, const MarkTexts& texts, int leastBoxWidth = 0);
// The width a box needs to show each of the set's keys (with a digit to spare, where the row has
// room for it), at least `least`.
int boxWidthFor(const TextMetrics& metrics, const AnswerSlots& keys, const Font& font, int least,
                bool spareDigit = true);
// Twips a box needs beside its text (its margins), and the room kept at the page's right edge.
inline constexpr int kBoxMargin = 150;
inline constexpr int kPageRightMargin = 150;
inline constexpr int kLeastRowLeft = 150;

// Opens page `page` for a new set under `caption`: the drill reset, then the page shown.
void openDrillPage(Form1& form, int page, std::string_view caption);

// Whether a question (or a page caption) asks for a number of decimal places: then an answer's
// places must match the key's.
bool asksForPlaces(std::string_view text);

// Marks the page's ten rows and writes the summary; returns the number of right rows. Answers
// are compared as text, except a decimal key (or any key of a page with `decimalKeys`), which a
// typed number of the same value matches; a wrong row then shows the key in its usual form,
// unless the question asks for places. A page without a question row (the clock faces) leaves
// `questions` null.
int markPage(Form1& form, const DrillPage& page, const MarkTexts& texts);

}  // namespace zorvel
