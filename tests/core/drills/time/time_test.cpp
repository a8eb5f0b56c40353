// Tab 2: clock faces (page 1), single answers (page 2) and two-part answers (page 3), drawn from
// scripted values where a row must be pinned and swept over many seeds where a rule must hold.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "drills/time/clock.h"
#include "drills/time/single_answer.h"
#include "drills/time/two_part.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// One scripted draw: the value to hand out and the range it is scripted for. Both bounds belong to
// what is pinned, because a redraw may use other bounds than the first draw.
struct Draw {
    long long want, lo, hi;
};

class Tab2 : public StartedWindow {
protected:
    // The base class receives the columns of tab 2 before SetUp runs, so the tests of this fixture
    // can choose topics by their text.
    Tab2() : StartedWindow(tab2Columns()) {}
    void SetUp() override {
        // The base set-up comes first because selectTab works on the window that it prepares.
        StartedWindow::SetUp();
        rig.selectTab(2);
    }
};

// Appends the draws to the queue in the order given, so repeated calls script one row after
// another. The calls must come before the click that draws the set.
void script(ScriptedRandom& random, std::initializer_list<Draw> draws) {
    for (const Draw& d : draws) random.pushInt(d.want, d.lo, d.hi);
}

}  // namespace

// ---- page 1: clock faces ----

TEST(ClockHands, WorkedPositions) {
    struct Case {
        int hour, minute;
        float minuteX, minuteY, hourX, hourY;
    };
    // Positions are offsets from the centre with y growing downwards: minute 0 ends at y -65 and
    // minute 30 at y 65. The hour hand is 40 long and moves with the minutes. At 3:30 it stands at
    // 3 * 30 + 15 = 105 degrees, which gives x = 40 * sin 105 = 38.637 and y = -40 * cos 105 =
    // 10.3528. 15:25 shows that hours past 12 go round the face again.
    const Case cases[] = {
        {3, 0, 0.0002f, -65.0f, 40.0f, 0.0001f},
        {3, 30, 0.0f, 65.0f, 38.637f, 10.3528f},
        {9, 45, -65.0f, 0.0001f, -36.9552f, -15.3073f},
        {15, 25, 32.5f, 56.2917f, 39.0519f, 8.6574f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const HandEnd m = minuteHandEnd(c.minute);
        const HandEnd h = hourHandEnd(c.hour, c.minute);
        // The tolerance is just over half a unit in the fourth decimal. It lets rounding pass but
        // still tells the expected 0.0002 at minute 0 from an exact zero.
        EXPECT_NEAR(m.x, c.minuteX, 0.00006);
        EXPECT_NEAR(m.y, c.minuteY, 0.00006);
        EXPECT_NEAR(h.x, c.hourX, 0.00006);
        EXPECT_NEAR(h.y, c.hourY, 0.00006);
    }
}

TEST(ClockRows, MorningAndAfternoonDrawsArePinned) {
    struct Case {
        const char* topic;
        std::vector<Draw> draws;
        std::string key, fullWidth;
    };
    // Each row draws the hour first and then the minute until the minute is accepted. The two
    // topics redraw differently: the morning goes on from -1 to 56, as in 1, 56, 55 for 10:55,
    // while the afternoon keeps 1 to 58, as in 58, 1, 5 for 12:05. Minutes below 10 get a leading
    // zero, hours do not, and the second text differs only in its full-width colon.
    const std::vector<Case> cases{
        {"看表读时间（上午）", {{9, 1, 10}, {5, 1, 58}}, "9:05", "9：05"},
        // Not a multiple of 5: redrawn from -1 to 56; -1 is drawn again; 0 is a full hour.
        {"看表读时间（上午）",
         {{7, 1, 10}, {12, 1, 58}, {-1, -1, 56}, {0, -1, 56}},
         "7:00",
         "7：00"},
        {"看表读时间（上午）",
         {{10, 1, 10}, {1, 1, 58}, {56, -1, 56}, {55, -1, 56}},
         "10:55",
         "10：55"},
        {"看表读时间（下午）", {{15, 12, 22}, {25, 1, 58}}, "15:25", "15：25"},
        {"看表读时间（下午）",
         {{12, 12, 22}, {58, 1, 58}, {1, 1, 58}, {5, 1, 58}},
         "12:05",
         "12：05"},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        const ClockRow row = drawClockRow(*findClockTopic(c.topic), random);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(row.fullWidth, c.fullWidth);
        // An empty queue shows that the row took all its scripted redraws and did not settle on an
        // earlier minute.
        EXPECT_EQ(random.left(), 0u) << c.key;
    }
}

TEST(ClockRows, SweepHoursAndMinutesStayInTheirSets) {
    for (const ClockTopic& topic : clockTopics()) {
        std::set<int> hours, minutes;
        // The 300 fixed seeds give 3000 rows for each topic, enough for each hour and minute of
        // the sets to turn up, and a failure comes back on the next run.
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const ClockRow row = drawClockRow(topic, random);
                hours.insert(row.hour);
                minutes.insert(row.minute);
                EXPECT_EQ(row.minute % 5, 0);
                const std::string mm = (row.minute < 10 ? "0" : "") + std::to_string(row.minute);
                EXPECT_EQ(row.key, std::to_string(row.hour) + ":" + mm);
            }
        }
        const int firstHour = topic.afternoon ? 12 : 1;
        const int lastHour = topic.afternoon ? 22 : 10;
        EXPECT_EQ(*hours.begin(), firstHour) << topic.name;
        EXPECT_EQ(*hours.rbegin(), lastHour) << topic.name;
        // The two ends and the count together leave no gap: 22 - 12 + 1 = 11 afternoon hours, 10 -
        // 1 + 1 = 10 morning hours.
        EXPECT_EQ(hours.size(), static_cast<std::size_t>(lastHour - firstHour + 1)) << topic.name;
        // Every multiple of 5; the afternoon never shows a full hour.
        EXPECT_EQ(*minutes.begin(), topic.afternoon ? 5 : 0) << topic.name;
        EXPECT_EQ(*minutes.rbegin(), 55) << topic.name;
        // With the check for multiples of 5 and both ends, the count proves the set complete: 0 to
        // 55 are 12 values, 5 to 55 are 11.
        EXPECT_EQ(minutes.size(), topic.afternoon ? 11u : 12u) << topic.name;
    }
}

