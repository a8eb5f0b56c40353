// The topic sheet: the catalogue source as the tree reads it, every topic of tabs 1 to 7 once
// under its family, examples and answers as the pages show them and as the program keys them,
// topics that draw nothing, and the sheet's own lines held against what the generators draw.

#include "topic_sheet/topic_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/catalogue.h"
#include "app/form1.h"
#include "common/numbers.h"
#include "drills/decimal/decimal_topics.h"
#include "drills/drill_page.h"
#include "drills/whole/whole_topics.h"
#include "procedures.h"
#include "support/catalogue_fixture.h"
#include "support/catalogue_source.h"
#include "support/fakes.h"

using namespace zorvel;
using namespace zorvel::sheet;

namespace {

// Checks the topic sheet against the catalogue it is built from, the window that shows the
// exercises and the generators that draw them. The example tests start a Window over fakes, take
// pageState before a click and give it to readExample afterwards, which must tell a new set from
// what was already there. The answer keys stored in the form serve as the expected answers. The
// last tests parse the promises out of each practises() line and hold them against hundreds of
// drawn rows.
const Columns& realCatalogue() {
    return test::catalogueSource();
}

const std::vector<TopicEntry>& realSheet() {
    // Collected once, on the first call, and shared by the tests that only read it.
    static const std::vector<TopicEntry> topics = collectTopics(realCatalogue());
    return topics;
}

// A started window over the real catalogue, as the program starts.
struct Window {
    // SeededRandom goes back to its seed when start-up randomizes, so the same seed and the same
    // clicks give the same exercises.
    explicit Window(std::uint64_t seed = 7) : random(seed) {
        installProcedures(form);
        // A constructor cannot use ASSERT_TRUE, which returns a value, so a failed start is
        // recorded and the test runs on.
        EXPECT_TRUE(form.load().ok);
    }
    void selectTab(int tab) {
        form.TabStrip1.select(tab);
        form.tabClick();
    }
    // Clicks the first topic with this name. Family nodes, whose parent is 0, are passed over, so
    // a family of the same name is not taken for the topic. An unknown name fails the test and
    // clicks nothing.
    void click(const std::string& topic) {
        for (int i = 1; i <= form.TreeView1.count(); ++i) {
            if (form.TreeView1.node(i)->parent != 0 && form.TreeView1.node(i)->text == topic) {
                form.TreeView1.select(i);
                form.treeClick();
                return;
            }
        }
        ADD_FAILURE() << "no topic " << topic;
    }
    // The form is built over the three members before it, so it must stay declared last: members
    // are constructed in this order and destroyed in reverse.
    test::SeededRandom random;
    test::FixedMetrics metrics;
    test::MemoryOpener opener{realCatalogue()};
    Form1 form{Ports{random, metrics, opener}, "/opt/zorvel"};
};

// ---------------------------------------------------------------------------------------------
// The catalogue source

TEST(TopicSheetCatalogue, CellsLandInTheRowTheirNumberNames) {
    // The rows come out of order, with one and several to a statement, in both letter cases, and
    // with doubled quotes, a comma inside a text, NULL and comments.
    const std::string sql =
        "-- a comment with 'quotes' and \"names\"\n"
        "CREATE TABLE \"t\" (\"行\" INTEGER PRIMARY KEY, \"甲\" TEXT, \"乙\" TEXT);\n"
        "INSERT INTO \"t\" (\"行\", \"甲\", \"乙\") VALUES (2, 'b2', 'it''s');\n"
        "INSERT INTO \"t\" (\"行\", \"乙\") VALUES (1, '逗号,在里面');\n"
        "insert into \"t\" (\"行\", \"甲\", \"乙\") values (3, NULL, 'c3'), (5, 'e5', '');\n"
        "INSERT INTO \"t\" (\"行\", \"甲\") VALUES (4, '因为矮小所以高大 ');  -- 乙 left out\n";
    // The row number decides the place, not the order of insertion: 'b2' comes first but has
    // number 2, so it lands at index 1, and index 0 of 甲 stays empty because row 1 gives no 甲.
    const Columns got = readCatalogueSql(sql);
    using Cells = std::vector<std::optional<std::string>>;
    // A title keeps its trailing space.
    EXPECT_EQ(got.at("甲"), (Cells{std::nullopt, "b2", std::nullopt, "因为矮小所以高大 ", "e5"}));
    // A column left out (row 4) becomes no value, while '' (row 5) stays an empty text; the two
    // must not be confused.
    EXPECT_EQ(got.at("乙"), (Cells{"逗号,在里面", "it's", "c3", std::nullopt, ""}));
    // The row number only places the cells and is no column of its own.
    EXPECT_EQ(got.count("行"), 0u);
}

// The drill tests' small catalogues name real topics of real families: a test over a name the
// catalogue lacks tests a topic no child can click.
TEST(TopicSheetCatalogue, TheTestFixturesNameRealTopicsOfTheirFamilies) {
    for (const test::Columns& fixture :
         {test::tab1Columns(), test::tab4Columns(), test::tab5Columns(), test::tab6Columns()}) {
        for (const auto& [family, names] : fixture) {
            const std::vector<std::string> real = test::filledCells(realCatalogue(), family);
            EXPECT_FALSE(real.empty()) << family;
            // Each name is dereferenced unchecked, so a fixture may not contain a cell without a
            // value.
            for (const std::optional<std::string>& name : names)
                EXPECT_NE(std::find(real.begin(), real.end(), *name), real.end())
                    << family << ": " << *name;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The topics

TEST(TopicSheet, EveryTopicOfTabs1To7OnceUnderItsFamilyWithALine) {
    using Key = std::tuple<int, std::string, std::string>;
    // The expected list is worked out here from the tab layout and the raw columns, without
    // collectTopics, so that an error there cannot appear on both sides.
    std::vector<Key> want;
    for (int tab = 1; tab <= 7; ++tab) {
        const TabCatalogue catalogue = *tabCatalogue(tab);
        for (const Family& f : catalogue.families) {
            const auto column = realCatalogue().find(f.text);
            // Rows count from 1. A family with a fixed text uses it for every row; otherwise the
            // cell is looked up, and a column may be shorter than the family's row count.
            for (int r = 1; r <= f.rows; ++r) {
                std::optional<std::string> text;
                if (!f.fixed.empty())
                    text = std::string(f.fixed);
                else if (column != realCatalogue().end() &&
                         r <= static_cast<int>(column->second.size()))
                    text = column->second[static_cast<std::size_t>(r - 1)];
                // A NULL cell, a missing column or a row past the column's end expects no topic.
                if (text) want.emplace_back(tab, std::string(f.text), *text);
            }
        }
    }
    std::vector<Key> got;
    for (const TopicEntry& t : realSheet()) {
        got.emplace_back(t.tab, t.family, t.topic);
        EXPECT_FALSE(t.practises.empty()) << t.topic << ": no line says what it practises";
        // A topic without an example passes here. One with an example needs an answer and a
        // question that shows where the answer goes, as a blank or as a closing "= ?".
        if (t.example) {
            EXPECT_FALSE(t.example->answer.empty()) << t.topic;
            EXPECT_TRUE(t.example->question.find("____") != std::string::npos ||
                        t.example->question.ends_with("= ?"))
                << t.topic << ": " << t.example->question;
        }
    }
    // Sorting makes the comparison independent of order and brings equal entries together for the
    // duplicate check.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    // Needed besides the comparison: a topic repeated in the catalogue would stand twice in both
    // lists and still compare equal.
    EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << "a topic listed twice";
    // Only the copies were sorted; the sheet itself keeps its order, so its two ends show which
    // tabs come first and last.
    EXPECT_EQ(realSheet().front().tabName, "加减乘除");
    EXPECT_EQ(realSheet().back().tabName, "倍数与约数");
}

// ---------------------------------------------------------------------------------------------
// Examples and answers

struct PageCase {
    int tab;
    std::string topic;
    // The page number that readExample must report for this topic.
    int page;
    // The answer as the program keys it, from the answer store.
    std::function<std::string(const Form1&)> key;
};

// For pages where the first store alone holds the whole answer of row 0.
std::string key1(const Form1& f) {
    return f.answerKey[0];
}

TEST(TopicSheetExample, AnswerIsTheKeyTheProgramStoresForRow0) {
    // Where the page prints words around the boxes, the expected answer carries them too: keys "1"
    // and "30" become "1小时30分". A fraction's two keys are joined with a slash and a space, as "5/
    // 6".
    const std::vector<PageCase> cases = {
        {1, "20以内加法", 0, key1},
        {7, "活期利息计算", 0, key1},
        {2, "看表读时间（下午）", 1, key1},
        {2, "时转秒（简单）", 2, [](const Form1& f) { return f.answerKey[0] + "秒"; }},
        {6, "连减运算（中等）", 2, key1},
        {2, "分转时（简单）", 3,
         [](const Form1& f) { return f.answerKey[0] + "小时" + f.answerKey2[0] + "分"; }},
        // A decimal key is shown as it is usually written: "48" for "48.0".
        {3, "三位数减三位数", 4, [](const Form1& f) { return usualForm(f.answerKey[0]); }},
        {4, "规律运算（中等）", 5, key1},
        {5, "分子为1加法（较难）", 7,
         [](const Form1& f) { return f.answerKey[0] + "/ " + f.answerKey2[0]; }},
    };
    // Several seeds, so that agreement does not rest on one lucky draw.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        for (const PageCase& c : cases) {
            SCOPED_TRACE(c.topic + " seed " + std::to_string(seed));
            // A fresh window for each case, so no earlier set is on the page.
            Window w(seed);
            w.selectTab(c.tab);
            // Taken after the tab is selected and before the topic is clicked, so the click
            // accounts for the difference that readExample sees.
            const PageState before = pageState(w.form);
            w.click(c.topic);
            // Copied out first, so nothing readExample does to the form can change the expected
            // value.
            const std::string key = c.key(w.form);
            const std::optional<Example> e = readExample(w.form, before);
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->page, c.page);
            EXPECT_EQ(e->answer, key);
        }
    }
}

// The question is read before marking, from the labels around the box.
TEST(TopicSheetExample, QuestionIsTheRowAsShownBeforeMarking) {
    Window w;
    w.selectTab(2);
    PageState before = pageState(w.form);
    w.click("分转时（较难）");
    // The caption is kept from before readExample runs; the expected question is built from it by
    // adding the two blanks and their units.
    const std::string row = w.form.Label8[0].caption();
    std::optional<Example> e = readExample(w.form, before);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->question, row.substr(1) + "____）小时（____）分");  // without the leading space

