// A set asks each question once: a row that repeats an earlier question of its set is drawn
// again. Swept over many seeds for every topic that can repeat one, and pinned for one row.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drills/new_rows.h"
#include "support/every_topic.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// What a child reads as row i's question on the page in front: the row's texts (and the
// stacked lines of a fraction row).
std::string questionOnPage(const Form1& f, int i) {
    const int page = f.frontPage();
    if (page < 0 || page >= kPages) return {};
    const ExerciseRow* row = f.sets[static_cast<std::size_t>(page)].row(i);
    if (row == nullptr) return {};
    std::string shown = row->question + "|" + row->between + "|" + row->closing;
    if (row->fractions)
        shown += "|" + row->fractions->numeratorsLine + "|" + row->fractions->barsLine + "|" +
                 row->fractions->denominatorsLine;
    return shown;
}

}  // namespace

TEST(NewQuestions, NoSetAsksAQuestionTwice) {
    // The two-part time and money sets and tabs 4 to 7 (tab 4's topics besides the number
    // patterns have always drawn without repeats, but for one with fewer than ten questions).
    const std::set<std::string> fewerThanTen = {"求补数（简单）"};  // the complements of 10
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        MtRandom random(seed);
        FixedMetrics metrics;
        MemoryOpener opener(tab1Columns());
        Form1 f(Ports{random, metrics, opener}, "/opt/zorvel");
        installProcedures(f);
        ASSERT_TRUE(f.load().ok);
        for (const DrillTopic& topic : everyDrillTopic()) {
            if (topic.tab < 2 || topic.tab == 3 || fewerThanTen.count(topic.name) != 0) continue;
            chooseTopic(f, topic);
            const int page = f.frontPage();
            if (topic.tab == 2 && page != 3) continue;
            if (topic.name.starts_with("规律运算")) continue;  // as drawn from the first
            if (page == 6) continue;                           // one picture exercise
            std::set<std::string> asked;
            for (int i = 0; i < kRows; ++i) {
                const std::string question = questionOnPage(f, i);
                ASSERT_FALSE(question.empty()) << topic.name << " row " << i;
                EXPECT_TRUE(asked.insert(question).second)
                    << topic.name << " (seed " << seed << ") asks twice: " << question;
            }
        }
    }
}

TEST(NewQuestions, ARepeatedRowIsDrawnAgainAndTheNextDrawKept) {
    Rig rig(tab1Columns());
    ASSERT_TRUE(rig.form.load().ok);
    rig.selectTab(2);
    // 人民币（减法）: 5 yuan minus b yuan c jiao in rows 0 to 2, then 10, 50 and 100 yuan.
    const long long most[kRows] = {4, 4, 4, 9, 9, 9, 49, 49, 99, 99};
    rig.random.pushInt(2, 1, 4);
    rig.random.pushInt(3, 1, 9);
    rig.random.pushInt(2, 1, 4);  // 5元 - 2元 3角 again
    rig.random.pushInt(3, 1, 9);
    rig.random.pushInt(1, 1, 4);  // drawn again: 5元 - 1元 1角
    rig.random.pushInt(1, 1, 9);
    for (int i = 2; i < kRows; ++i) {
        rig.random.pushInt(i, 1, most[i]);
        rig.random.pushInt(5, 1, 9);
    }
    rig.form.TreeView1.addRoot("r", "人民币计算");
    rig.form.TreeView1.addChild("r", "r 1", "人民币（减法）");
    rig.form.TreeView1.select(rig.form.TreeView1.count());
    rig.form.treeClick();
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(rig.form.Label8[0].caption(), " 5元 -  2元 3角=（");
    EXPECT_EQ(rig.form.Label8[1].caption(), " 5元 -  1元 1角=（");
    EXPECT_EQ(rig.form.answerKey[1], "3");
    EXPECT_EQ(rig.form.answerKey2[1], "9");
    EXPECT_EQ(rig.form.Label8[2].caption(), " 5元 -  2元 5角=（");
}

TEST(NewQuestions, ATopicWithTooFewQuestionsStillFillsItsPage) {
    QuestionsAsked asked;
    int draws = 0;
    std::set<std::string> rows;
    for (int i = 0; i < 10; ++i)
        rows.insert(asked.drawNew([&] { return std::to_string(++draws % 3); },
                                  [](const std::string& q) { return q; }));
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_LE(draws, 3 + 7 * QuestionsAsked::kTries)
        << "a repeat is tried a bounded number of times";
}