TEST_F(Tab2, AClockSetShowsPageOneWithItsHandsAndKeys) {
    Form1& f = rig.form;
    // The hours run from 3 to 9 and start again at 3. Minute 30 is a multiple of 5, so each row
    // takes just two draws and nothing is drawn again.
    for (int i = 0; i < kRows; ++i) script(rig.random, {{3 + (i % 7), 1, 10}, {30, 1, 58}});
    ASSERT_TRUE(rig.clickTopic("看表读时间（上午）"));
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_TRUE(f.Frame1[1].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_EQ(f.Frame1[1].caption(), "看表读时间（上午）");
    EXPECT_EQ(f.answerKey[0], "3:30");
    EXPECT_EQ(f.answerKey2[0], "3：30");
    // Row 0 shows 3:30, so the minute hand points straight down and the hour hand ends where the
    // worked table puts it.
    EXPECT_NEAR(f.Line2[0].x2(), 0.0, 0.001);
    EXPECT_NEAR(f.Line2[0].y2(), 65.0, 0.001);
    EXPECT_NEAR(f.Line1[0].x2(), 38.637, 0.001);
    EXPECT_EQ(f.Line1[0].x1(), 0.0f);
    EXPECT_EQ(f.Line1[0].borderWidth(), 3);
    EXPECT_EQ(f.Line2[0].foreColor(), 0x0000FF);
    EXPECT_EQ(f.focused(), &f.Text2[0]);
    EXPECT_FALSE(f.Picture14.visible());
}

TEST_F(Tab2, ClockMarkerAcceptsEitherColonAndNothingElse) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) script(rig.random, {{9, 1, 10}, {5, 1, 58}});
    ASSERT_TRUE(rig.clickTopic("看表读时间（上午）"));
    // All ten rows have the key 9:05, so the rows differ only in what is typed. Rows 0, 1, 8 and 9
    // match one of the two keys; a missing zero, an extra zero, a space, no colon and an empty box
    // all count as wrong.
    const char* typed[kRows] = {"9:05",  "9：05", "9:5", "09:05", " 9:05",
                                "9:05 ", "",      "905", "9:05",  "9:05"};
    for (int i = 0; i < kRows; ++i) f.Text2[i].setText(typed[i]);
    // Each tick counts as one second in the summary. The ticks must follow the topic click, which
    // opens the set being timed.
    for (int s = 0; s < 95; ++s) f.timerTick();
    f.click(f.Command4);
    EXPECT_EQ(f.Label3[0].caption(), "               √");
    EXPECT_EQ(f.Label3[1].caption(), "               √");
    for (int i = 2; i < 8; ++i) EXPECT_EQ(f.Label3[i].caption(), "×正确答案是9:05") << typed[i];
    EXPECT_EQ(f.Label4.caption(), "您答对了 4道题，用时 95秒。");
    EXPECT_FALSE(f.Timer1.running());
    EXPECT_FALSE(f.Text2[0].enabled());
    // The button stays enabled on this page, so the second click below does reach the marker, and
    // only the stopped clock keeps the summary at 95 seconds.
    EXPECT_TRUE(f.Command4.enabled());
    // A second click changes nothing: the clock has stopped.
    f.timerTick();
    f.click(f.Command4);
    EXPECT_EQ(f.Label4.caption(), "您答对了 4道题，用时 95秒。");
}

