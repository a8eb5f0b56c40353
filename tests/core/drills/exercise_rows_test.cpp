// Every set a drill page shows is kept as values: each row holds what the page shows of it and
// its keys, and marking adds the child's answers, the marks, the right count and the seconds.
// Swept over every topic of tabs 1 to 7.

#include <gtest/gtest.h>

#include <string>

#include "drills/pages.h"
#include "drills/time/clock.h"
#include "support/every_topic.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// The row's texts and keys are those its page's controls show and hold.
void expectShown(const Form1& f, int page, int i, const ExerciseRow& row) {
    // The control arrays take the int index as it is, while the key arrays are indexed with an
    // unsigned size, so the row number is converted once here.
    const auto slot = static_cast<std::size_t>(i);
    EXPECT_EQ(f.answerKey[slot], row.key);
    // The sweep leaves odd rows blank and expects them to be marked wrong, which only works if no
    // key is itself empty.
    EXPECT_FALSE(row.key.empty());
    switch (page) {
        case 0: EXPECT_EQ(f.Label33[i].caption(), row.question); break;
        case 1: {
            // The assertion guards the dereferences below; when it fails it leaves only this
            // function, and the caller goes on to the next row.
            ASSERT_TRUE(row.clock.has_value());
            // The hand ends are worked out again from the stored time, so the drawn lines and the
            // row must agree. The hour hand needs the minute too.
            const HandEnd minute = minuteHandEnd(row.clock->minute);
            const HandEnd hour = hourHandEnd(row.clock->hour, row.clock->minute);
            EXPECT_EQ(f.Line2[i].x2(), minute.x);
            EXPECT_EQ(f.Line2[i].y2(), minute.y);
            EXPECT_EQ(f.Line1[i].x2(), hour.x);
            EXPECT_EQ(f.Line1[i].y2(), hour.y);
            // Minutes are padded to two digits: 3 and 5 give the key "3:05" and, with a full-width
            // colon, the alternative "3：05".
            const std::string mm =
                (row.clock->minute < 10 ? "0" : "") + std::to_string(row.clock->minute);
            EXPECT_EQ(row.key, std::to_string(row.clock->hour) + ":" + mm);
            EXPECT_EQ(row.alternative, std::to_string(row.clock->hour) + "：" + mm);
            EXPECT_EQ(f.answerKey2[slot], row.alternative);
            break;
        }
        case 2: EXPECT_EQ(f.Label5[i].caption(), row.question); break;
        case 3:
            EXPECT_EQ(f.Label8[i].caption(), row.question);
            EXPECT_EQ(f.Label9[i].caption(), row.between);
            // Label9 holds two runs of kRows labels: first the texts between the two boxes, then
            // the closing texts, so row 2's closing is at kRows + 2.
            EXPECT_EQ(f.Label9[kRows + i].caption(), row.closing);
            EXPECT_EQ(f.answerKey2[slot], row.key2);
            break;
        case 4: EXPECT_EQ(f.Label12[i].caption(), row.question); break;
        case 5:
            EXPECT_EQ(f.Label15[i].caption(), row.question);
            EXPECT_EQ(f.Label16[i].caption(), row.closing);
            // This page's alternative key is held in answerKey3, whereas the clock page's is held
            // in answerKey2.
            EXPECT_EQ(f.answerKey3[slot], row.alternative);
            break;
        case 6:
            ASSERT_TRUE(row.picture.has_value());
            EXPECT_EQ(f.Picture9.repeat(), row.picture->puppies);
            EXPECT_EQ(f.Picture10.repeat(), row.picture->birds);
            // The answer is the difference of the two picture counts: 9 puppies and 4 birds give
            // "5".
            EXPECT_EQ(row.key, std::to_string(row.picture->puppies - row.picture->birds));
            EXPECT_EQ(f.Label19.caption(), row.question);
            EXPECT_EQ(f.Label20.caption(), row.closing);
            break;
        case 7:
            ASSERT_TRUE(row.fractions.has_value());
            EXPECT_EQ(f.Label22[i].caption(), row.fractions->numeratorsLine);
            EXPECT_EQ(f.Label24[i].caption(), row.fractions->barsLine);
            EXPECT_EQ(f.Label23[i].caption(), row.fractions->denominatorsLine);
            // The operator must stand in the bars line with a space on each side.
            EXPECT_NE(row.fractions->barsLine.find(" " + row.fractions->sign + " "),
                      std::string::npos);
            EXPECT_EQ(f.answerKey2[slot], row.key2);
            break;
        case 8:
            EXPECT_EQ(f.Label27[i].caption(), row.question);
            EXPECT_EQ(f.Label28[i].caption(), row.closing);
            break;
        default: ADD_FAILURE() << "page " << page;
    }
}

// Types the keys into the even rows' boxes and leaves the odd rows empty.
void answerEvenRows(Form1& f, int page, const ExerciseSet& set) {
    // Page 6 has one box and no page description, so it must return before drillPage's result is
    // dereferenced.
    if (page == 6) {
        f.Text8.setText(set.rows.front().key);
        return;
    }
    const DrillPage& p = *drillPage(page);
    for (int i = 0; i < kRows; ++i) {
        const ExerciseRow& row = set.rows[static_cast<std::size_t>(i)];
        const bool typed = i % 2 == 0;
        (f.*p.boxes)[i].setText(typed ? row.key : "");
        // Only pages with two boxes a row have secondBoxes; the pointer is null for the others.
        if (p.secondBoxes != nullptr) (f.*p.secondBoxes)[i].setText(typed ? row.key2 : "");
    }
}

}  // namespace

