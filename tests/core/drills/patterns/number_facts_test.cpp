// The other topics of the tab "找规律": every question is read back as the page shows it and its
// key is worked out here, independently of the generator; then the sets are played on their
// pages (5, 6 and 8) through the window.

#include "drills/patterns/number_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/catalogue_fixture.h"
#include "support/rig.h"
#include "support/text_numbers.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// The key a child works out from the row as shown; empty (and a failure) when the row reads as
// none of the forms of the tab.
std::string workedOut(const Tab4Exercise& row) {
    static const std::regex remainderShown(R"(^ (\d+) ÷ (\d+) = (\d+) ……（$)");
    static const std::regex remainderAsked(R"(^ (\d+) ÷ (\d+) 的余数是（$)");
    static const std::regex comparison(R"(^ (\d+) 比 (\d+) (多|少)（$)");
    static const std::regex ordering(
        R"(^ (\d+(?:、 \d+)+) (从小到大|从大到小)排列，第 (\d+) 个数是（$)");
    static const std::regex complement(R"(^ (\d+) \+（$)");
    static const std::regex complementAfter(R"(^）= (10|100|1000)$)");
    static const std::regex average(R"(^ (\d+(?:、 \d+)+) 的平均数是（$)");
    static const std::regex power(R"(^ (\d+)(²|³) =（$)");
    std::smatch m;
    const std::string& q = row.question;
    if (std::regex_match(q, complement)) {
        std::smatch whole;
        if (!std::regex_match(row.after, whole, complementAfter)) {
            ADD_FAILURE() << "no whole number after the box: " << row.after;
            return {};
        }
        const long long a = numbersIn(q).front();
        EXPECT_LT(a, std::stoll(whole[1])) << q;
        return std::to_string(std::stoll(whole[1]) - a);
    }
    EXPECT_EQ(row.after, "）") << q;
    if (std::regex_match(q, m, remainderShown)) {
        const long long a = std::stoll(m[1]), d = std::stoll(m[2]), quotient = std::stoll(m[3]);
        EXPECT_EQ(a / d, quotient) << "the quotient shown is the whole quotient: " << q;
        EXPECT_NE(a % d, 0) << q;
        return std::to_string(a % d);
    }
    if (std::regex_match(q, m, remainderAsked)) {
        const long long a = std::stoll(m[1]), d = std::stoll(m[2]);
        EXPECT_NE(a % d, 0) << "a remainder topic leaves a remainder: " << q;
        return std::to_string(a % d);
    }
    if (std::regex_match(q, m, comparison)) {
        const long long a = std::stoll(m[1]), b = std::stoll(m[2]);
        // "a 比 b 多" asks a - b and needs a > b; "少" the other way round.
        const long long difference = m[3] == "多" ? a - b : b - a;
        EXPECT_GT(difference, 0) << q;
        return std::to_string(difference);
    }
    if (std::regex_match(q, m, ordering)) {
        std::vector<long long> numbers = numbersIn(m[1]);
        std::sort(numbers.begin(), numbers.end());
        EXPECT_TRUE(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end())
            << "equal numbers make the order ambiguous: " << q;
        if (m[2] == "从大到小") std::reverse(numbers.begin(), numbers.end());
        const long long k = std::stoll(m[3]);
        if (k < 1 || k > static_cast<long long>(numbers.size())) {
            ADD_FAILURE() << "no such place: " << q;
            return {};
        }
        return std::to_string(numbers[static_cast<std::size_t>(k - 1)]);
    }
    if (std::regex_match(q, m, average)) {
        const std::vector<long long> numbers = numbersIn(m[1]);
        long long sum = 0;
        for (long long x : numbers) sum += x;
        const auto n = static_cast<long long>(numbers.size());
        EXPECT_EQ(sum % n, 0) << "the average is a whole number: " << q;
        return std::to_string(sum / n);
    }
    if (std::regex_match(q, m, power)) {
        const long long a = std::stoll(m[1]);
        return std::to_string(m[2] == "²" ? a * a : a * a * a);
    }
    ADD_FAILURE() << "question does not parse: [" << q << "]";
    return {};
}