// ---- page 2: single answers ----

struct SingleCase {
    const char* topic;
    // The draws stand in the order in which the topic asks for them, rejected ones included.
    std::vector<Draw> draws;
    std::string question, key;
};

TEST(SingleRows, EveryTopicsKeyOnPinnedRows) {
    // The keys can be worked out by hand. 1 hour 2 minutes 3 seconds is 3600 + 120 + 3 = 3723. An
    // end on the next day gets 24 hours added: 25:10 - 23:50 = 80 minutes. 12:60 to 13:00 is 0,
    // since a minute part of 60 is allowed. 11 jiao do not divide by 12, so the money row is drawn
    // again, and 264 / 12 = 22.
    const std::vector<SingleCase> cases{
        {"时转分（简单）", {{2, 1, 9}, {5, 1, 40}}, " 2小时 5分=（", "125"},
        {"时转分（较难）", {{12, 12, 100}, {60, 1, 60}}, " 12小时 60分=（", "780"},
        {"时转秒（简单）", {{1, 1, 12}, {2, 1, 60}, {3, 1, 60}}, " 1小时 2分 3秒=（", "3723"},
        {"时转秒（较难）",
         {{100, 24, 100}, {60, 1, 60}, {60, 1, 60}},
         " 100小时 60分 60秒=（",
         "363660"},
        {"时间间隔（简单）",
         {{12, 1, 12}, {30, 0, 30}, {13, 13, 24}, {40, 40, 60}},
         " 12小时 30分 到  13小时 40分=（",
         "70"},
        {"时间间隔（中等）",
         {{12, 1, 12}, {60, 40, 60}, {13, 13, 50}, {0, 0, 30}},
         " 12小时 60分 到  13小时 0分=（",
         "0"},
        {"时间间隔（较难）",
         {{23, 12, 23}, {50, 40, 60}, {1, 1, 12}, {10, 0, 30}},
         " 23小时 50分 到 第二天的 1小时 10分=（",
         "80"},
        // 1001 minutes is no multiple of 61: all four are drawn again.
        {"时间计算（除2）",
         {{16, 13, 125},
          {41, 0, 60},
          {1, 1, 12},
          {1, 0, 50},
          {20, 13, 125},
          {0, 0, 60},
          {2, 1, 12},
          {0, 0, 50}},
         " 20小时 0分÷ 2小时 0分 =（",
         "10"},
        {"人民币（元转角）", {{15, 1, 15}, {0, 0, 9}}, " 15元 0角 =（", "150"},
        {"人民币（除法2）",
         {{1, 1, 200},
          {1, 1, 9},
          {1, 1, 15},
          {2, 1, 9},
          {26, 1, 200},
          {4, 1, 9},
          {1, 1, 15},
          {2, 1, 9}},
         " 26元 4角÷ 1元 2角 =（",
         "22"},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.topic);
        ScriptedRandom random;
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        const SingleRow row = findSingleTopic(c.topic)->draw(random);
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST(SingleRows, SweepKeepsEveryAnswerInItsRange) {
    struct Range {
        const char* topic;
        long long lo, hi;
    };
    // The limits follow from the ends of the draws. The easy hours run from 1 * 60 + 1 = 61 to 9 *
    // 60 + 40 = 580. In the time division the dividend is at least 780 minutes and the divisor at
    // most 770, so a whole quotient is at least 2; the largest is 7560 / 60 = 126. In the money
    // division 2009 / 11 is about 182.6, which limits a whole quotient to 182.
    const Range ranges[] = {
        {"时转分（简单）", 61, 580},     {"时转分（较难）", 721, 6060},
        {"时转秒（简单）", 3661, 46860}, {"时转秒（较难）", 86461, 363660},
        {"时间间隔（简单）", 70, 1440},  {"时间间隔（中等）", 0, 2930},
        {"时间间隔（较难）", 60, 1430},  {"时间计算（除2）", 2, 126},
        {"人民币（元转角）", 10, 159},   {"人民币（除法2）", 1, 182},
    };
    // A topic added to the table without a range here fails at once and cannot slip through the
    // sweep.
    ASSERT_EQ(std::size(ranges), singleTopics().size());
    // Keys are compared as text when a page is marked, so a sign, a leading zero or a decimal
    // point would make an answer that nobody types.
    static const std::regex digits("^(0|[1-9][0-9]*)$");
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.topic);
        const SingleTopic& topic = *findSingleTopic(r.topic);
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const SingleRow row = topic.draw(random);
                // This has to stop the test, because stoll throws on a text that does not start
                // with a number.
                ASSERT_TRUE(std::regex_match(row.key, digits)) << row.key;
                const long long v = std::stoll(row.key);
                EXPECT_GE(v, r.lo) << row.question;
                EXPECT_LE(v, r.hi) << row.question;
                // The question ends with the opening bracket because the closing one, with its
                // unit, sits in a label of its own behind the box.
                EXPECT_TRUE(row.question.ends_with("（")) << row.question;
            }
        }
    }
}

