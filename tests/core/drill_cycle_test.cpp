/*
 * Checks how the drill pages of a loaded form react to a reset, a generate button, a timer tick, a
 * key and the mouse. Tests set widgets to known values, fire one handler and compare what changed
 * with what had to stay. The work is split: drillReset clears marks and restarts the timer but
 * keeps typed text, while the generate buttons empty the boxes and do their page's own steps
 * around the dispatch of the selected tree node. That is why the button tests select a node in
 * TreeView1 before they click.
 */
#include <gtest/gtest.h>

#include "support/catalogue_fixture.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// EXPECT_TRUE does not stop the test, so after a failed load the body still runs and may report
// further failures that only follow from it.
struct Started : Rig {
    Started() : Rig(tab1Columns()) { EXPECT_TRUE(form.load().ok); }
};

}  // namespace

// The leftovers differ from the state a reset leaves, so a control that drillReset skips cannot
// pass by accident: 41 seconds must become 0, and a left-aligned box 400 wide must become centred
// and 900 wide.
TEST(DrillReset, ResetsWhatItOwnsAndLeavesTheRestAlone) {
    Started rig;
    Form1& f = rig.form;
    // A page full of leftovers from earlier sets.
    f.Command2.setEnabled(false);
    f.Command4.setEnabled(false);
    f.Command6.setEnabled(false);
    f.Command12.setEnabled(false);
    f.elapsedSeconds = 41;
    for (Label* l : {&f.Label2, &f.Label4, &f.Label7, &f.Label11, &f.Label26, &f.Label30,
                     &f.Label13, &f.Label18, &f.Label21})
        l->setCaption("summary");
    for (int i = 0; i < kRows; ++i) {
        for (auto* marks : {&f.Label34, &f.Label3, &f.Label10, &f.Label17, &f.Label25, &f.Label29, &f.Label14})
            (*marks)[i].setCaption(") ×");
        for (auto* boxes : {&f.Text1, &f.Text2, &f.Text3, &f.Text11, &f.Text4, &f.Text5, &f.Text6,
                            &f.Text7, &f.Text9, &f.Text10}) {
            (*boxes)[i].setEnabled(false);
            (*boxes)[i].setText("12");
        }
        f.Text1[i].setAlignment(Align::Left);
        f.Text1[i].setWidth(400);
        f.answerKey[i] = "k";
    }
    f.Text8.setEnabled(false);
    f.Command1.hide();

    f.drillReset();

    EXPECT_TRUE(f.Command2.enabled());
    EXPECT_TRUE(f.Command4.enabled());
    EXPECT_EQ(f.Timer1.interval, 1000);
    EXPECT_EQ(f.elapsedSeconds, 0);
    EXPECT_TRUE(f.Frame1[0].visible());
    EXPECT_TRUE(f.Command1.visible());
    for (Label* l : {&f.Label2, &f.Label4, &f.Label7, &f.Label11, &f.Label26, &f.Label30})
        EXPECT_EQ(l->caption(), "") << l->name();
    // drillReset keeps these three summaries; clicks on Command9, Command11 and Command13 clear
    // them, as PageSpecificStepsAfterDispatch checks.
    for (Label* l : {&f.Label13, &f.Label18, &f.Label21}) EXPECT_EQ(l->caption(), "summary") << l->name();
    EXPECT_FALSE(f.Command6.enabled());
    EXPECT_FALSE(f.Command12.enabled());
    EXPECT_FALSE(f.Text8.enabled());
    for (int i = 0; i < kRows; ++i) {
        for (auto* marks : {&f.Label34, &f.Label3, &f.Label10, &f.Label17, &f.Label25, &f.Label29})
            EXPECT_EQ((*marks)[i].caption(), "") << (*marks)[i].name();
        EXPECT_EQ(f.Label14[i].caption(), ") ×");
        for (auto* boxes : {&f.Text1, &f.Text2, &f.Text3, &f.Text11})
            EXPECT_TRUE((*boxes)[i].enabled()) << (*boxes)[i].name();
        // These boxes stay disabled after a reset. A page that needs them must enable them itself,
        // as Command7 does for Text4, Command9 for Text6 and Command11 for Text7.
        for (auto* boxes : {&f.Text4, &f.Text5, &f.Text6, &f.Text7, &f.Text9, &f.Text10})
            EXPECT_FALSE((*boxes)[i].enabled()) << (*boxes)[i].name();
        for (auto* boxes : {&f.Text1, &f.Text2, &f.Text3, &f.Text11, &f.Text4, &f.Text6})
            EXPECT_EQ((*boxes)[i].text(), "12") << "typed answers stay";
        EXPECT_EQ(f.Text1[i].alignment(), Align::Center);
        EXPECT_EQ(f.Text1[i].width(), 900);
        // The expected answers outlive a reset, so clearing the key here would break this rule.
        EXPECT_EQ(f.answerKey[i], "k");
    }
}