// Every key and what the questions show, over many sets.
struct Seen {
    std::set<std::string> keys;
    long long largestShown = 0;  // the largest number in a question
    long long smallestShown = 1LL << 40;
    std::size_t mostNumbers = 0;  // the most numbers in one question
    int largestPicture = 0;       // page 6: the most animals of one kind
};

Seen sweep(const Tab4Topic& topic, std::uint64_t seeds) {
    Seen seen;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        MtRandom random(seed);
        const Tab4Set set = topic.draw(random);
        if (topic.page == 6) {
            EXPECT_EQ(set.rows.size(), 1u);
            EXPECT_GE(set.birds, 1);
            EXPECT_LT(set.birds, set.puppies) << "fewer birds than puppies";
            EXPECT_LE(set.puppies, 24) << "two rows of twelve at most";
            EXPECT_EQ(set.rows.front().key, std::to_string(set.puppies - set.birds));
            seen.keys.insert(set.rows.front().key);
            seen.largestShown = std::max<long long>(seen.largestShown, set.puppies);
            seen.largestPicture = std::max(seen.largestPicture, set.puppies);
            continue;
        }
        EXPECT_EQ(set.rows.size(), static_cast<std::size_t>(kRows));
        std::set<std::string> different;
        for (const Tab4Exercise& row : set.rows) different.insert(row.question + row.after);
        // Only the complements of 10 have fewer than ten rows to choose from.
        EXPECT_EQ(different.size(), topic.name == "求补数（简单）" ? 9u : 10u) << "a row repeats";
        for (const Tab4Exercise& row : set.rows) {
            const std::string expected = workedOut(row);
            if (expected.empty()) return seen;
            EXPECT_EQ(row.key, expected) << row.question << row.after;
            if (row.key != expected) return seen;
            seen.keys.insert(row.key);
            const std::vector<long long> shown = numbersIn(row.question);
            for (long long x : shown) {
                seen.largestShown = std::max(seen.largestShown, x);
                seen.smallestShown = std::min(seen.smallestShown, x);
            }
            seen.mostNumbers = std::max(seen.mostNumbers, shown.size());
        }
    }
    return seen;
}

}  // namespace

TEST(Tab4Rows, SweepEveryKeyAgainstTheQuestionAsShown) {
    ASSERT_EQ(tab4Topics().size(), 19u);
    for (const Tab4Topic& topic : tab4Topics()) {
        SCOPED_TRACE(std::string(topic.name));
        const Seen seen = sweep(topic, 300);
        EXPECT_GE(seen.keys.size(), 5u) << "the keys hardly vary";
    }
}

TEST(Tab4Rows, EveryKeyPassesTheKeyboardFilterUnchanged) {
    Rig rig(tab1Columns());
    for (const Tab4Topic& topic : tab4Topics()) {
        SCOPED_TRACE(std::string(topic.name));
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            MtRandom random(seed);
            for (const Tab4Exercise& row : topic.draw(random).rows) {
                const std::u32string typed(row.key.begin(), row.key.end());
                ASSERT_FALSE(row.key.empty());
                ASSERT_EQ(rig.form.typeInto("", typed), row.key);
                ASSERT_NE(row.key.front(), '0') << "a key in plain form has no leading zero";
            }
        }
    }
}