TEST_F(Tab2, ASingleAnswerSetFillsPageTwo) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) script(rig.random, {{2, 1, 9}, {5, 1, 40}});
    // Old texts are put in first, so the empty boxes below prove that choosing the topic cleared
    // them.
    for (TextBox& t : f.Text3) t.setText("old");
    ASSERT_TRUE(rig.clickTopic("时转分（简单）"));
    EXPECT_TRUE(f.Frame1[2].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_EQ(f.Frame1[2].caption(), "时转分（简单）");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(f.Label5[i].caption(), " 2小时 5分=（");
        EXPECT_EQ(f.Label6[i].caption(), "）分");
        EXPECT_EQ(f.Text3[i].text(), "");
        // The box starts 100 after the question, whose width depends on its text, and the closing
        // label starts 100 after the box, which counts as 1275 wide. A change to one offset moves
        // whatever stands to its right.
        EXPECT_EQ(f.Text3[i].left(), 540 + f.Label5[i].width() + 100);
        EXPECT_EQ(f.Label6[i].left(), f.Text3[i].left() + 1275 + 100);
        EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], "125");
    }
    EXPECT_EQ(f.focused(), &f.Text3[0]);
    EXPECT_FALSE(f.Label31.visible()) << "the two-decimals hint stays hidden on this tab";
}

TEST_F(Tab2, HarderHoursToMinutesKeepsWhatWasTypedAndMoneyHasNoGap) {
    Form1& f = rig.form;
    // Ten pairs serve one run of the generator. The queue is filled again before the second run
    // below, which draws a full set of its own.
    for (int i = 0; i < kRows; ++i) script(rig.random, {{12, 12, 100}, {60, 1, 60}});
    for (TextBox& t : f.Text3) t.setText("780");
    // The generator leaves the typed texts; choosing the topic in the tree then empties the
    // boxes, as "出题" does.
    f.TreeView1.select(rig.nodeIndex("时转分（较难）"));
    f.dispatch();
    EXPECT_EQ(f.Text3[4].text(), "780");
    for (int i = 0; i < kRows; ++i) script(rig.random, {{12, 12, 100}, {60, 1, 60}});
    ASSERT_TRUE(rig.clickTopic("时转分（较难）"));
    EXPECT_EQ(f.Text3[4].text(), "");
    for (int i = 0; i < kRows; ++i) script(rig.random, {{1, 1, 15}, {5, 0, 9}});
    ASSERT_TRUE(rig.clickTopic("人民币（元转角）"));
    EXPECT_EQ(f.Text3[4].text(), "");
    // The money topic puts the box directly against the question, without the 100 that the hours
    // topic leaves.
    EXPECT_EQ(f.Text3[4].left(), 540 + f.Label5[4].width());
    EXPECT_EQ(f.Label6[4].caption(), "）角");
}

