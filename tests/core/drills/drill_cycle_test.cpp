#include <gtest/gtest.h>

#include "drills/pages.h"
#include "support/catalogue_fixture.h"
#include "support/every_topic.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

class Started : public StartedWindow {
protected:
    Started() : StartedWindow(tab1Columns()) {}
};
using DrillReset = Started;
using GenerateButtons = Started;
using SecondsTimer = Started;
using KeyboardFilter = Started;
using HelpHotspot = Started;

}  // namespace

TEST_F(DrillReset, ResetsWhatItOwnsAndLeavesTheRestAlone) {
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
        for (auto* marks :
             {&f.Label34, &f.Label3, &f.Label10, &f.Label17, &f.Label25, &f.Label29, &f.Label14})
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
    EXPECT_EQ(f.Timer1.interval(), 1000);
    EXPECT_EQ(f.elapsedSeconds, 0);
    EXPECT_TRUE(f.Frame1[0].visible());
    EXPECT_TRUE(f.Command1.visible());
    for (Label* l : {&f.Label2, &f.Label4, &f.Label7, &f.Label11, &f.Label26, &f.Label30})
        EXPECT_EQ(l->caption(), "") << l->name();
    for (Label* l : {&f.Label13, &f.Label18, &f.Label21})
        EXPECT_EQ(l->caption(), "summary") << l->name();
    EXPECT_FALSE(f.Command6.enabled());
    EXPECT_FALSE(f.Command12.enabled());
    EXPECT_FALSE(f.Text8.enabled());
    for (int i = 0; i < kRows; ++i) {
        for (auto* marks : {&f.Label34, &f.Label3, &f.Label10, &f.Label17, &f.Label25, &f.Label29})
            EXPECT_EQ((*marks)[i].caption(), "") << (*marks)[i].name();
        EXPECT_EQ(f.Label14[i].caption(), ") ×");
        for (auto* boxes : {&f.Text1, &f.Text2, &f.Text3, &f.Text11})
            EXPECT_TRUE((*boxes)[i].enabled()) << (*boxes)[i].name();
        for (auto* boxes : {&f.Text4, &f.Text5, &f.Text6, &f.Text7, &f.Text9, &f.Text10})
            EXPECT_FALSE((*boxes)[i].enabled()) << (*boxes)[i].name();
        for (auto* boxes : {&f.Text1, &f.Text2, &f.Text3, &f.Text11, &f.Text4, &f.Text6})
            EXPECT_EQ((*boxes)[i].text(), "12") << "typed answers stay";
        EXPECT_EQ(f.Text1[i].alignment(), Align::Center);
        EXPECT_EQ(f.Text1[i].width(), 900);
        EXPECT_EQ(f.answerKey[i], "k");
    }
}

TEST_F(DrillReset, HidesTheReadingFigureOnlyForTheHardSortingPage) {
    Form1& f = rig.form;
    f.Frame1[5].setCaption("数字排序（中等）");
    f.drillReset();
    EXPECT_TRUE(f.Picture8.visible());
    f.Frame1[5].setCaption("数字排序（困难）");
    f.drillReset();
    EXPECT_FALSE(f.Picture8.visible());
}

TEST_F(GenerateButtons, Page0EmptiesTheBoxesBeforeDrawingAndEnablesSubmitAfter) {
    Form1& f = rig.form;
    std::vector<std::string> seen;
    f.setProcedure("myframe0", [&](Form1& form) {
        seen.push_back(form.Text1[4].text());
        form.Command2.setEnabled(false);  // whatever the generator leaves, the button enables it
    });
    f.TreeView1.select(5);
    f.treeClick();
    f.Text1[4].setText("13");
    f.treeClick();  // choosing a topic empties the boxes too, once the set is drawn
    EXPECT_EQ(f.Text1[4].text(), "");
    f.click(f.Command1);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "13", ""}));
    EXPECT_TRUE(f.Command2.enabled());
    EXPECT_EQ(f.Text1[4].text(), "");
}