TEST(Tab4Rows, EachLevelIsHarderThanTheOneBelow) {
    std::map<std::string, Seen, std::less<>> seen;
    for (const Tab4Topic& topic : tab4Topics()) seen[std::string(topic.name)] = sweep(topic, 300);
    // Larger numbers at each step up.
    const std::vector<std::vector<std::string>> ladders{
        {"求余数（简单）", "求余数（中等）", "求余数（较难）"},
        {"多多少（简单）", "多多少（较难）"},
        {"少多少（简单）", "少多少（较难）"},
        {"数字排序（简单）", "数字排序（中等）", "数字排序（困难）"},
        {"求补数（简单）", "求补数（中等）", "求补数（较难）"},
        {"求平均数（简单）", "求平均数（中等）", "求平均数（较难）"},
        {"10以内平方计算", "20以内平方计算"},
    };
    for (const auto& ladder : ladders)
        for (std::size_t i = 0; i + 1 < ladder.size(); ++i) {
            const Seen& lower = seen[ladder[i]];
            const Seen& higher = seen[ladder[i + 1]];
            EXPECT_LT(lower.largestShown, higher.largestShown) << ladder[i + 1];
        }
    // More numbers to order and to average at each step.
    EXPECT_LT(seen["数字排序（简单）"].mostNumbers, seen["数字排序（中等）"].mostNumbers);
    EXPECT_LT(seen["数字排序（中等）"].mostNumbers, seen["数字排序（困难）"].mostNumbers);
    EXPECT_LT(seen["求平均数（简单）"].mostNumbers, seen["求平均数（中等）"].mostNumbers);
    EXPECT_LT(seen["求平均数（中等）"].mostNumbers, seen["求平均数（较难）"].mostNumbers);
    // The harder remainders divide by two digits; the squares within 20 start above 10.
    EXPECT_GE(seen["求余数（较难）"].smallestShown, 11);
    EXPECT_EQ(seen["20以内平方计算"].smallestShown, 11);
    EXPECT_EQ(seen["10以内平方计算"].largestShown, 10);
    EXPECT_EQ(seen["10以内立方计算"].largestShown, 10);
    // Within 20 and within 100.
    EXPECT_LE(seen["少多少（简单）"].largestShown, 20);
    EXPECT_LE(seen["多多少（较难）"].largestShown, 99);
    EXPECT_LE(seen["少多少（较难）"].largestShown, 99);
    EXPECT_LE(seen["多多少（简单）"].largestPicture, 24);
}

TEST(Tab4Rows, SquaresAndCubesTakeEachNumberOnce) {
    for (const char* name : {"10以内平方计算", "20以内平方计算", "10以内立方计算"}) {
        SCOPED_TRACE(name);
        std::set<std::string> firstRows;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            MtRandom random(seed);
            const Tab4Set set = findTab4Topic(name)->draw(random);
            std::set<long long> bases;
            for (const Tab4Exercise& row : set.rows) bases.insert(numbersIn(row.question).front());
            EXPECT_EQ(bases.size(), static_cast<std::size_t>(kRows));
            firstRows.insert(set.rows.front().question);
        }
        EXPECT_EQ(firstRows.size(), 10u) << "every number comes first in some set";
    }
}

namespace {

struct Draw {
    long long want, lo, hi;
};

struct PinnedRow {
    const char* topic;
    std::vector<Draw> draws;  // the draws of the first row (or of the whole set)
    std::size_t row;          // which row of the set to compare
    std::string question, after, key;
};

}  // namespace