TEST_F(Tab2, PageTwoMarkerPicksItsTextsByCaption) {
    Form1& f = rig.form;
    for (int i = 0; i < kRows; ++i) script(rig.random, {{1, 1, 9}, {40, 1, 40}});  // 60 + 40 = 100
    ASSERT_TRUE(rig.clickTopic("时转分（简单）"));
    ASSERT_EQ(f.answerKey[0], "100");
    // Rows 0, 6 and 8 are right, which gives the 3 of the summary. Full-width digits, a leading
    // zero and a space on either side are wrong, for the typed text is compared as it stands.
    const char* typed[kRows] = {"100", "0100", " 100", "100 ", "１００",
                                "",    "100",  "10",   "100",  "1:40"};
    for (int i = 0; i < kRows; ++i) f.Text3[i].setText(typed[i]);
    for (int s = 0; s < 63; ++s) f.timerTick();
    f.click(f.Command6);
    EXPECT_EQ(f.Label6[0].caption(), "） 分 √");
    EXPECT_EQ(f.Label6[1].caption(), "） 分 × 正确答案是100分");
    EXPECT_EQ(f.Label7.caption(), "您答对了 3道题，用时 63秒。");
    EXPECT_FALSE(f.Text3[0].enabled());
    EXPECT_TRUE(f.Command6.enabled());
    // Since the clock goes on and the button stays enabled, a second click marks the same texts
    // again: still 3 right, but now at 64 seconds.
    EXPECT_TRUE(f.Timer1.running()) << "this page's clock keeps counting";
    f.timerTick();
    f.click(f.Command6);
    EXPECT_EQ(f.Label7.caption(), "您答对了 3道题，用时 64秒。");
}

TEST_F(Tab2, PageTwoRulesByCaptionThenTheFlagThenNothing) {
    Form1& f = rig.form;
    struct Case {
        const char* caption;
        const char* flag;
        const char* right;  // nullptr: nothing is marked
        const char* wrong;
    };
    // The caption is looked up first: the second case has the flag set too, yet gets the wording
    // with the unit. A caption without a rule falls back to the plain wording if the flag is "1",
    // and otherwise nothing is marked. The last case ends in a space and finds no rule, so
    // captions must match exactly.
    const Case cases[] = {
        {"时转秒（较难）", "", "） 秒 √", "） 秒 × 正确答案是7秒"},
        {"时间间隔（中等）", "1", "） 分 √", "） 分 × 正确答案是7分"},
        {"时间计算（除2）", "", "） 倍 √", "） 倍 × 正确答案是7倍"},
        {"人民币（元转角）", "", "） 角 √", "） 角 × 正确答案是7角"},
        {"人民币（除法2）", "", "） 倍 √", "） 倍 × 正确答案是7倍"},
        {"分数转小数（中等）", "", ")  √", ")  × 正确答案是7"},
        {"连加运算（简单）", "1", ")  √", ")  × 正确答案是7"},
        {"连加运算（简单）", "", nullptr, nullptr},
        {"时转秒（较难） ", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + "|" + c.flag);
        // The caption is written straight into the stored set, so no topic is drawn and the marker
        // has only this text and the flag to go by.
        f.sets[2].caption = c.caption;
        f.Label32.setCaption(c.flag);
        // All cases share one window and marking disables the boxes, so each case restores keys,
        // labels and boxes. Only row 0 is right, hence the 1 in the summary.
        for (int i = 0; i < kRows; ++i) {
            f.answerKey[static_cast<std::size_t>(i)] = "7";
            f.Label6[i].setCaption("unit");
            f.Text3[i].setEnabled(true);
            f.Text3[i].setText(i == 0 ? "7" : "8");
        }
        f.Label7.setCaption({});
        f.click(f.Command6);
        if (c.right == nullptr) {
            EXPECT_EQ(f.Label6[0].caption(), "unit");
            EXPECT_EQ(f.Label7.caption(), "");
            EXPECT_TRUE(f.Text3[0].enabled());
        } else {
            EXPECT_EQ(f.Label6[0].caption(), c.right);
            EXPECT_EQ(f.Label6[1].caption(), c.wrong);
            // Only the start of the summary is compared, as the elapsed time plays no part in
            // choosing the rule.
            EXPECT_EQ(f.Label7.caption().rfind("您答对了 1道题，", 0), 0u) << f.Label7.caption();
        }
    }
}

// ---- page 3: two parts ----