// Each button's own steps, told apart from the drill reset's: a stand-in generator leaves marks,
// summaries and box states behind (as a real one could) and records what it saw, so a step
// that runs at the wrong time, or not at all, shows.
TEST_F(GenerateButtons, PageSpecificStepsBeforeAndAfterDispatch) {
    Form1& f = rig.form;
    struct Seen {
        bool text6Enabled = false;
        std::string label21;
    } seen;
    f.setProcedure("myframe0", [&seen](Form1& form) {
        seen.text6Enabled = form.Text6[7].enabled();
        seen.label21 = form.Label21.caption();
        form.Label7.setCaption("left by the generator");
        form.Label13.setCaption("left by the generator");
        form.Label18.setCaption("left by the generator");
        form.Command12.setEnabled(false);
        form.Picture16.hide();
        form.Text8.setEnabled(false);
        for (int i = 0; i < kRows; ++i) {
            form.Text3[i].setText("x");
            form.Text4[i].setEnabled(false);
            form.Text4[i].setText("x");
            form.Text5[i].setEnabled(false);
            form.Text5[i].setText("x");
            form.Label10[i].setCaption("m");
            form.Label17[i].setCaption("m");
            form.Text7[i].setEnabled(false);
        }
    });
    f.TreeView1.select(1);  // "加法": dispatches to myframe0

    f.click(f.Command5);
    EXPECT_EQ(f.Label7.caption(), "");
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(f.Text3[i].text(), "") << i;
    EXPECT_EQ(f.Label13.caption(), "left by the generator") << "only page 4's button clears it";

    f.click(f.Command7);
    EXPECT_TRUE(f.Picture16.visible());
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(f.Text4[i].enabled()) << i;
        EXPECT_TRUE(f.Text5[i].enabled()) << i;
        EXPECT_EQ(f.Text4[i].text(), "") << i;
        EXPECT_EQ(f.Text5[i].text(), "") << i;
        EXPECT_EQ(f.Label10[i].caption(), "") << i;
    }

    for (auto& box : f.Text6) box.setEnabled(false);
    f.click(f.Command9);
    EXPECT_TRUE(seen.text6Enabled) << "page 4's boxes are enabled before dispatch";
    EXPECT_EQ(f.Label13.caption(), "");

    f.Frame1[5].setCaption("数字排序（困难）");
    f.Picture8.show();
    f.click(f.Command11);
    EXPECT_EQ(f.Label18.caption(), "");
    EXPECT_TRUE(f.Command12.enabled());
    EXPECT_FALSE(f.Picture8.visible());
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(f.Label17[i].caption(), "") << i;
        EXPECT_TRUE(f.Text7[i].enabled()) << i;
    }
    f.Frame1[5].setCaption("规律运算（简单）");
    f.click(f.Command11);
    EXPECT_TRUE(f.Picture8.visible());

    f.Label21.setCaption("√ 您真棒，答对了。用时 3秒");
    f.click(f.Command13);
    EXPECT_EQ(seen.label21, "") << "page 6's verdict is cleared before dispatch";
    EXPECT_TRUE(f.Text8.enabled()) << "and its box enabled after";

    // Pages 7 and 8 only dispatch: what the generator left stays.
    f.click(f.Command15);
    EXPECT_FALSE(f.Text8.enabled());
    f.click(f.Command17);
    EXPECT_FALSE(f.Picture16.visible());
}

namespace {

bool isMark(const std::string& caption) {
    return caption.find("√") != std::string::npos || caption.find("×") != std::string::npos;
}

}  // namespace

