// Pages 6 and 8 have no topic yet: their four buttons are driven through the core, with the
// answer store filled as a generator would fill it.

#include <gtest/gtest.h>

#include <string>

#include "drills/pictures.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// Clicks the check and generate buttons of pages 6 and 8 on a form started with tab 1's catalogue,
// and measures the animal pictures that page 6 shows. openPage6 writes the form's fields directly,
// and the marking test of page 8 fills answerKey and Text11 the same way, so the keys are known
// before a click. Seconds come from calls to timerTick, which makes the time in a verdict exact.
// The Animals tests stand apart and need no started window.
class Pages6And8 : public StartedWindow {
protected:
    Pages6And8() : StartedWindow(tab1Columns()) {}
    // What a page-6 generator would leave: its page shown, the key, an open box.
    void openPage6(const std::string& key) {
        Form1& f = rig.form;
        f.mysub();
        f.Frame1[6].show();
        f.answerKey[0] = key;
        // A click on Command14 closes this box and stops the timer, so both are put back before
        // the next round.
        f.Text8.setEnabled(true);
        f.Timer1.setInterval(1000);
        // Ticks add up on the same form: without this, a round of 7 seconds after one of 12 would
        // report 19.
        f.elapsedSeconds = 0;
    }
};

}  // namespace

