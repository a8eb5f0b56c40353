/*
 * Writes an exercise set into a page's controls, fits the rows to the page's width and marks the
 * typed answers. showSet fills the captions and form.answerKey and stores the set in form.sets;
 * fitRows then measures those captions and keys, so it has to run afterwards. markPage compares
 * the boxes with the same keys and adds answers, marks and the score to the stored set. The member
 * pointers in DrillPage let the same code serve different pages, while the clock, two-part,
 * picture and fraction pages have row writers of their own.
 */
#include "drills/drill_page.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/numbers.h"
#include "drills/pages.h"
#include "drills/pictures.h"

namespace zorvel {

std::string rightThenSeconds(int right, int seconds) {
    return "您答对了" + spaced(right) + "道题，" + "用时" + spaced(seconds) + "秒。";
}

std::string secondsThenRight(int right, int seconds) {
    return "用时" + spaced(seconds) + "秒," + "答对了" + spaced(right) + "道题。";
}

std::string secondsThenRightJoined(int right, int seconds) {
    return "用时" + spaced(seconds) + "秒" + "答对了" + spaced(right) + "道题";
}

std::string rightThenSecondsComma(int right, int seconds) {
    return "答对了" + spaced(right) + "道题,用时" + spaced(seconds) + "秒。";
}

std::string secondsThenRightShort(int right, int seconds) {
    return "用时" + spaced(seconds) + "秒，" + "答对" + spaced(right) + "道题。";
}

void placeAfterQuestion(Form1& form, const DrillPage& page, int row, int gap) {
    placeAfterQuestion(form, page, row, RowGaps{gap, gap});
}

// Works from the controls' current widths, so captions, fonts and box widths must be final before
// the call. With a question at 300 that is 1000 wide, a box gap of 60, a box 600 wide and a mark
// gap of 100, the box lands at 1360 and the mark at 2060. A text behind the box touches it, and
// the mark gap then counts from that text's end.
void placeAfterQuestion(Form1& form, const DrillPage& page, int row, RowGaps gaps) {
    const Label& question = (form.*page.questions)[row];
    TextBox& box = (form.*page.boxes)[row];
    Label& mark = (form.*page.marks)[row];
    box.setLeft(question.left() + question.width() + gaps.box);
    int end = box.left() + box.width();
    if (page.afterBox != nullptr) {
        Label& after = (form.*page.afterBox)[row];
        after.setLeft(end);
        end = after.left() + after.width();
    }
    mark.setLeft(end + gaps.mark);
}

namespace {

void writeOneBoxRow(Form1& form, const DrillPage& page, int i, const ExerciseRow& row) {
    const auto slot = static_cast<std::size_t>(i);
    (form.*page.questions)[i].setCaption(row.question);
    // On a page without a text behind the box, the mark label carries the closing text until
    // markPage writes the result over it.
    if (page.afterBox != nullptr)
        (form.*page.afterBox)[i].setCaption(row.closing);
    else
        (form.*page.marks)[i].setCaption(row.closing);
    form.answerKey[slot] = row.key;
    if (page.alternativeKey != nullptr) (form.*page.alternativeKey)[slot] = row.alternative;
    placeAfterQuestion(form, page, i, RowGaps{row.boxGap, row.markGap});
}

// The hour hand needs the minute as well as the hour, because it stands between two figures except
// on the full hour. A row without a clock leaves the hands where they were, yet its keys are still
// written.
void writeClockRow(Form1& form, int i, const ExerciseRow& row) {
    const auto slot = static_cast<std::size_t>(i);
    if (row.clock) {
        const HandEnd minute = minuteHandEnd(row.clock->minute);
        const HandEnd hour = hourHandEnd(row.clock->hour, row.clock->minute);
        form.Line2[i].setEnd(minute.x, minute.y);
        form.Line1[i].setEnd(hour.x, hour.y);
    }
    form.answerKey[slot] = row.key;
    form.answerKey2[slot] = row.alternative;
}

// The row from left to right, each piece where the one before it ends.
void writeTwoPartRow(Form1& form, int i, const ExerciseRow& row) {
    const auto slot = static_cast<std::size_t>(i);
    // Label9 serves two columns: elements 0 to kRows - 1 hold the text between the boxes, and the
    // next kRows hold the closing text. The captions go in first because the positions below are
    // worked out from the labels' widths.
    form.Label9[i].setCaption(row.between);
    form.Label9[kRows + i].setCaption(row.closing);
    form.Label8[i].setCaption(row.question);
    auto rightEdge = [](const Control& c) { return c.left() + c.width(); };
    form.Text4[i].setLeft(rightEdge(form.Label8[i]));
    form.Label9[i].setLeft(rightEdge(form.Text4[i]));
    form.Text5[i].setLeft(rightEdge(form.Label9[i]));
    form.Label9[kRows + i].setLeft(rightEdge(form.Text5[i]));
    form.Label10[i].setLeft(rightEdge(form.Label9[kRows + i]));
    form.answerKey[slot] = row.key;
    form.answerKey2[slot] = row.key2;
}

// The three lines arrive already spaced so that the numbers stand over and under their bars; they
// are copied as they are, since any trimming would shift the numbers.
void writeFractionRow(Form1& form, int i, const ExerciseRow& row) {
    const auto slot = static_cast<std::size_t>(i);
    if (row.fractions) {
        form.Label24[i].setCaption(row.fractions->barsLine);
        form.Label22[i].setCaption(row.fractions->numeratorsLine);
        form.Label23[i].setCaption(row.fractions->denominatorsLine);
    }
    form.answerKey[slot] = row.key;
    form.answerKey2[slot] = row.key2;
}

// Takes no row index because the page has a single question: its key belongs in slot 0, and a
// further row in the set would overwrite the first.
void writePictureRow(Form1& form, const ExerciseRow& row) {
    form.Label19.setCaption(row.question);
    form.Label20.setCaption(row.closing);
    if (row.picture) {
        showAnimals(form.Picture9, kPuppy, row.picture->puppies);
        showAnimals(form.Picture10, kBird, row.picture->birds);
    }
    form.answerKey[0] = row.key;
}

}  // namespace

// An invalid page number returns before anything changes, so kept rows waiting for a redo are
// still there for the next call.
void showSet(Form1& form, ExerciseSet set) {
    if (set.page < 0 || set.page >= kPages) return;
    // The exchange empties rowsToShow even when the topic differs, so kept rows can serve only the
    // very next set and never turn up in a later one.
    if (std::optional<Form1::KeptRows> kept = std::exchange(form.rowsToShow, std::nullopt);
        kept && kept->topic == set.topic) {
        // A redo: the kept rows exactly as they were shown, the fresh ones after them.
        const std::size_t count = std::min(kept->rows.size(), set.rows.size());
        // With 3 kept rows and 10 fresh ones, rows 0 to 2 are replaced and rows 3 to 9 stay as
        // drawn. Kept rows beyond the size of the new set are dropped.
        for (std::size_t i = 0; i < count; ++i) set.rows[i] = kept->rows[i];
        if (!kept->caption.empty() && kept->caption != set.caption) {
            // The marker reads the caption (places asked, units): the rows' own goes with them.
            set.caption = kept->caption;
            form.Frame1[static_cast<std::size_t>(set.page)].setCaption(set.caption);
        }
    }
    set.draw = ++form.setsDrawn;
    set.tab = form.currentTab;
    const TreeView& tree = form.TreeView1;
    // The family is the text of the tree node above the selected one; without a selected node or a
    // parent it keeps the value the set came with.
    if (const TreeNode* node = tree.node(tree.selectedIndex()))
        if (const TreeNode* parent = tree.node(node->parent)) set.family = parent->text;
    const DrillPage* page = drillPage(set.page);
    // Controls exist for kRows rows only. Rows past that stay in the stored set but are neither
    // shown nor stamped with topic and page.
    const int count = std::min<int>(static_cast<int>(set.rows.size()), kRows);
    for (int i = 0; i < count; ++i) {
        ExerciseRow& row = set.rows[static_cast<std::size_t>(i)];
        row.topic = set.topic;
        row.page = set.page;
        switch (set.page) {
            case 1: writeClockRow(form, i, row); break;
            case 3: writeTwoPartRow(form, i, row); break;
            case 6: writePictureRow(form, row); break;
            case 7: writeFractionRow(form, i, row); break;
            default:
                // A page with no description or no question labels gets nothing written here,
                // though its set is still stored below.
                if (page != nullptr && page->questions != nullptr)
                    writeOneBoxRow(form, *page, i, row);
                break;
        }
    }
    form.sets[static_cast<std::size_t>(set.page)] = std::move(set);
}

namespace {

// The text of a row's widest mark: its wrong mark (the key as it is written there is never
// shorter than as the mark shows it), or the text the generator closed the row with.
std::string widestMark(const Form1& form, const DrillPage& page, const MarkTexts& texts, int row) {
    const auto slot = static_cast<std::size_t>(row);
    std::string expected =
        page.expected != nullptr ? page.expected(form, row) : form.answerKey[slot];
    return std::string(texts.wrongPrefix) + expected + std::string(texts.wrongSuffix);
}

}  // namespace

// Measures every key slot, so the widest key decides for the whole column. If the widest key with
// its spare digit takes 700 twips, the result is 850 after the margin, or `least` if that is
// larger.
int boxWidthFor(const TextMetrics& metrics, const AnswerSlots& keys, const Font& font, int least,
                bool spareDigit) {
    int width = least;
    // Room for one more digit than the key, as a child may type a zero too many.
    const std::string spare = spareDigit ? "0" : "";
    for (int i = 0; i < kRows; ++i)
        width =
            std::max(width, metrics.widthTwips(keys[static_cast<std::size_t>(i)] + spare, font) +
                                kBoxMargin);
    return width;
}

void openDrillPage(Form1& form, int page, std::string_view caption) {
    Frame& frame = form.Frame1[static_cast<std::size_t>(page)];
    frame.setCaption(std::string(caption));
    form.mysub();
    frame.show();
}

void fitRows(Form1& form, const DrillPage& page, const MarkTexts& texts, int leastBoxWidth) {
    if (page.boxWidth == 0 || page.questions == nullptr) return;
    const TextMetrics& metrics = form.metrics();
    auto& questions = form.*page.questions;
    auto& boxes = form.*page.boxes;
    auto& marks = form.*page.marks;
    const int right = form.Frame1[static_cast<std::size_t>(page.frame)].width() - kPageRightMargin;

    // The gaps the generator left (before the box, before the mark) stay as they are.
    struct Row {
        int gapBox, gapMark;
    };
    // Taken before any font or box width changes. Measured later, the gaps would include the
    // growth or shrinking of the controls and the rows would drift apart.
    std::array<Row, kRows> rows{};
    const int designLeft = page.rowLeft;
    for (int i = 0; i < kRows; ++i) {
        const int boxEnd = boxes[i].left() + boxes[i].width();
        const int beforeMark = page.afterBox != nullptr ? (form.*page.afterBox)[i].left() +
                                                              (form.*page.afterBox)[i].width()
                                                        : boxEnd;
        rows[static_cast<std::size_t>(i)] = {
            boxes[i].left() - (questions[i].left() + questions[i].width()),
            marks[i].left() - beforeMark};
    }

    auto setFont = [&](const Font& font) {
        for (int i = 0; i < kRows; ++i) {
            if (!(questions[i].font() == font)) questions[i].setFont(font);
            if (!(boxes[i].font() == font)) boxes[i].setFont(font);
            if (page.afterBox != nullptr && !((form.*page.afterBox)[i].font() == font))
                (form.*page.afterBox)[i].setFont(font);
            if (!(marks[i].font() == font)) marks[i].setFont(font);
        }
    };

    // From the rows' own font down, a step at a time, to the smallest a child still reads well.
    constexpr double kSmallest = 7.5;
    // Each fit starts again from the page's own font size, so a set that needed smaller text
    // doesn't leave it behind for the next one.
    Font font{"Tahoma", page.rowFontSize, true};
    const int least = leastBoxWidth > 0 ? leastBoxWidth : page.boxWidth;
    int boxWidth = least;
    int left = designLeft;
    for (;;) {
        setFont(font);
        boxWidth = boxWidthFor(metrics, form.answerKey, font, least);
        int widest = 0;
        for (int i = 0; i < kRows; ++i) {
            const Row& r = rows[static_cast<std::size_t>(i)];
            const int afterWidth = page.afterBox != nullptr ? (form.*page.afterBox)[i].width() : 0;
            // The mark label may at this moment hold a closing text wider than the wrong mark to
            // come, so the larger of the two widths counts.
            const int markWidth = std::max(
                metrics.widthTwips(widestMark(form, page, texts, i), font), marks[i].width());
            widest = std::max(widest, questions[i].width() + r.gapBox + boxWidth + afterWidth +
                                          r.gapMark + markWidth);
        }
        // With the design start at 600 and the right limit at 9000, a widest row of 8700 moves the
        // rows to 300 and the loop ends. A row of 8900 would need 100, below kLeastRowLeft, so the
        // font drops a step and all widths are measured again. From 9.75 the sizes tried are 9,
        // 8.25 and 7.5.
        left = std::min(designLeft, right - widest);
        if (left >= kLeastRowLeft || font.size - 0.75 < kSmallest) break;
        font.size -= 0.75;
    }
    // At the smallest font the computed start can still be too far left, even negative; the rows
    // then begin at kLeastRowLeft.
    left = std::max(left, kLeastRowLeft);

    for (int i = 0; i < kRows; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        questions[i].setLeft(left);
        // The loop above only calculated with boxWidth. The box must really have it before
        // placeAfterQuestion reads the width to place what follows.
        boxes[i].setWidth(boxWidth);
        placeAfterQuestion(form, page, i, RowGaps{r.gapBox, r.gapMark});
    }
}

bool asksForPlaces(std::string_view text) {
    for (std::string_view words : {"保留", "精确到", "近似数"})
        if (text.find(words) != std::string_view::npos) return true;
    return false;
}

namespace {

// A key compared by value: a decimal number, or any number on a page of decimals.
bool byValue(const DrillPage& page, const std::string& key) {
    return isDecimalText(key) || (page.decimalKeys && isWrittenNumber(key));
}

// Reads the set stored by showSet. A caption that asks for places covers every row; otherwise the
// row's own question decides, and a missing row counts as not asking.
bool placesAsked(const Form1& form, const DrillPage& page, int row) {
    const ExerciseSet& set = form.sets[static_cast<std::size_t>(page.frame)];
    if (asksForPlaces(set.caption)) return true;
    const ExerciseRow* shown = set.row(row);
    return shown != nullptr && asksForPlaces(shown->question);
}

bool rowIsRight(const Form1& form, const DrillPage& page, int row) {
    const auto slot = static_cast<std::size_t>(row);
    // Exact text: "017", "17:" and full-width digits are not "17". A decimal key takes any
    // writing of its value: "5" for "5.0", "8.80" for "8.8".
    const std::string& typed = (form.*page.boxes)[row].text();
    const std::string& key = form.answerKey[slot];
    switch (page.answer) {
        case Answer::One:
            // A failed comparison by value doesn't settle the row: the alternative key and the
            // exact text still get their turn below.
            if (byValue(page, key) && sameValue(typed, key, placesAsked(form, page, row)))
                return true;
            return (page.alternativeKey != nullptr && typed == (form.*page.alternativeKey)[slot]) ||
                   typed == key;
        case Answer::TwoParts:
            // Both parts must match as text, with no comparison by value: for the keys 1 and 2,
            // typing 2 and 4 is wrong although the fractions are equal.
            return page.secondBoxes != nullptr && typed == form.answerKey[slot] &&
                   (form.*page.secondBoxes)[row].text() == form.answerKey2[slot];
    }
    return false;
}

}  // namespace

int markPage(Form1& form, const DrillPage& page, const MarkTexts& texts) {
    if (page.stopsTimer) form.Timer1.setInterval(0);
    if (page.disablesSubmit) (form.*page.submit).setEnabled(false);
    ExerciseSet& set = form.sets[static_cast<std::size_t>(page.frame)];
    // Results of an earlier marking are removed first. The loop appends one entry per row, so
    // without this a second marking would add to the old lists and the index would no longer be
    // the row number.
    set.answers.clear();
    set.secondAnswers.clear();
    set.marks.clear();
    set.expected.clear();
    int right = 0;
    for (int i = 0; i < kRows; ++i) {
        set.answers.push_back((form.*page.boxes)[i].text());
        if (page.secondBoxes != nullptr)
            set.secondAnswers.push_back((form.*page.secondBoxes)[i].text());
        if (page.disablesBoxes) {
            (form.*page.boxes)[i].setEnabled(false);
            if (page.secondBoxes != nullptr) (form.*page.secondBoxes)[i].setEnabled(false);
        }
        Label& mark = (form.*page.marks)[i];
        const auto slot = static_cast<std::size_t>(i);
        // The first case that applies wins: the page's own text, both keys, the key in its usual
        // form, then the key as it stands. A question that asks for places keeps its key
        // unchanged, since the number of places is part of the answer.
        std::string expected;
        if (page.expected != nullptr)
            expected = page.expected(form, i);
        else if (page.answer == Answer::TwoParts)
            expected = form.answerKey[slot] + std::string(texts.between) + form.answerKey2[slot];
        else if (byValue(page, form.answerKey[slot]) && !placesAsked(form, page, i))
            expected = usualForm(form.answerKey[slot]);
        else
            expected = form.answerKey[slot];
        // The suffix becomes part of the stored expected text, while the prefix is added only to
        // the label. The text is stored for right rows too.
        expected += texts.wrongSuffix;
        const bool rowRight = rowIsRight(form, page, i);
        set.marks.push_back(rowRight ? Mark::Right : Mark::Wrong);
        if (rowRight) {
            mark.setCaption(std::string(texts.right));
            ++right;
        } else {
            mark.setCaption(std::string(texts.wrongPrefix) + expected);
        }
        set.expected.push_back(std::move(expected));
    }
    // The score and time are saved in the set from the same values the summary shows, before the
    // page is set as marked.
    set.rightCount = right;
    set.seconds = form.elapsedSeconds;
    (form.*page.summary).setCaption(page.summaryText(right, form.elapsedSeconds));
    form.setMarked(page.frame);
    return right;
}

}  // namespace zorvel