// After a marked set, choosing another topic in the tree leaves its page as "出题" leaves it: every
// box enabled and empty, no mark and no summary, the submit button enabled, the clock running
// from zero. Each topic of tabs 1 to 7 is marked with answers in every box, then the next one is
// chosen.
TEST(TopicChoice, AlwaysOpensTheNewSetForAnswers) {
    MtRandom random(20240522);
    FixedMetrics metrics;
    MemoryOpener opener(tab1Columns());
    Form1 f(Ports{random, metrics, opener}, "/opt/zorvel");
    installProcedures(f);
    ASSERT_TRUE(f.load().ok);
    const std::vector<DrillTopic> topics = everyDrillTopic();
    ASSERT_GT(topics.size(), 150u);
    for (std::size_t t = 0; t < topics.size(); ++t) {
        SCOPED_TRACE(topics[t].name);
        chooseTopic(f, topics[t]);
        const int frame = f.frontPage();
        ASSERT_GE(frame, 0);
        ASSERT_LE(frame, 8);
        // Check what the choice left, then type into every box and submit.
        if (const DrillPage* page = drillPage(frame)) {
            for (int i = 0; i < kRows; ++i) {
                for (auto boxes : {page->boxes, page->secondBoxes}) {
                    if (boxes == nullptr) continue;
                    EXPECT_TRUE((f.*boxes)[i].enabled()) << i;
                    EXPECT_EQ((f.*boxes)[i].text(), "") << i;
                    (f.*boxes)[i].setText("1");
                }
                EXPECT_FALSE(isMark((f.*page->marks)[i].caption())) << i;
            }
            EXPECT_EQ((f.*page->summary).caption(), "");
            EXPECT_TRUE((f.*page->submit).enabled());
            EXPECT_EQ(f.focused(), &(f.*page->boxes)[0]) << "the caret is in the first box";
        } else {
            EXPECT_EQ(f.focused(), &f.Text8);
            EXPECT_TRUE(f.Text8.enabled());
            EXPECT_EQ(f.Text8.text(), "");
            EXPECT_EQ(f.Label21.caption(), "");
            f.Text8.setText("1");
        }
        EXPECT_TRUE(f.Timer1.running());
        EXPECT_EQ(f.elapsedSeconds, 0);
        f.timerTick();
        f.pressPageButton(Form1::PageButton::Submit);
    }
}

TEST_F(GenerateButtons, ClockPageRestartsTheTimerAfterDispatch) {
    Form1& f = rig.form;
    f.setProcedure("myframe0", [](Form1& form) { form.Timer1.setInterval(0); });
    f.TreeView1.select(5);
    f.Text2[0].setText("3:15");
    f.click(f.Command3);
    EXPECT_EQ(f.Timer1.interval(), 1000);
    EXPECT_EQ(f.Text2[0].text(), "");
}

TEST_F(SecondsTimer, EveryDrillResetStartsTheCountAfreshEvenAtTheSameInterval) {
    Form1& f = rig.form;
    f.drillReset();
    const auto first = f.Timer1.starts();
    f.timerTick();
    f.drillReset();  // the interval is 1000 already: the view must still restart its clock
    EXPECT_EQ(f.Timer1.interval(), 1000);
    EXPECT_GT(f.Timer1.starts(), first);
    EXPECT_EQ(f.elapsedSeconds, 0);
}

TEST_F(SecondsTimer, CountsOnlyWhileRunningAndHoldsAtItsLimit) {
    Form1& f = rig.form;
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 0);
    f.drillReset();
    f.timerTick();
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 2);
    f.Timer1.setInterval(0);
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 2);
    f.Timer1.setInterval(1000);
    f.elapsedSeconds = 32766;
    f.timerTick();
    f.timerTick();
    f.timerTick();
    EXPECT_EQ(f.elapsedSeconds, 32767);
}

TEST_F(KeyboardFilter, Table) {
    struct Case {
        int in, out;
    };
    constexpr int none = Form1::kNotTyped;
    const Case cases[] = {
        {' ', ':'},
        {'0', '0'},
        {'5', '5'},
        {'9', '9'},
        {':', ':'},
        {'-', '-'},
        {8, 8},
        {'.', '.'},  // decimal answers need the point
        // Anything else types nothing, and deletes nothing either.
        {'a', none},
        {'Z', none},
        {13, none},
        {'+', none},
        {'/', none},
        {',', none},
        {'/' + 1, '0'},
        {'0' - 1, none},
        {'9' + 1, ':'},
        {27, none},
        {22, none},
        {0, none},
        {0x3002, none},
        {0x3000, none},
        {0xFF0B, none},
        {0xFF0F, none},
        {0xFF1B, none},
        // An input method's full-width digits, colon, point and minus are taken as ASCII.
        {0xFF10, '0'},
        {0xFF11, '1'},
        {0xFF19, '9'},
        {0xFF1A, ':'},
        {0xFF0E, '.'},
        {0xFF0D, '-'},
    };
    for (const Case& c : cases) EXPECT_EQ(rig.form.keyPress(c.in), c.out) << "code " << c.in;
}