TEST_F(Pages6And8, PageSixVerdictIsExactWithTheSeconds) {
    Form1& f = rig.form;
    struct Case {
        const char* typed;
        int seconds;
        const char* verdict;
    };
    // The key is 3 and the comparison is on the text itself: 03, a space before the 3 and a
    // full-width 3 are wrong, as is an empty box. The 125 shows that seconds are not turned into
    // minutes.
    const Case cases[] = {
        {"3", 12, "√ 您真棒，答对了。用时 12秒"}, {"03", 7, "× 答错了，真可惜。用时 7秒"},
        {" 3", 0, "× 答错了，真可惜。用时 0秒"},  {"", 125, "× 答错了，真可惜。用时 125秒"},
        {"３", 1, "× 答错了，真可惜。用时 1秒"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openPage6("3");
        f.Text8.setText(c.typed);
        for (int s = 0; s < c.seconds; ++s) f.timerTick();
        f.click(f.Command14);
        EXPECT_EQ(f.Label21.caption(), c.verdict);
        EXPECT_FALSE(f.Timer1.running());
        EXPECT_FALSE(f.Text8.enabled());
        EXPECT_TRUE(f.Command14.enabled());
    }
}

TEST_F(Pages6And8, PageSixGenerateButtonClearsTheVerdictAndReopensTheBox) {
    Form1& f = rig.form;
    // The topic in the tree is tab 1's; its generator shows page 0.
    int draws = 0;
    std::string verdictSeen;
    // Starts as true, so the false expected below must have been written by the procedure.
    bool boxOpenSeen = true;
    f.setProcedure("myframe0", [&](Form1& form) {
        ++draws;
        verdictSeen = form.Label21.caption();
        boxOpenSeen = form.Text8.enabled();
    });
    openPage6("3");
    f.click(f.Command14);
    ASSERT_FALSE(f.Text8.enabled());
    // select picks the topic and dispatch runs its procedure: this is the first draw, with the old
    // verdict still showing. verdictSeen then holds that verdict until the draw from Command13
    // replaces it with the empty caption.
    f.TreeView1.select(rig.nodeIndex("10以内加法"));
    f.dispatch();
    EXPECT_FALSE(f.Text8.enabled()) << "the drill reset leaves page 6 alone";
    EXPECT_NE(f.Label21.caption(), "");
    f.click(f.Command13);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(verdictSeen, "") << "the verdict is cleared before dispatch";
    EXPECT_FALSE(boxOpenSeen) << "and the box opened after it";
    EXPECT_EQ(f.Label21.caption(), "");
    EXPECT_TRUE(f.Text8.enabled());
    EXPECT_TRUE(f.Frame1[0].visible()) << "so \"出题\" leads away from page 6";
    EXPECT_TRUE(f.Timer1.running());
}

TEST_F(Pages6And8, PageEightMarksEachRowExactlyAndCountsAgainTheSame) {
    Form1& f = rig.form;
    f.mysub();
    f.Frame1[8].show();
    f.Timer1.setInterval(1000);
    const char* keys[kRows] = {"12", "12", "12", "12", "12", "7", "7", "100", "0", "12"};
    // Rows 0, 5, 7 and 8 equal their keys exactly. A leading zero, a space on either side, an
    // empty box, a full-width 7 and swapped digits make the six wrong rows, so the count must be
    // 4.
    const char* typed[kRows] = {"12", "012", " 12", "12 ", "", "7", "７", "100", "0", "21"};
    for (int i = 0; i < kRows; ++i) {
        f.answerKey[static_cast<std::size_t>(i)] = keys[i];
        f.Text11[i].setText(typed[i]);
    }
    for (int s = 0; s < 40; ++s) f.timerTick();
    f.click(f.Command18);
    for (int i : {0, 5, 7, 8}) EXPECT_EQ(f.Label29[i].caption(), "√") << i;
    for (int i : {1, 2, 3, 4, 6, 9})
        EXPECT_EQ(f.Label29[i].caption(), std::string("× 正确答案是：") + keys[i]) << typed[i];
    EXPECT_EQ(f.Label30.caption(), "用时 40秒，答对 4道题。");
    EXPECT_FALSE(f.Timer1.running());
    for (const TextBox& t : f.Text11) EXPECT_FALSE(t.enabled());
    EXPECT_TRUE(f.Command18.enabled());
    // The timer has stopped, so this tick must not make it 41 seconds, and the second click counts
    // afresh: 4 again, not 8.
    f.timerTick();
    f.click(f.Command18);
    EXPECT_EQ(f.Label30.caption(), "用时 40秒，答对 4道题。");
    EXPECT_EQ(f.Label29[1].caption(), "× 正确答案是：12");
}

TEST_F(Pages6And8, PageEightGenerateButtonOnlyDispatches) {
    Form1& f = rig.form;
    int draws = 0;
    // This procedure just counts its calls, so the changes on page 8 checked below come from the
    // form itself.
    f.setProcedure("myframe0", [&draws](Form1&) { ++draws; });
    ASSERT_TRUE(rig.clickTopic("20以内加法"));
    // Marks, a closed box and five seconds are put in place first, so that the empty captions, the
    // open box and the zero below each show a change and not the starting state.
    f.Label29[0].setCaption("√");
    f.Label30.setCaption("用时 40秒，答对 9道题。");
    f.Text11[0].setEnabled(false);
    f.Text11[0].setText("12");
    for (int s = 0; s < 5; ++s) f.timerTick();
    f.click(f.Command17);
    EXPECT_EQ(draws, 2);
    // The drill reset clears page 8's marks, reopens its boxes and restarts the clock; the typed
    // text stays.
    EXPECT_EQ(f.Label29[0].caption(), "");
    EXPECT_EQ(f.Label30.caption(), "");
    EXPECT_TRUE(f.Text11[0].enabled());
    EXPECT_EQ(f.Text11[0].text(), "12");
    EXPECT_EQ(f.elapsedSeconds, 0);
}

TEST(Animals, APictureShowsTheGivenNumberInRowsOfTwelve) {
    struct Case {
        int count;
        int shown, columns, rows;
    };
    // The count is held to 0 to 24. Columns follow the count between 1 and 12, and a second row
    // starts at 13: 30 is cut to 24, and 0 or -2 repeats nothing but keeps the size of one
    // picture.
    const Case cases[] = {
        {0, 0, 1, 1},    {1, 1, 1, 1},    {7, 7, 7, 1},    {12, 12, 12, 1},
        {13, 13, 12, 2}, {24, 24, 12, 2}, {30, 24, 12, 2}, {-2, 0, 1, 1},
    };
    for (const AnimalPicture& animal : {kPuppy, kBird}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(animal.asset) + " " + std::to_string(c.count));
            PictureBox box;
            showAnimals(box, animal, c.count);
            EXPECT_EQ(box.picture(), animal.asset);
            EXPECT_EQ(box.repeat(), c.shown);
            EXPECT_EQ(box.perRow(), 12);
            EXPECT_EQ(box.width(), c.columns * animal.width);
            EXPECT_EQ(box.height(), c.rows * animal.height);
        }
    }
}

TEST(Animals, TwoFullRowsFitOnPageSix) {
    MtRandom random;
    FixedMetrics metrics;
    MemoryOpener opener(tab1Columns());
    // The form is built but not loaded: the positions come from its construction, and showAnimals
    // then sets the two sizes.
    Form1 form(Ports{random, metrics, opener}, "/opt/zorvel");
    showAnimals(form.Picture9, kPuppy, kMostAnimals);
    showAnimals(form.Picture10, kBird, kMostAnimals);
    // Within the page, and the birds below the puppies.
    EXPECT_LE(form.Picture9.left() + form.Picture9.width(), form.Frame1[6].width());
    EXPECT_LE(form.Picture10.left() + form.Picture10.width(), form.Frame1[6].width());
    EXPECT_LE(form.Picture9.top() + form.Picture9.height(), form.Picture10.top());
    EXPECT_LE(form.Picture10.top() + form.Picture10.height(), form.Label19.top());
}