struct TwoPartCase {
    const char* topic;
    std::vector<Draw> draws;
    std::string question;
    // The two parts of the answer are numbers here, the larger unit first; the window turns them
    // into two key texts.
    long long first, second;
};

TEST(TwoPartRows, EveryTopicsKeysOnPinnedRows) {
    // The second part is what is left after carrying: 10000 = 166 * 60 + 40, and 159 + 159 = 318
    // jiao give 31 and 8. Divisions are rounded in the smaller unit before they are split: 17:01
    // is 1021 minutes, half of it is 510.5, rounded to 511, so 8 and 31. A minute part of 60
    // counts as an hour: 19 * 15 = 285.
    const std::vector<TwoPartCase> cases{
        {"分转时（简单）", {{120, 100, 1000}}, " 120分=（", 2, 0},
        {"分转时（较难）", {{10000, 2000, 10000}}, " 10000分=（", 166, 40},
        {"秒转分（简单）", {{100, 100, 1000}}, " 100秒=（", 1, 40},
        {"秒转分（较难）", {{10898, 1000, 10898}}, " 10898秒=（", 181, 38},
        {"时间计算（加）",
         {{15, 1, 15}, {60, 40, 60}, {15, 1, 15}, {28, 0, 28}},
         " 15小时 60分+ 15小时 28分 （",
         31,
         28},
        // 1:00 - 2:00 is negative: drawn again from the narrower ranges; equal ones are fine.
        {"时间计算（减）",
         {{1, 1, 50},
          {0, 0, 60},
          {2, 1, 25},
          {0, 0, 60},
          {3, 1, 24},
          {20, 0, 60},
          {3, 1, 15},
          {20, 0, 60}},
         " 3小时 20分- 3小时 20分 （",
         0,
         0},
        {"时间计算（减）",
         {{50, 1, 50}, {60, 0, 60}, {1, 1, 25}, {0, 0, 60}},
         " 50小时 60分- 1小时 0分 （",
         50,
         0},
        {"时间计算（乘）", {{18, 1, 18}, {60, 0, 60}, {15, 1, 15}}, " 18小时 60分× 15 （", 285, 0},
        {"时间计算（除1）", {{17, 17, 250}, {1, 0, 60}, {2, 1, 16}}, " 17小时 1分÷ 2 （", 8, 31},
        {"时间计算（除1）", {{17, 17, 250}, {3, 0, 60}, {2, 1, 16}}, " 17小时 3分÷ 2 （", 8, 32},
        {"人民币（角转元）", {{150, 10, 150}}, " 150角=（", 15, 0},
        {"人民币（加法）",
         {{15, 1, 15}, {9, 1, 9}, {15, 1, 15}, {9, 1, 9}},
         " 15元 9角+ 15元 9角=（",
         31,
         8},
        {"人民币（乘法）", {{2, 1, 15}, {5, 1, 9}, {3, 1, 13}}, " 2元 5角× 3=（", 7, 5},
        {"人民币（除法1）", {{15, 15, 200}, {1, 1, 9}, {2, 1, 13}}, " 15元 1角÷ 2=（", 7, 6},
        {"人民币（除法1）", {{15, 15, 200}, {3, 1, 9}, {2, 1, 13}}, " 15元 3角÷ 2=（", 7, 7},
    };
    for (const TwoPartCase& c : cases) {
        SCOPED_TRACE(c.question);
        ScriptedRandom random;
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        // The row number matters to the money subtraction, which takes its amount by row and has a
        // test of its own, so 0 will do here.
        const TwoPartRow row = findTwoPartTopic(c.topic)->draw(random, 0);
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.first, c.first);
        EXPECT_EQ(row.second, c.second);
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST(TwoPartRows, HalvesGoUpAsChildrenRound) {
    struct Case {
        long long n, d, q;
    };
    // Halves go up whether the whole part is odd or even; anything less than a half goes down.
    const Case cases[] = {{1021, 2, 511}, {1023, 2, 512}, {151, 2, 76}, {153, 2, 77},   {7, 3, 2},
                          {8, 3, 3},      {5, 10, 1},     {15, 10, 2},  {25, 10, 3},    {10, 1, 10},
                          {24, 10, 2},    {3, 16, 0},     {8, 16, 1},   {3809, 13, 293}};
    // The pair 1021 / 2 and 1023 / 2 tells this rule from rounding to even, which would turn 510.5
    // into 510 but 511.5 into 512 as well.
    for (const Case& c : cases) EXPECT_EQ(roundHalfUp(c.n, c.d), c.q) << c.n << "/" << c.d;
}

TEST(TwoPartRows, MoneySubtractionTakesItsAmountByRow) {
    // The amount paid is fixed by the row and not drawn, so the row index must reach the topic.
    const long long amount[kRows] = {5, 5, 5, 10, 10, 10, 50, 50, 100, 100};
    const TwoPartTopic& topic = *findTwoPartTopic("人民币（减法）");
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        MtRandom random(seed);
        for (int i = 0; i < kRows; ++i) {
            const TwoPartRow row = topic.draw(random, i);
            const std::string start = " " + std::to_string(amount[i]) + "元 - ";
            ASSERT_EQ(row.question.rfind(start, 0), 0u) << row.question;
            // Counted in jiao, the change is at least 1 and less than the amount. For a 5 yuan row
            // that is 1 to 49, so the price is neither zero nor the whole amount.
            EXPECT_GE(10 * row.first + row.second, 1) << row.question;
            EXPECT_LT(10 * row.first + row.second, 10 * amount[i]) << row.question;
        }
    }
}