// The caption of Frame1[5] decides: the medium sorting page keeps Picture8, the hard one hides it.
TEST(DrillReset, HidesTheReadingFigureOnlyForTheHardSortingPage) {
    Started rig;
    Form1& f = rig.form;
    f.Frame1[5].setCaption("数字排序（中等）");
    f.drillReset();
    EXPECT_TRUE(f.Picture8.visible());
    f.Frame1[5].setCaption("数字排序（困难）");
    f.drillReset();
    EXPECT_FALSE(f.Picture8.visible());
}

TEST(GenerateButtons, Page0EmptiesTheBoxesBeforeDrawingAndEnablesSubmitAfter) {
    Started rig;
    Form1& f = rig.form;
    std::vector<std::string> seen;
    // The stub records what the box holds at the moment of dispatch, which shows whether it was
    // emptied before or after the draw.
    f.setProcedure("myframe0", [&](Form1& form) {
        seen.push_back(form.Text1[4].text());
        form.Command2.setEnabled(false);  // whatever the generator leaves, the button enables it
    });
    f.TreeView1.select(5);
    f.treeClick();
    f.Text1[4].setText("13");
    f.treeClick();  // choosing a topic does not empty the boxes
    EXPECT_EQ(f.Text1[4].text(), "13");
    f.click(f.Command1);
    // One entry for each dispatch: the first tree click finds the box empty, the second finds the
    // typed 13, and the button has emptied it before the stub runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "13", ""}));
    EXPECT_TRUE(f.Command2.enabled());
    EXPECT_EQ(f.Text1[4].text(), "");
}

TEST(GenerateButtons, PageSpecificStepsAfterDispatch) {
    Started rig;
    Form1& f = rig.form;
    f.TreeView1.select(1);  // the family node: dispatches, draws nothing
    for (int i = 0; i < kRows; ++i) {
        f.Text3[i].setText("x");
        f.Text4[i].setEnabled(false);
        f.Text4[i].setText("x");
        f.Text5[i].setText("x");
        f.Label10[i].setCaption("m");
        f.Text6[i].setEnabled(false);
        f.Text7[i].setEnabled(false);
        f.Label17[i].setCaption("m");
    }
    f.Label7.setCaption("s");
    f.click(f.Command5);
    EXPECT_EQ(f.Label7.caption(), "");
    EXPECT_EQ(f.Text3[9].text(), "");

    f.Picture16.hide();
    f.click(f.Command7);
    EXPECT_TRUE(f.Picture16.visible());
    EXPECT_TRUE(f.Text4[0].enabled());
    EXPECT_EQ(f.Text5[3].text(), "");
    EXPECT_EQ(f.Label10[3].caption(), "");

    f.Label13.setCaption("s");
    f.click(f.Command9);
    EXPECT_TRUE(f.Text6[7].enabled());
    EXPECT_EQ(f.Label13.caption(), "");

    f.Command12.setEnabled(false);
    f.Label18.setCaption("s");
    f.Frame1[5].setCaption("数字排序（困难）");
    // Shown first, so that the hidden state below can only come from the click.
    f.Picture8.show();
    f.click(f.Command11);
    EXPECT_TRUE(f.Command12.enabled());
    EXPECT_FALSE(f.Picture8.visible());
    EXPECT_TRUE(f.Text7[2].enabled());
    EXPECT_EQ(f.Label18.caption(), "");
    f.Frame1[5].setCaption("规律运算（简单）");
    f.click(f.Command11);
    EXPECT_TRUE(f.Picture8.visible());

    f.Label21.setCaption("v");
    f.Text8.setEnabled(false);
    f.click(f.Command13);
    EXPECT_EQ(f.Label21.caption(), "");
    EXPECT_TRUE(f.Text8.enabled());
}