    // The clock: the time the hands point to on a twelve-hour face; the key says which half.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Many seeds, to give hours up to 12 and hours above it a chance to come up.
        Window c(seed);
        c.selectTab(2);
        before = pageState(c.form);
        c.click("看表读时间（下午）");
        const std::string key = c.form.answerKey[0];
        e = readExample(c.form, before);
        ASSERT_TRUE(e);
        // The key uses the 24-hour clock: "15:20" gives hour 15 and the face "3:20", while "12:20"
        // stays as it is.
        const int hour = std::stoi(key.substr(0, key.find(':')));
        const std::string face =
            std::to_string(hour > 12 ? hour - 12 : hour) + key.substr(key.find(':'));
        EXPECT_EQ(e->question, "钟面（指针指着 " + face + "）____") << key;
    }

    // The fraction page: three lines become one expression.
    Window f;
    f.selectTab(5);
    before = pageState(f.form);
    f.click("分子为1减法（简单）");
    // One caption holds both denominators with space between them, and stream extraction splits
    // them: 3 and 5 would make "1/3 - 1/5 = ?".
    const std::string d = f.form.Label23[0].caption();
    std::istringstream in(d);
    std::string d1, d2;
    in >> d1 >> d2;
    e = readExample(f.form, before);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->question, "1/" + d1 + " - 1/" + d2 + " = ?");
}