TEST(TwoPartRows, SweepAnswersAreNormalised) {
    for (const TwoPartTopic& topic : twoPartTopics()) {
        // The second part must stay below the size of the larger unit: 10 jiao or 60 minutes or
        // seconds have to be carried into the first part.
        const long long base = topic.units == TwoPartUnits::YuanJiao ? 10 : 60;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const TwoPartRow row = topic.draw(random, i);
                EXPECT_GE(row.first, 0) << topic.name << row.question;
                EXPECT_GE(row.second, 0) << topic.name << row.question;
                EXPECT_LT(row.second, base) << topic.name << row.question;
            }
        }
    }
}

TEST_F(Tab2, ATwoPartSetLaysItsRowOutWithoutGaps) {
    Form1& f = rig.form;
    // The values run from 125 to 665 minutes, inside the drawn range. Each is 60 more than the
    // last, so the first part climbs from 2 to 11 while the second stays 5.
    for (int i = 0; i < kRows; ++i) script(rig.random, {{125 + 60 * i, 100, 1000}});
    ASSERT_TRUE(rig.clickTopic("分转时（简单）"));
    EXPECT_TRUE(f.Frame1[3].visible());
    EXPECT_EQ(f.Frame1[3].caption(), "分转时（简单）");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(f.Label8[i].caption(), " " + std::to_string(125 + 60 * i) + "分=（");
        EXPECT_EQ(f.Label9[i].caption(), "）小时（");
        // Label9 holds two runs of kRows labels: the first stands between the boxes, the second
        // behind the second box, hence the offset by kRows.
        EXPECT_EQ(f.Label9[kRows + i].caption(), "）分");
        // The row is one chain from left to right. Each control starts where the one before it
        // ends, so a wider question pushes all that follow. The boxes count as 915 and 1410 wide.
        EXPECT_EQ(f.Text4[i].left(), 675 + f.Label8[i].width());
        EXPECT_EQ(f.Label9[i].left(), f.Text4[i].left() + 915);
        EXPECT_EQ(f.Text5[i].left(), f.Label9[i].left() + f.Label9[i].width());
        EXPECT_EQ(f.Label9[kRows + i].left(), f.Text5[i].left() + 1410);
        EXPECT_EQ(f.Label10[i].left(), f.Label9[kRows + i].left() + f.Label9[kRows + i].width());
        EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], std::to_string(2 + i));
        EXPECT_EQ(f.answerKey2[static_cast<std::size_t>(i)], "5");
    }
    EXPECT_EQ(f.focused(), &f.Text4[0]);
}