TEST(Tab4Rows, PinnedRows) {
    const std::vector<Draw> inOrder{{0, 0, 9}, {1, 1, 9}, {2, 2, 9}, {3, 3, 9}, {4, 4, 9},
                                    {5, 5, 9}, {6, 6, 9}, {7, 7, 9}, {8, 8, 9}};
    std::vector<Draw> lastFirst = inOrder;
    lastFirst[0] = {9, 0, 9};  // 10 changes places with 1
    const std::vector<PinnedRow> cases{
        // d, q, remainder
        {"求余数（简单）", {{5, 2, 9}, {4, 1, 9}, {3, 1, 4}}, 0, " 23 ÷ 5 = 4 ……（", "）", "3"},
        {"求余数（中等）",
         {{6, 2, 9}, {97, 10, 99}, {5, 1, 5}},
         0,
         " 587 ÷ 6 的余数是（",
         "）",
         "5"},
        {"求余数（较难）",
         {{23, 11, 49}, {25, 10, 30}, {12, 1, 22}},
         0,
         " 587 ÷ 23 的余数是（",
         "）",
         "12"},
        // larger, smaller
        {"多多少（较难）", {{85, 11, 99}, {37, 10, 84}}, 0, " 85 比 37 多（", "）", "48"},
        {"少多少（简单）", {{15, 2, 20}, {8, 1, 14}}, 0, " 8 比 15 少（", "）", "7"},
        {"少多少（较难）", {{62, 11, 99}, {10, 10, 61}}, 0, " 10 比 62 少（", "）", "52"},
        // four draws from 1 to 47 lifted by their ranks, then the place
        {"数字排序（简单）",
         {{44, 1, 47}, {12, 1, 47}, {33, 1, 47}, {9, 1, 47}, {3, 1, 4}},
         0,
         " 47、 13、 35、 9 从小到大排列，第 3 个数是（",
         "）",
         "35"},
        // equal draws come out different, in the order drawn
        {"数字排序（简单）",
         {{20, 1, 47}, {20, 1, 47}, {5, 1, 47}, {20, 1, 47}, {4, 1, 4}},
         0,
         " 21、 22、 5、 23 从小到大排列，第 4 个数是（",
         "）",
         "23"},
        // five draws, the way (1: from the largest), the place
        {"数字排序（中等）",
         {{60, 10, 95},
          {12, 10, 95},
          {35, 10, 95},
          {88, 10, 95},
          {40, 10, 95},
          {1, 0, 1},
          {2, 1, 5}},
         0,
         " 63、 12、 36、 92、 42 从大到小排列，第 2 个数是（",
         "）",
         "63"},
        {"数字排序（困难）",
         {{345, 100, 994},
          {346, 100, 994},
          {120, 100, 994},
          {994, 100, 994},
          {100, 100, 994},
          {543, 100, 994},
          {0, 0, 1},
          {6, 1, 6}},
         0,
         " 347、 349、 121、 999、 100、 547 从小到大排列，第 6 个数是（",
         "）",
         "999"},
        // the shuffle of 1 to 9 puts its seventh number first; the tenth row is drawn (0.5: 5)
        {"求补数（简单）", {{6, 0, 8}}, 0, " 7 +（", "）= 10", "3"},
        {"求补数（简单）", {{6, 0, 8}}, 9, " 5 +（", "）= 10", "5"},
        {"求补数（中等）", {{37, 11, 99}}, 0, " 37 +（", "）= 100", "63"},
        {"求补数（较难）", {{999, 101, 999}}, 0, " 999 +（", "）= 1000", "1"},
        // n, the first n - 1 numbers, then the index among the values that fit: 3, 6, ..., 18
        {"求平均数（简单）",
         {{3, 2, 3}, {12, 1, 20}, {15, 1, 20}, {5, 0, 5}},
         0,
         " 12、 15、 18 的平均数是（",
         "）",
         "15"},
        // 2 numbers: the second is odd when the first is; 7 and 19 make 13
        {"求平均数（简单）",
         {{2, 2, 3}, {7, 1, 20}, {9, 0, 9}},
         0,
         " 7、 19 的平均数是（",
         "）",
         "13"},
        // 4 numbers 10-99 with sum 99 + 10 + 50 = 159; the last fits when 159 + x is a multiple
        // of 4: 13, 17, ... ; index 0 gives 13 and the average 43
        {"求平均数（中等）",
         {{4, 3, 4}, {99, 10, 99}, {10, 10, 99}, {50, 10, 99}, {0, 0, 21}},
         0,
         " 99、 10、 50、 13 的平均数是（",
         "）",
         "43"},
        {"求平均数（较难）",
         {{5, 4, 5},
          {500, 100, 500},
          {500, 100, 500},
          {500, 100, 500},
          {500, 100, 500},
          {80, 0, 80}},
         0,
         " 500、 500、 500、 500、 500 的平均数是（",
         "）",
         "500"},
        // the shuffle: each place keeps its number, or the first swaps with the last
        {"10以内平方计算", inOrder, 9, " 10² =（", "）", "100"},
        {"10以内平方计算", lastFirst, 0, " 10² =（", "）", "100"},
        {"20以内平方计算", inOrder, 0, " 11² =（", "）", "121"},
        {"20以内平方计算", inOrder, 9, " 20² =（", "）", "400"},
        {"10以内立方计算", inOrder, 9, " 10³ =（", "）", "1000"},
        {"10以内立方计算", lastFirst, 9, " 1³ =（", "）", "1"},
    };
    for (const PinnedRow& c : cases) {
        SCOPED_TRACE(c.question);
        ScriptedRandom random;
        for (const Draw& d : c.draws) random.pushInt(d.want, d.lo, d.hi);
        // The other rows of a ten-row set draw what the source gives them.
        for (int i = 0; i < 5000; ++i) random.push(0.5);
        const Tab4Set set = findTab4Topic(c.topic)->draw(random);
        ASSERT_GT(set.rows.size(), c.row);
        const Tab4Exercise& row = set.rows[c.row];
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.after, c.after);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(workedOut(row), c.key);
    }
}