TEST(ExerciseRows, EverySetIsKeptAsTheRowsItShowsAndItsMarks) {
    // A fixed seed gives the same sets on each run, so a failure can be repeated.
    MtRandom random(7);
    FixedMetrics metrics;
    MemoryOpener opener(tab1Columns());
    Form1 f(Ports{random, metrics, opener}, "/opt/zorvel");
    installProcedures(f);
    ASSERT_TRUE(f.load().ok);
    int checked = 0;
    bool pageSeen[kPages] = {};
    for (const DrillTopic& topic : everyDrillTopic()) {
        chooseTopic(f, topic);
        const int page = f.frontPage();
        // The page number indexes sets and pageSeen below, so anything outside 0 to 8 is skipped
        // first.
        if (page < 0 || page > 8) continue;
        const ExerciseSet& set = f.sets[static_cast<std::size_t>(page)];
        if (set.topic != topic.name) continue;  // a name that draws nothing of its own
        SCOPED_TRACE(topic.name);
        ++checked;
        pageSeen[page] = true;
        EXPECT_EQ(set.page, page);
        EXPECT_EQ(set.caption, f.Frame1[page].caption());
        // This has to be an assertion, because answerEvenRows reads kRows rows without checking
        // the size.
        ASSERT_EQ(set.rows.size(), page == 6 ? 1u : static_cast<std::size_t>(kRows));
        EXPECT_FALSE(set.marked());
        for (int i = 0; i < static_cast<int>(set.rows.size()); ++i) {
            const ExerciseRow& row = set.rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.topic, topic.name);
            EXPECT_EQ(row.page, page);
            expectShown(f, page, i, row);
        }

        // Set after the topic is chosen, since that starts the count from zero; marking must then
        // store 21 as the set's seconds.
        f.elapsedSeconds = 21;
        answerEvenRows(f, page, set);
        const DrillPage* description = drillPage(page);
        // drillPage gives null for page 6, so its submit button is named directly.
        f.click(description != nullptr ? f.*(description->submit) : f.Command14);
        const ExerciseSet& marked = f.sets[static_cast<std::size_t>(page)];
        ASSERT_TRUE(marked.marked());
        const std::size_t rows = page == 6 ? 1 : kRows;
        ASSERT_EQ(marked.marks.size(), rows);
        ASSERT_EQ(marked.answers.size(), rows);
        int right = 0;
        for (std::size_t i = 0; i < rows; ++i) {
            // Page 6's single row has index 0, so it counts as even and is answered right.
            EXPECT_EQ(marked.marks[i], i % 2 == 0 ? Mark::Right : Mark::Wrong) << "row " << i;
            EXPECT_EQ(marked.answers[i], i % 2 == 0 ? marked.rows[i].key : "");
            right += marked.marks[i] == Mark::Right ? 1 : 0;
        }
        // The count is taken from the marks themselves: 5 on a page of ten rows, 1 on page 6.
        EXPECT_EQ(marked.rightCount, right);
        EXPECT_EQ(marked.seconds, 21);
        // Second answers are kept only for the pages with two boxes a row, 3 and 7; elsewhere the
        // list stays empty.
        EXPECT_EQ(marked.secondAnswers.size(), page == 3 || page == 7 ? rows : 0u);
    }
    // The loop skips topics silently, so this floor and the page check below keep the test from
    // passing with little or nothing checked.
    EXPECT_GT(checked, 200);
    for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_TRUE(pageSeen[page]) << "page " << page;
}

// Marking again keeps the latest marks of the set, not a second copy.
TEST(ExerciseRows, MarkingTwiceKeepsTheLatestMarks) {
    Rig rig(tab1Columns());
    ASSERT_TRUE(rig.form.load().ok);
    Form1& f = rig.form;
    ExerciseSet set{.topic = "分子为1加法（简单）", .caption = "分子为1加法（简单）", .page = 7};
    set.rows.assign(kRows, ExerciseRow{.key = "5", .key2 = "6"});
    showSet(f, set);
    // Only the first part is filled in; both parts must match, so no row is right yet.
    for (int i = 0; i < kRows; ++i) f.Text9[i].setText("5");
    f.click(f.Command16);
    EXPECT_EQ(f.sets[7].rightCount, 0);
    EXPECT_EQ(f.sets[7].expected.front(), " 5/ 6");
    for (int i = 0; i < kRows; ++i) f.Text10[i].setText("6");
    f.click(f.Command16);
    EXPECT_EQ(f.sets[7].rightCount, kRows);
    // The second marking replaces the first one's marks; appending would leave twice kRows.
    EXPECT_EQ(f.sets[7].marks.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(f.sets[7].secondAnswers.front(), "6");
    EXPECT_EQ(f.sets[7].rows.size(), static_cast<std::size_t>(kRows));
}