TEST_F(Tab2, PageThreeMarkerNeedsBothPartsAndKeepsTheMoneyPicture) {
    Form1& f = rig.form;
    struct Case {
        const char* topic;
        Draw draw;  // row 0; each row after it is `step` more, so that each part one is 1 more
        long long step;
        const char* wrong;  // before and after the first part
        const char* wrongAfter;
        bool pictureAfter;
    };
    // Row 0 is 4 and 5 in each case: 245 = 4 * 60 + 5 and 45 = 4 * 10 + 5. The first topic has no
    // space after its cross while the other two have one, and the texts are compared exactly. Only
    // the money topic leaves the picture visible.
    const Case cases[] = {
        {"分转时（简单）", {245, 100, 1000}, 60, " ×正确答案是：", "小时5分", false},
        {"秒转分（简单）", {245, 100, 1000}, 60, " × 正确答案是：", "分5秒", false},
        {"人民币（角转元）", {45, 10, 150}, 10, " × 正确答案是：", "元5角", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // Two equal sets are queued: the topic click draws the first and the button below the
        // second, so the expected keys hold after both.
        for (int set = 0; set < 2; ++set)
            for (int i = 0; i < kRows; ++i)
                script(rig.random, {{c.draw.want + c.step * i, c.draw.lo, c.draw.hi}});
        ASSERT_TRUE(rig.clickTopic(c.topic));
        f.click(f.Command7);  // the button enables and empties the boxes
        for (int i = 0; i < kRows; ++i) {
            const std::string first = std::to_string(4 + i);
            // Only rows 0, 6 and 8 have both parts right. The others fail in one part, by a wrong
            // number, a leading zero, a space, an empty box or a full-width digit, and row 7 has
            // its two parts swapped.
            const std::string firsts[kRows] = {first, first, "0" + first, first, "",
                                               first, first, "5",         first, first};
            const std::string seconds[kRows] = {"5",  "6", "5",   "",  "5",
                                                " 5", "5", first, "5", "５"};
            // Marking in the previous case disabled the boxes, so from the second case on this
            // shows that a new set opens them again.
            ASSERT_TRUE(f.Text4[i].enabled());
            f.Text4[i].setText(firsts[i]);
            f.Text5[i].setText(seconds[i]);
        }
        for (int s = 0; s < 120; ++s) f.timerTick();
        f.click(f.Command8);
        EXPECT_EQ(f.Label10[0].caption(), " √");
        EXPECT_EQ(f.Label10[6].caption(), " √");
        EXPECT_EQ(f.Label10[8].caption(), " √");
        for (int i : {1, 2, 3, 4, 5, 7, 9})
            EXPECT_EQ(f.Label10[i].caption(), c.wrong + std::to_string(4 + i) + c.wrongAfter) << i;
        EXPECT_EQ(f.Label11.caption(), "用时 120秒,答对了 3道题。");
        EXPECT_EQ(f.Picture16.visible(), c.pictureAfter);
        EXPECT_FALSE(f.Timer1.running());
        EXPECT_FALSE(f.Text4[0].enabled());
        EXPECT_FALSE(f.Text5[0].enabled());
        EXPECT_TRUE(f.Command8.enabled());
    }
}

TEST_F(Tab2, PageThreeWithoutARuleOnlyHidesThePictureAndStopsTheClock) {
    Form1& f = rig.form;
    f.Frame1[3].setCaption("3");
    f.drillReset();
    // The picture and the text "m" are set by hand so that the checks can tell what the marker
    // touched: it hides the picture and leaves the row label and the summary alone.
    f.Picture16.show();
    f.Label10[0].setCaption("m");
    f.click(f.Command8);
    EXPECT_FALSE(f.Picture16.visible());
    EXPECT_FALSE(f.Timer1.running());
    EXPECT_EQ(f.Label10[0].caption(), "m");
    EXPECT_EQ(f.Label11.caption(), "");
}

TEST(Tab2Topics, EveryTopicOfTheTabDrawsTenRowsOnItsPage) {
    struct Page {
        const Frame* frame;
        const Control* firstBox;
    };
    const auto check = [](Form1& form, const std::string& name) {
        // The page follows from the table that knows the name; a name in neither of the first two
        // tables is expected on page 3.
        const Page page = findClockTopic(name)    ? Page{&form.Frame1[1], &form.Text2[0]}
                          : findSingleTopic(name) ? Page{&form.Frame1[2], &form.Text3[0]}
                                                  : Page{&form.Frame1[3], &form.Text4[0]};
        EXPECT_TRUE(page.frame->visible()) << name;
        EXPECT_EQ(page.frame->caption(), name);
        EXPECT_EQ(form.focused(), page.firstBox) << name;
        for (std::size_t i = 0; i < kRows; ++i) EXPECT_FALSE(form.answerKey[i].empty()) << name;
        form.Text4[0].setEnabled(true);
    };
    // The returned count guards the sweep itself: if a topic dropped out of the tree, the check
    // would just run less often, and only the 25 would show it.
    for (std::uint64_t seed = 1; seed <= 5; ++seed)
        EXPECT_EQ(clickEveryTopic(tab2Columns(), 2, seed, check), 25);
}