TEST(Tab4Rows, PinnedPicture) {
    ScriptedRandom random;
    random.pushInt(15, 3, 20);  // puppies
    random.pushInt(4, 1, 14);   // birds
    const Tab4Set set = findTab4Topic("多多少（简单）")->draw(random);
    EXPECT_EQ(set.puppies, 15);
    EXPECT_EQ(set.birds, 4);
    EXPECT_EQ(set.rows.front().key, "11");
    EXPECT_EQ(random.left(), 0u) << "one exercise, two draws";
}

namespace {

class Tab4Window : public StartedWindow {
protected:
    Tab4Window() : StartedWindow(tab4Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        rig.selectTab(4);
    }
    // Enough values for any set, from a seeded source.
    void feed(std::uint64_t seed) {
        MtRandom source(seed);
        for (int i = 0; i < 2000; ++i) rig.random.push(source.next());
    }
    int visiblePages() const {
        int n = 0;
        for (const Frame& page : rig.form.Frame1) n += page.visible() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(Tab4Window, EveryPageFiveTopicFillsTheRowsAndIsMarkedWithEitherKey) {
    Form1& f = rig.form;
    for (const Tab4Topic& topic : tab4Topics()) {
        if (topic.page != 5) continue;
        SCOPED_TRACE(std::string(topic.name));
        feed(topic.name.size());
        for (TextBox& t : f.Text7) t.setText("9");
        ASSERT_TRUE(rig.clickTopic(std::string(topic.name)));
        EXPECT_TRUE(f.Frame1[5].visible());
        EXPECT_EQ(visiblePages(), 1);
        EXPECT_EQ(f.Frame1[5].caption(), topic.name);
        EXPECT_FALSE(f.Picture14.visible());
        EXPECT_EQ(f.focused(), &f.Text7[0]);
        for (int i = 0; i < kRows; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            EXPECT_EQ(f.Text7[i].text(), "") << "a new set starts with empty boxes";
            EXPECT_EQ(f.answerKey3[slot], f.answerKey[slot]);
            EXPECT_EQ(workedOut({f.Label15[i].caption(), f.Label16[i].caption(), ""}),
                      f.answerKey[slot])
                << "the key follows from the row as the page shows it";
            // Box after the question, the rest right after the box, the mark after that.
            EXPECT_EQ(f.Text7[i].left(), f.Label15[i].left() + f.Label15[i].width() + 100);
            EXPECT_EQ(f.Label16[i].left(), f.Text7[i].left() + f.Text7[i].width());
            EXPECT_EQ(f.Label17[i].left(), f.Label16[i].left() + f.Label16[i].width() + 300);
            EXPECT_GE(f.Text7[i].width(), 600) << "room for a four-digit key";
        }
        // Row 0 right by answerKey3 alone (the marker takes either), row 1 wrong, the rest right.
        f.answerKey[0] = "x";
        f.Text7[0].setText(f.answerKey3[0]);
        f.Text7[1].setText("0" + f.answerKey[1]);
        for (int i = 2; i < kRows; ++i)
            f.Text7[i].setText(f.answerKey[static_cast<std::size_t>(i)]);
        f.timerTick();
        f.click(f.Command12);
        EXPECT_EQ(f.Label17[0].caption(), "√");
        EXPECT_EQ(f.Label17[1].caption(), "× 正确答案是：" + f.answerKey[1]);
        EXPECT_EQ(f.Label17[9].caption(), "√");
        EXPECT_EQ(f.Label18.caption(), "用时 1秒答对了 9道题");
        EXPECT_FALSE(f.Command12.enabled());
        EXPECT_FALSE(f.Text7[0].enabled());
        // The next set reopens the page.
        feed(7);
        f.click(f.Command11);
        EXPECT_TRUE(f.Command12.enabled());
        EXPECT_TRUE(f.Text7[0].enabled());
        EXPECT_EQ(f.Label18.caption(), "");
        EXPECT_EQ(f.Picture8.visible(), !topic.wide);
        while (rig.random.left() > 0) rig.random.next();
    }
}

TEST_F(Tab4Window, TheHardOrderingKeepsThePictureHidden) {
    Form1& f = rig.form;
    // A pattern set, reopened by "出题", shows the picture.
    feed(1);
    ASSERT_TRUE(rig.clickTopic("规律运算（简单）"));
    feed(2);
    f.click(f.Command11);
    ASSERT_TRUE(f.Picture8.visible());
    // The first set of the long rows: the drill reset still saw the old caption, so the
    // generator hides the picture itself.
    feed(3);
    ASSERT_TRUE(rig.clickTopic("数字排序（困难）"));
    EXPECT_EQ(f.Frame1[5].caption(), "数字排序（困难）");
    EXPECT_FALSE(f.Picture8.visible());
    feed(4);
    f.click(f.Command11);
    EXPECT_FALSE(f.Picture8.visible()) << "the generate button keeps it hidden";
    feed(5);
    ASSERT_TRUE(rig.clickTopic("数字排序（困难）"));
    EXPECT_FALSE(f.Picture8.visible());
    // Another topic of the page brings it back with "出题".
    feed(6);
    ASSERT_TRUE(rig.clickTopic("数字排序（中等）"));
    feed(7);
    f.click(f.Command11);
    EXPECT_TRUE(f.Picture8.visible());
}

TEST_F(Tab4Window, PageSixShowsThePuppiesAndBirdsItAsksAbout) {
    Form1& f = rig.form;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        feed(seed);
        f.Text8.setText("5");
        f.Label21.setCaption("√ 您真棒，答对了。用时 3秒");
        ASSERT_TRUE(rig.clickTopic("多多少（简单）"));
        EXPECT_TRUE(f.Frame1[6].visible());
        EXPECT_EQ(visiblePages(), 1);
        EXPECT_EQ(f.Frame1[6].caption(), "多多少（简单）");
        EXPECT_EQ(f.Picture9.picture(), "puppy.svg");
        EXPECT_EQ(f.Picture10.picture(), "bird.svg");
        const int puppies = f.Picture9.repeat();
        const int birds = f.Picture10.repeat();
        EXPECT_GT(puppies, birds);
        EXPECT_GE(birds, 1);
        EXPECT_EQ(f.answerKey[0], std::to_string(puppies - birds));
        EXPECT_EQ(f.Text8.text(), "");
        EXPECT_EQ(f.Label21.caption(), "") << "the old verdict went with the old picture";
        EXPECT_EQ(f.focused(), &f.Text8) << "the first box of the page shown";
        while (rig.random.left() > 0) rig.random.next();
    }
    // Marked, then "出题": a new picture with the box open and in focus again.
    f.Text8.setText(f.answerKey[0]);
    f.timerTick();
    f.click(f.Command14);
    EXPECT_EQ(f.Label21.caption(), "√ 您真棒，答对了。用时 1秒");
    EXPECT_FALSE(f.Text8.enabled());
    feed(99);
    f.click(f.Command13);
    EXPECT_TRUE(f.Text8.enabled());
    EXPECT_EQ(f.Label21.caption(), "");
    EXPECT_EQ(f.focused(), &f.Text8);
    EXPECT_EQ(f.answerKey[0], std::to_string(f.Picture9.repeat() - f.Picture10.repeat()));
    f.Text8.setText("0");
    f.click(f.Command14);
    EXPECT_EQ(f.Label21.caption(), "× 答错了，真可惜。用时 0秒");
}

TEST_F(Tab4Window, PageEightRowsInTwoColumnsMarkedByTheirMarker) {
    Form1& f = rig.form;
    for (const char* name : {"多多少（较难）", "少多少（简单）", "少多少（较难）"}) {
        SCOPED_TRACE(name);
        feed(std::string(name).size());
        for (TextBox& t : f.Text11) t.setText("7");
        ASSERT_TRUE(rig.clickTopic(name));
        EXPECT_TRUE(f.Frame1[8].visible());
        EXPECT_EQ(visiblePages(), 1);
        EXPECT_EQ(f.Frame1[8].caption(), name);
        EXPECT_EQ(f.focused(), &f.Text11[0]);
        for (int i = 0; i < kRows; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            EXPECT_EQ(f.Text11[i].text(), "");
            EXPECT_EQ(workedOut({f.Label27[i].caption(), f.Label28[i].caption(), ""}),
                      f.answerKey[slot]);
            EXPECT_EQ(f.Label27[i].left(), i < 5 ? 405 : 5715) << "two columns";
            EXPECT_EQ(f.Text11[i].left(), f.Label27[i].left() + f.Label27[i].width());
            EXPECT_EQ(f.Label28[i].left(), f.Text11[i].left() + f.Text11[i].width());
            EXPECT_EQ(f.Label29[i].left(), f.Label28[i].left() + f.Label28[i].width() + 100);
            f.Text11[i].setText(i == 4 ? "" : f.answerKey[slot]);
        }
        f.timerTick();
        f.timerTick();
        f.click(f.Command18);
        EXPECT_EQ(f.Label29[0].caption(), "√");
        EXPECT_EQ(f.Label29[4].caption(), "× 正确答案是：" + f.answerKey[4]);
        EXPECT_EQ(f.Label30.caption(), "用时 2秒，答对 9道题。");
        EXPECT_FALSE(f.Text11[0].enabled());
        EXPECT_FALSE(f.Timer1.running());
        // "出题" draws again: the boxes open and empty, the marks gone.
        const std::vector<ExerciseRow> before = f.sets[8].rows;
        feed(1234);
        f.click(f.Command17);
        EXPECT_TRUE(f.Frame1[8].visible());
        EXPECT_TRUE(f.Text11[4].enabled());
        EXPECT_EQ(f.Text11[0].text(), "");
        EXPECT_EQ(f.Label29[4].caption(), "");
        EXPECT_EQ(f.Label30.caption(), "");
        EXPECT_NE(f.sets[8].rows, before);
        while (rig.random.left() > 0) rig.random.next();
    }
}

TEST_F(Tab4Window, FamilyNodesDrawNothing) {
    Form1& f = rig.form;
    feed(1);
    ASSERT_TRUE(rig.clickTopic("求余数（简单）"));
    const std::string first = f.Label15[0].caption();
    const std::size_t used = rig.random.used();
    // "求余数", "数字排序", "求补数", "求平均数" occur in the tab's list; the others in none.
    for (const char* family :
         {"求余数", "数字排序", "求补数", "求平均数", "比较多少", "求平方和立方"}) {
        SCOPED_TRACE(family);
        ASSERT_TRUE(rig.clickTopic(family));
        EXPECT_EQ(rig.random.used(), used);
        EXPECT_EQ(f.Frame1[5].caption(), "求余数（简单）");
        EXPECT_EQ(f.Label15[0].caption(), first);
        EXPECT_FALSE(f.Picture14.visible());
    }
}