TEST_F(KeyboardFilter, WhatWasTypedBeforeARejectedKeyStays) {
    struct Case {
        const char* head;
        std::u32string typed;
        const char* after;
    };
    const Case cases[] = {
        {"10:3", U"5\r", "10:35"},    {"-5.7", U"a", "-5.7"},    {"12", U"x7", "127"},
        {"", U"１０：３５", "10:35"}, {"", U"－５．７", "-5.7"}, {"9", U"\b", ""},
        {"1和", U"\b\b2", "2"},       {"3", U" 15", "3:15"},     {"", U"。", ""},
        {"7", U"\U0001F600", "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(rig.form.typeInto(c.head, c.typed), c.after) << c.head;
}

// Enter in a box goes to the page's next box, from the last box to its "提交答案" button, which
// Enter then presses; boxes that are closed or hidden are passed over.
TEST_F(KeyboardFilter, EnterMovesOnAndFinallySubmits) {
    Form1& f = rig.form;
    f.Frame1[0].show();
    f.Picture14.hide();
    for (int i = 0; i < kRows - 1; ++i) {
        f.enterKey(f.Text1[i]);
        EXPECT_EQ(f.focused(), &f.Text1[i + 1]) << i;
    }
    f.enterKey(f.Text1[9]);
    EXPECT_EQ(f.focused(), &f.Command2);
    f.Text1[4].setEnabled(false);
    f.enterKey(f.Text1[3]);
    EXPECT_EQ(f.focused(), &f.Text1[5]) << "a closed box is passed over";
    f.Text1[4].setEnabled(true);

    // Two boxes a row: the second part, then the next row's first.
    f.Frame1[3].show();
    f.enterKey(f.Text4[2]);
    EXPECT_EQ(f.focused(), &f.Text5[2]);
    f.enterKey(f.Text5[2]);
    EXPECT_EQ(f.focused(), &f.Text4[3]);
    f.enterKey(f.Text5[9]);
    EXPECT_EQ(f.focused(), &f.Command8);
    // The one box of page 6 leads to its button; a multi-line text box and a label lead nowhere.
    f.Frame1[6].show();
    f.enterKey(f.Text8);
    EXPECT_EQ(f.focused(), &f.Command14);
    const Control* before = f.focused();
    f.enterKey(f.Text12[1]);
    f.enterKey(f.Label2);
    EXPECT_EQ(f.focused(), before);

    // Enter on the button presses it.
    f.answerKey[0] = "3";
    f.Text1[0].setText("3");
    f.enterKey(f.Command2);
    EXPECT_EQ(f.Label34[0].caption(), ") √");
    EXPECT_FALSE(f.Command2.enabled());
    // From the last box, a disabled button cannot take the focus: it stays where it was.
    f.Frame1[2].show();
    f.setFocus(f.Text3[9]);
    f.Command6.setEnabled(false);
    f.enterKey(f.Text3[9]);
    EXPECT_EQ(f.focused(), &f.Text3[9]);
}

TEST_F(HelpHotspot, MovesTheFrameOverTheHelpIconOnly) {
    struct Case {
        int x, y;
        bool moves;
    };
    const Case cases[] = {
        {12451, 0, true},   {12649, 1124, true},  {12651, 500, true}, {13674, 10, true},
        {12450, 0, false},  {12650, 500, false},  {13675, 0, false},  {13000, 1125, false},
        {6000, 200, false}, {13000, 4000, false},
    };
    for (const Case& c : cases) {
        Rig rig(tab1Columns());
        ASSERT_TRUE(rig.form.load().ok);
        rig.form.mouseMove(c.x, c.y);
        EXPECT_EQ(rig.form.Label1.left(), c.moves ? 12650 : 5475) << c.x << "," << c.y;
        EXPECT_EQ(rig.form.hotspotState, c.moves ? Form1::kHotspotReached : 0) << c.x << "," << c.y;
    }
}

TEST_F(HelpHotspot, ClickOpensHelpOnlyAfterTheMouseHasBeenOverTheIcon) {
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