// Pages 6 and 8, filled by stand-ins as their generators are meant to fill them.
TEST(TopicSheetExample, PicturePageAndTwoColumnPage) {
    Window w;
    // Replaces the procedure that the constructor registered, so the click below runs this one. It
    // clears the way with mysub, shows the page's frame and then fills it.
    w.form.setProcedure("myframe0", [](Form1& f) {
        f.mysub();
        f.Frame1[6].show();
        ExerciseSet set{.topic = "10以内加法", .page = 6};
        // The counts 7 and 3 are given only by the picture, and the expected question spells them
        // out; the key 4 is their difference.
        set.rows.push_back({.question = std::string(kPictureQuestion),
                            .closing = std::string(kPictureClosing),
                            .key = "4",
                            .picture = CountedPicture{7, 3}});
        showSet(f, set);
    });
    w.selectTab(1);
    PageState before = pageState(w.form);
    w.click("10以内加法");
    std::optional<Example> e = readExample(w.form, before);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->page, 6);
    EXPECT_EQ(e->question, "图上有 7 只小狗、3 只小鸟。答：小狗比小鸟多（____）只。");
    EXPECT_EQ(e->answer, "4");

    Window v;
    v.form.setProcedure("myframe0", [](Form1& f) {
        f.mysub();
        f.Frame1[8].show();
        ExerciseSet set{.topic = "10以内加法", .page = 8};
        // All rows are alike. The leading space is dropped from the example, and the blank goes
        // between the question's open bracket and the closing one.
        set.rows.assign(kRows, ExerciseRow{.question = " 把 3、 9 从小到大排，第一个是（",
                                           .closing = "）",
                                           .key = "3"});
        showSet(f, set);
    });
    v.selectTab(1);
    before = pageState(v.form);
    v.click("10以内加法");
    e = readExample(v.form, before);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->page, 8);
    EXPECT_EQ(e->question, "把 3、 9 从小到大排，第一个是（____）");
    EXPECT_EQ(e->answer, "3");
}