TEST(GenerateButtons, ClockPageRestartsTheTimerAfterDispatch) {
    Started rig;
    Form1& f = rig.form;
    // The stub stops the timer during dispatch, so an interval of 1000 afterwards proves that the
    // button restarts it last.
    f.setProcedure("myframe0", [](Form1& form) { form.Timer1.interval = 0; });
    f.TreeView1.select(5);
    f.Text2[0].setText("3:15");
    f.click(f.Command3);
    EXPECT_EQ(f.Timer1.interval, 1000);
    EXPECT_EQ(f.Text2[0].text(), "");
}

TEST(Timer, CountsOnlyWhileRunningAndHoldsAtItsLimit) {
    Started rig;
    Form1& f = rig.form;
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 0);
    f.drillReset();
    f.timerTick();
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 2);
    f.Timer1.interval = 0;
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 2);
    f.Timer1.interval = 1000;
    // The first tick reaches 32767, the largest signed 16-bit value, and the next two leave it
    // there.
    f.elapsedSeconds = 32766;
    f.timerTick();
    f.timerTick();
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 32767);
}

// A refused key comes back as 8, the backspace code, and a space becomes a colon, so typing "3 15"
// gives "3:15". The cases next to the digits test the range edges: '/' is refused, but '9' + 1 is
// the colon itself and passes.
TEST(KeyboardFilter, Table) {
    Started rig;
    struct Case { int in, out; };
    const Case cases[] = {
        {' ', ':'}, {'0', '0'}, {'5', '5'}, {'9', '9'}, {':', ':'}, {'-', '-'}, {8, 8},
        {'.', '.'},  // decimal answers need the point
        {'a', 8}, {'Z', 8}, {13, 8}, {'+', 8}, {'/', 8}, {',', 8}, {'/' + 1, '0'},
        {'0' - 1, 8}, {'9' + 1, ':'}, {27, 8}, {22, 8}, {0x3002, 8}, {0xFF11, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(rig.form.keyPress(c.in), c.out) << "code " << c.in;
}

// The edges are exclusive: x must lie between 12450 and 13675 and y below 1125. At x = 12650, the
// position the frame moves to, nothing happens, while 12649 and 12651 both move it.
TEST(HelpHotspot, MovesTheFrameOverTheHelpIconOnly) {
    struct Case { int x, y; bool moves; };
    const Case cases[] = {
        {12451, 0, true},    {12649, 1124, true}, {12651, 500, true}, {13674, 10, true},
        {12450, 0, false},   {12650, 500, false}, {13675, 0, false},  {13000, 1125, false},
        {6000, 200, false},  {13000, 4000, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, because the moved position stays and would carry over into the
        // next one.
        Started rig;
        rig.form.mouseMove(c.x, c.y);
        EXPECT_EQ(rig.form.Label1.left(), c.moves ? 12650 : 5475) << c.x << "," << c.y;
        EXPECT_EQ(rig.form.hotspotState, c.moves ? 6 : 0) << c.x << "," << c.y;
    }
}

TEST(HelpHotspot, ClickOpensHelpOnlyAfterTheMouseHasBeenOverTheIcon) {
    Started rig;
    Form1& f = rig.form;
    f.click(f.Label1);
    EXPECT_EQ(rig.help.opened, 0);
    f.mouseMove(13000, 300);
    f.mouseMove(7000, 4000);  // moving away leaves the frame where it is
    EXPECT_EQ(f.Label1.left(), 12650);
    f.click(f.Label1);
    f.click(f.Label1);
    EXPECT_EQ(rig.help.opened, 2);
}