// ---------------------------------------------------------------------------------------------
// Topics that draw nothing

TEST(TopicSheetNoExercise, AProcedureThatLeavesThePageAsItWasGivesNoExample) {
    // The two ways to draw nothing: leaving the page untouched, and bringing up an empty page. The
    // second changes what is visible, which alone must not count as an exercise.
    const std::vector<std::pair<std::string, Form1::Procedure>> standIns = {
        {"does nothing", [](Form1&) {}},
        {"shows a page and fills nothing",
         [](Form1& f) {
             f.mysub();
             f.Frame1[7].show();
         }},
    };
    for (const auto& [what, standIn] : standIns) {
        SCOPED_TRACE(what);
        const std::vector<TopicEntry> topics =
            collectTopics(realCatalogue(), kSheetSeed, 1, 2,
                          [&](Form1& f) { f.setProcedure("myframe0", standIn); });
        for (const TopicEntry& t : topics) EXPECT_EQ(t.example.has_value(), t.tab == 2) << t.topic;
        const std::string md = renderSheet(topics);
        EXPECT_NE(
            md.find("| 10以内加法 | 加法 | 10以内的加法，和不超过10 | （尚未提供练习） | |\n"),
            std::string::npos);
    }
}

// A set already on the page is not taken for the next topic's.
TEST(TopicSheetNoExercise, ASetLeftFromTheTopicBeforeIsNotAnExample) {
    Window w;
    w.selectTab(1);
    w.click("20以内加法");
    // From here a click draws nothing, while the first topic's set is still on the page and its
    // keys are still stored.
    w.form.setProcedure("myframe0", [](Form1&) {});
    // The old set is part of this state, so readExample finds nothing new after the second click.
    const PageState before = pageState(w.form);
    w.click("50以内加法");
    EXPECT_FALSE(readExample(w.form, before).has_value());
}

// ---------------------------------------------------------------------------------------------
// The sheet's lines against the generators

// Swept over many draws: what a tab-1 line promises about the operands and the result holds for
// every row. A range belongs to both numbers when the line says so ("两个", "都"), else to the
// number it stands before or after the operation word.
TEST(TopicSheetLines, WholeNumberLinesHoldForEveryDraw) {
    // Group 2 tells an inclusive limit from a strict one, and group 3 is its number.
    const std::regex limit("(和|积)(不超过|大于)([0-9]+)");
    const std::regex range("([0-9]+)～([0-9]+)");
    const std::regex question(" ([0-9]+)  [^ ]+  ([0-9]+) = \\(");
    // Indexed by the operation's enum value, as is opWord, so both must keep the order of WholeOp.
    const char* family[] = {"加法", "减法", "乘法", "除法"};
    const char* opWord[] = {"加", "减", "乘", "除"};
    for (const WholeTopic& topic : wholeTopics()) {
        const auto op = static_cast<std::size_t>(topic.op);
        const std::string line = practises(1, family[op], topic.name);
        SCOPED_TRACE(std::string(topic.name) + ": " + line);
        ASSERT_FALSE(line.empty());
        std::smatch m;
        // The match points into the line's text, so the line must outlive it, and its groups mean
        // something only when bounded is true.
        const bool bounded = std::regex_search(line, m, limit);
        const bool both =
            line.find("两个") != std::string::npos || line.find("都") != std::string::npos;
        const std::size_t opAt = line.find(opWord[op]);
        struct Bound {
            long long lo, hi;
            bool first, second;
        };
        std::vector<Bound> bounds;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), range);
             it != std::sregex_iterator(); ++it) {
            // Both positions are byte offsets in the same text. With 乘 as the word, "2～9" before
            // it binds the first number and after it the second, unless the line speaks of both.
            const bool before = static_cast<std::size_t>(it->position()) < opAt;
            bounds.push_back(
                {std::stoll((*it)[1]), std::stoll((*it)[2]), both || before, both || !before});
        }
        // A fixed seed for each topic, so a failing draw comes back on the next run.
        MtRandom random(11);
        for (int i = 0; i < 500; ++i) {
            const WholeRow row = drawWholeRow(topic, random);
            const long long key = std::stoll(row.key);
            std::smatch q;
            ASSERT_TRUE(std::regex_search(row.question, q, question)) << row.question;
            // A division shows dividend and divisor; its numbers are the divisor and the quotient.
            const long long x = topic.op == WholeOp::Divide ? std::stoll(q[2]) : std::stoll(q[1]);
            // For 12 ÷ 3 with key 4, x is 3 and y is 4; for the other operations they are the two
            // operands as shown.
            const long long y = topic.op == WholeOp::Divide ? key : std::stoll(q[2]);
            for (const Bound& b : bounds) {
                if (b.first) {
                    EXPECT_TRUE(b.lo <= x && x <= b.hi) << row.question;
                }
                if (b.second) {
                    EXPECT_TRUE(b.lo <= y && y <= b.hi) << row.question;
                }
            }
            // "不超过" lets the result equal the limit; "大于" below does not.
            if (bounded && m[2] == "不超过") {
                EXPECT_LE(key, std::stoll(m[3]));
            }
            if (bounded && m[2] == "大于") {
                EXPECT_GT(key, std::stoll(m[3]));
            }
            // Only lines that promise a difference that is not negative are held to it.
            if (line.find("差不是负数") != std::string::npos) {
                EXPECT_GE(key, 0);
            }
        }
    }
}

// Tab 3's ranges are the operands' own, and its limits hold for every row.
TEST(TopicSheetLines, DecimalRangesAndLimitsHoldForEveryDraw) {
    const std::regex range("([0-9.]+)～([0-9.]+)");
    const std::regex limit("(和|积|被减数)不超过([0-9]+)");
    // Indexed by the operation's enum value, so the order must match DecimalOp.
    const char* family[] = {"小数加法", "小数减法", "小数乘法", "小数除法"};
    for (const DecimalTopic& topic : decimalTopics()) {
        const std::string line = practises(3, family[static_cast<int>(topic.op)], topic.name);
        SCOPED_TRACE(std::string(topic.name) + ": " + line);
        ASSERT_FALSE(line.empty());
        // In tenths: the first range is the first operand's (the divisor's), the second the
        // second's (the quotient's).
        std::vector<std::pair<long long, long long>> ranges;
        // Rounding after the multiplication keeps a binary fraction from landing one tenth too
        // low: "1.5" becomes 15.
        for (auto it = std::sregex_iterator(line.begin(), line.end(), range);
             it != std::sregex_iterator(); ++it)
            ranges.emplace_back(std::llround(std::stod((*it)[1]) * 10),
                                std::llround(std::stod((*it)[2]) * 10));
        std::smatch m;
        const bool bounded = std::regex_search(line, m, limit);
        // A line must state a limit or exactly two ranges; otherwise the sweep would have nothing
        // to hold the rows against.
        EXPECT_TRUE(bounded || ranges.size() == 2);
        MtRandom random(13);
        for (int i = 0; i < 500; ++i) {
            const DecimalRow row = drawDecimalRow(topic, random);
            // The ranges are matched to the operands by position, which only works when there are
            // two of them.
            if (ranges.size() == 2) {
                EXPECT_GE(row.a, ranges[0].first);
                EXPECT_LE(row.a, ranges[0].second);
                EXPECT_GE(row.b, ranges[1].first);
                EXPECT_LE(row.b, ranges[1].second);
            }
            if (!bounded) continue;
            const long long bound = std::stoll(m[2]);
            // The operands are in tenths, so a sum limit of 10 is compared as 100.
            if (m[1] == "和") {
                EXPECT_LE(row.a + row.b, 10 * bound);
            }
            // Tenths times tenths are hundredths: 1.5 × 2.0 is 15 × 20 = 300, which stands for 3
            // and meets a limit of 3 exactly.
            if (m[1] == "积") {
                EXPECT_LE(row.a * row.b, 100 * bound);
            }
            if (m[1] == "被减数") {
                EXPECT_LE(row.a, 10 * bound);
            }
            // The first operand must not be the smaller one, so the difference is never below
            // zero.
            if (topic.op == DecimalOp::Subtract) {
                EXPECT_GE(row.a, row.b);
            }
        }
    }
}

}  // namespace
