// The other topics of tab 5: fractions on page 7, proportions and fractions as decimals on
// page 2. Every set is drawn through dispatch, read back from the labels as the window shows
// them, and its keys are worked out here with the test's own arithmetic.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "drills/fractions/fraction_pairs.h"
#include "drills/fractions/ratios.h"
#include "drills/new_rows.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// ---- the test's own arithmetic ----

long long euclid(long long x, long long y) {
    while (y != 0) {
        const long long r = x % y;
        x = y;
        y = r;
    }
    return x;
}

struct Frac {
    long long n, d;
};

Frac reduced(long long n, long long d) {
    const long long g = euclid(n, d);
    return {n / g, d / g};
}

// a/b op c/d over the least common denominator (sums), or straight (products, quotients).
Frac apply(const std::string& op, Frac x, Frac y) {
    if (op == "+" || op == "-") {
        const long long common = x.d / euclid(x.d, y.d) * y.d;
        const long long left = x.n * (common / x.d);
        const long long right = y.n * (common / y.d);
        return reduced(op == "+" ? left + right : left - right, common);
    }
    if (op == "×") return reduced(x.n * y.n, x.d * y.d);
    return reduced(x.n * y.d, x.d * y.n);  // ÷: times the reciprocal
}

// n/d to two places as written by hand: long division to the third place, which rounds the
// second half up.
std::string byLongDivision(long long n, long long d) {
    std::string out = std::to_string(n / d) + ".";
    long long rest = n % d;
    int digits[3];
    for (int& digit : digits) {
        rest *= 10;
        digit = static_cast<int>(rest / d);
        rest %= d;
    }
    int whole = static_cast<int>(n / d);
    int hundredths = digits[0] * 10 + digits[1] + (digits[2] >= 5 ? 1 : 0);
    if (hundredths == 100) {
        ++whole;
        hundredths = 0;
    }
    return std::to_string(whole) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
}

// ---- reading page 7 as shown ----

struct ShownFractions {
    std::string op;
    Frac first, second;
    double numeratorCentre[2], denominatorCentre[2];  // in characters from the line's start
};

const std::map<std::string, std::string> kBars{
    {"—— + —— = ———", "+"}, {"—— - —— = ———", "-"}, {"—— × —— = ———", "×"}, {"—— ÷ —— = ———", "÷"}};

// Two numbers on a line, with where their middles stand (the rig's metrics give every character
// the same width, so a position in characters is a position on the screen).
bool twoNumbers(const std::string& line, long long (&values)[2], double (&centres)[2]) {
    static const std::regex pattern("^( *)([0-9]+)( +)([0-9]+)$");
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) return false;
    for (int k = 0; k < 2; ++k) {
        const auto group = static_cast<std::size_t>(2 + 2 * k);
        values[k] = std::stoll(m[group]);
        centres[k] = static_cast<double>(m.position(group)) + m.length(group) / 2.0;
    }
    return true;
}

// Row i of page 7 as its value holds it; the lines it lays out must be those the page shows and
// must show the row's own numbers and sign.
ShownFractions readPage7Row(const Form1& f, int i) {
    ShownFractions shown{};
    const ExerciseRow* row = f.sets[7].row(i);
    EXPECT_NE(row, nullptr);
    if (row == nullptr || !row->fractions) {
        ADD_FAILURE() << "row " << i << " has no fractions";
        return shown;
    }
    const StackedFractions& fr = *row->fractions;
    EXPECT_EQ(f.Label24[i].caption(), fr.barsLine);
    EXPECT_EQ(f.Label22[i].caption(), fr.numeratorsLine);
    EXPECT_EQ(f.Label23[i].caption(), fr.denominatorsLine);
    const auto bars = kBars.find(fr.barsLine);
    EXPECT_NE(bars, kBars.end()) << fr.barsLine;
    if (bars != kBars.end()) {
        EXPECT_EQ(bars->second, fr.sign);
    }
    shown.op = fr.sign;
    long long top[2] = {0, 0}, bottom[2] = {0, 0};
    EXPECT_TRUE(twoNumbers(fr.numeratorsLine, top, shown.numeratorCentre))
        << "[" << fr.numeratorsLine << "]";
    EXPECT_TRUE(twoNumbers(fr.denominatorsLine, bottom, shown.denominatorCentre))
        << "[" << fr.denominatorsLine << "]";
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(top[k], fr.numerators[static_cast<std::size_t>(k)]);
        EXPECT_EQ(bottom[k], fr.denominators[static_cast<std::size_t>(k)]);
    }
    shown.first = {fr.numerators[0], fr.denominators[0]};
    shown.second = {fr.numerators[1], fr.denominators[1]};
    return shown;
}

std::string describe(const ShownFractions& s) {
    return std::to_string(s.first.n) + "/" + std::to_string(s.first.d) + " " + s.op + " " +
           std::to_string(s.second.n) + "/" + std::to_string(s.second.d);
}

// Every character of the key passes the keyboard filter unchanged.
void expectTypable(const Form1& f, const std::string& key) {
    const std::u32string typed(key.begin(), key.end());
    EXPECT_EQ(f.typeInto({}, typed), key) << key;
}

// The rig's source replays values of a real generator, topped up as a sweep goes on.
struct Feed {
    explicit Feed(std::uint64_t seed) : engine(seed) {}
    void topUp(ScriptedRandom& random) {
        while (random.left() < 4000) random.push(uniform(engine));
    }
    std::mt19937_64 engine;
    std::uniform_real_distribution<double> uniform{0.0, 1.0};
};

class Tab5Topics : public StartedWindow {
protected:
    Tab5Topics() : StartedWindow(tab5Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        rig.selectTab(5);
    }
    // Pushes the values that make the draws give these whole numbers: {value, lo, hi} each.
    void script(std::initializer_list<std::array<long long, 3>> draws) {
        for (const auto& d : draws) rig.random.pushInt(d[0], d[1], d[2]);
    }
    // A set asks each question once: after a pinned first row, the other rows come from a
    // seeded source; `drain` drops what they left.
    void thenSeeded(std::uint64_t seed = 1) {
        // Enough for nine rows whose draws may each be redrawn up to their bound.
        Feed feed(seed);
        for (int k = 0; k < 50000; ++k) rig.random.push(feed.uniform(feed.engine));
    }
    void drain() {
        while (rig.random.left() > 0) rig.random.next();
    }
};

// A drawn row as the page shows it: "a/d1 op b/d2".
std::string describe(const FractionPairTopic& topic, const FractionPairRow& r) {
    const char* const ops[] = {"+", "-", "×", "÷"};
    const std::string op = ops[static_cast<int>(topic.op)];
    return std::to_string(r.a) + "/" + std::to_string(r.d1) + " " + op + " " + std::to_string(r.b) +
           "/" + std::to_string(r.d2);
}

}  // namespace

// ---- page 7 ----

TEST(Tab5Fractions, KeysOfWorkedRowsAreInLowestTerms) {
    struct Case {
        FractionOp op;
        long long a, d1, b, d2;
        const char* numerator;
        const char* denominator;
    };
    const Case cases[] = {
        {FractionOp::Add, 1, 3, 1, 3, "2", "3"},
        {FractionOp::Add, 5, 6, 1, 6, "1", "1"},  // a whole number is n over 1
        {FractionOp::Add, 3, 4, 5, 6, "19", "12"},
        {FractionOp::Add, 1, 4, 3, 8, "5", "8"},
        {FractionOp::Subtract, 7, 8, 1, 4, "5", "8"},
        {FractionOp::Subtract, 5, 6, 3, 4, "1", "12"},
        {FractionOp::Subtract, 7, 10, 1, 10, "3", "5"},
        {FractionOp::Multiply, 1, 12, 1, 7, "1", "84"},
        {FractionOp::Multiply, 4, 9, 3, 8, "1", "6"},
        {FractionOp::Multiply, 2, 3, 3, 4, "1", "2"},
        {FractionOp::Divide, 1, 3, 1, 9, "3", "1"},
        {FractionOp::Divide, 1, 12, 1, 8, "2", "3"},
        {FractionOp::Divide, 2, 3, 1, 6, "4", "1"},
        {FractionOp::Divide, 5, 12, 7, 9, "15", "28"},
        {FractionOp::Divide, 19, 20, 1, 20, "19", "1"},
    };
    for (const Case& c : cases) {
        const FractionPairRow row = fractionPairRow(c.op, c.a, c.d1, c.b, c.d2);
        EXPECT_EQ(row.numeratorKey, c.numerator) << c.a << "/" << c.d1 << " " << c.b << "/" << c.d2;
        EXPECT_EQ(row.denominatorKey, c.denominator)
            << c.a << "/" << c.d1 << " " << c.b << "/" << c.d2;
    }
}

// What each level shows: its bars, how its denominators relate, their ranges, and numerators of 1
// where the name says so.
enum class Relation { Any, Same, Different, Multiple, Unrelated, Divides };
struct Level {
    const char* topic;
    const char* op;
    bool unit;
    Relation relation;
    long long lo1, hi1, lo2, hi2;
};
const Level kLevels[] = {
    {"分子为任意加法（简单）", "+", false, Relation::Same, 3, 12, 3, 12},
    {"分子为任意加法（中等）", "+", false, Relation::Multiple, 2, 12, 2, 12},
    {"分子为任意加法（较难）", "+", false, Relation::Unrelated, 3, 16, 3, 16},
    {"分子为任意减法（简单）", "-", false, Relation::Same, 3, 12, 3, 12},
    {"分子为任意减法（中等）", "-", false, Relation::Multiple, 2, 12, 2, 12},
    {"分子为任意减法（较难）", "-", false, Relation::Unrelated, 3, 16, 3, 16},
    {"分子为1乘法（简单）", "×", true, Relation::Any, 2, 6, 2, 6},
    {"分子为1乘法（中等）", "×", true, Relation::Any, 2, 9, 2, 9},
    {"分子为1乘法（较难）", "×", true, Relation::Any, 10, 25, 2, 9},
    {"分子为1除法（简单）", "÷", true, Relation::Divides, 2, 6, 4, 18},
    {"分子为1除法（中等）", "÷", true, Relation::Different, 2, 12, 2, 12},
    {"分子为1除法（较难）", "÷", true, Relation::Different, 10, 30, 10, 30},
    {"分子为任意乘法（简单）", "×", false, Relation::Any, 2, 6, 2, 6},
    {"分子为任意乘法（中等）", "×", false, Relation::Any, 3, 10, 3, 10},
    {"分子为任意乘法（较难）", "×", false, Relation::Any, 6, 20, 6, 20},
    {"分子为任意除法（简单）", "÷", false, Relation::Any, 2, 6, 2, 6},
    {"分子为任意除法（中等）", "÷", false, Relation::Any, 3, 10, 3, 10},
    {"分子为任意除法（较难）", "÷", false, Relation::Any, 6, 20, 6, 20},
};

bool relates(Relation r, long long d1, long long d2) {
    switch (r) {
        case Relation::Any: return true;
        case Relation::Same: return d1 == d2;
        case Relation::Different: return d1 != d2;
        case Relation::Multiple: return d1 != d2 && (d1 % d2 == 0 || d2 % d1 == 0);
        case Relation::Unrelated: return d1 % d2 != 0 && d2 % d1 != 0;
        case Relation::Divides: return d1 < d2 && d2 % d1 == 0;
    }
    return false;
}

TEST_F(Tab5Topics, SweepEveryFractionRowAsShownHasTheKeyOfItsFractions) {
    ASSERT_EQ(std::size(kLevels), fractionPairTopics().size());
    Form1& f = rig.form;
    static const std::regex plainNumber("^[1-9][0-9]*$");
    std::map<std::string, long long> largestDenominator;
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.topic);
        Feed feed(std::hash<std::string>{}(level.topic));
        std::set<std::string> seen;
        for (int set = 0; set < 300; ++set) {
            feed.topUp(rig.random);
            ASSERT_TRUE(rig.clickTopic(level.topic));
            ASSERT_TRUE(f.Frame1[7].visible());
            ASSERT_EQ(f.Frame1[7].caption(), level.topic);
            for (int i = 0; i < kRows; ++i) {
                const auto slot = static_cast<std::size_t>(i);
                const ShownFractions s = readPage7Row(f, i);
                SCOPED_TRACE(describe(s));
                ASSERT_EQ(s.op, level.op);
                for (const Frac& x : {s.first, s.second}) {
                    // Proper, in lowest terms, numerator 1 where the name says so.
                    EXPECT_TRUE(x.n >= 1 && x.n < x.d);
                    EXPECT_EQ(euclid(x.n, x.d), 1);
                    if (level.unit) {
                        EXPECT_EQ(x.n, 1);
                    }
                }
                // A difference shows its larger fraction first; its two ranges are one, so they
                // hold either way.
                EXPECT_TRUE(s.first.d >= level.lo1 && s.first.d <= level.hi1);
                EXPECT_TRUE(s.second.d >= level.lo2 && s.second.d <= level.hi2);
                EXPECT_TRUE(relates(level.relation, s.first.d, s.second.d));

                const Frac result = apply(s.op, s.first, s.second);
                EXPECT_GT(result.n, 0);
                if (level.relation == Relation::Same && level.op == std::string("+")) {
                    EXPECT_LE(result.n, result.d) << "a first sum is at most one whole";
                }
                ASSERT_TRUE(std::regex_match(f.answerKey[slot], plainNumber)) << f.answerKey[slot];
                ASSERT_TRUE(std::regex_match(f.answerKey2[slot], plainNumber))
                    << f.answerKey2[slot];
                EXPECT_EQ(f.answerKey[slot], std::to_string(result.n));
                EXPECT_EQ(f.answerKey2[slot], std::to_string(result.d));
                expectTypable(f, f.answerKey[slot]);
                expectTypable(f, f.answerKey2[slot]);

                // Each numerator stands over its denominator, to within one space.
                for (int k = 0; k < 2; ++k)
                    EXPECT_LE(std::abs(s.numeratorCentre[k] - s.denominatorCentre[k]), 1.0)
                        << "[" << f.Label22[i].caption() << "] over [" << f.Label23[i].caption()
                        << "]";
                largestDenominator[level.topic] =
                    std::max({largestDenominator[level.topic], s.first.d, s.second.d});
                seen.insert(describe(s));
            }
        }
        EXPECT_GE(seen.size(), 20u) << "the sets vary";
    }
    // The hardest level of each family reaches denominators the easiest never shows.
    for (std::size_t k = 0; k + 2 < std::size(kLevels); k += 3)
        EXPECT_GT(largestDenominator[kLevels[k + 2].topic], largestDenominator[kLevels[k].topic])
            << kLevels[k].topic;
}

TEST_F(Tab5Topics, PinnedFractionRows) {
    struct Case {
        const char* topic;
        std::vector<std::array<long long, 3>> draws;  // {value, lo, hi}, rejected ones too
        const char* shown;                            // the row as read from the three lines
        const char* key;                              // numerator/denominator
    };
    const Case cases[] = {
        // Like denominators drawn once; 5/6 + 5/6 is more than one and 2/6 is not in lowest
        // terms, so both numerators are drawn again. A whole number is 1 over 1.
        {"分子为任意加法（简单）",
         {{6, 3, 12}, {5, 1, 5}, {5, 1, 5}, {2, 1, 5}, {1, 1, 5}, {1, 1, 5}, {5, 1, 5}},
         "1/6 + 5/6",
         "1/1"},
        // 5 and 7: neither a multiple of the other, drawn again.
        {"分子为任意加法（中等）",
         {{5, 2, 12}, {7, 2, 12}, {4, 2, 12}, {12, 2, 12}, {3, 1, 3}, {5, 1, 11}},
         "3/4 + 5/12",
         "7/6"},
        // The smaller fraction was drawn first: it is shown second.
        {"分子为任意减法（中等）",
         {{4, 2, 12}, {8, 2, 12}, {1, 1, 3}, {7, 1, 7}},
         "7/8 - 1/4",
         "5/8"},
        // 12 is a multiple of 6: drawn again.
        {"分子为任意减法（较难）",
         {{6, 3, 16}, {12, 3, 16}, {6, 3, 16}, {4, 3, 16}, {5, 1, 5}, {3, 1, 3}},
         "5/6 - 3/4",
         "1/12"},
        // 3/7 - 3/7 is not positive: drawn again.
        {"分子为任意减法（简单）",
         {{7, 3, 12}, {3, 1, 6}, {3, 1, 6}, {2, 1, 6}, {6, 1, 6}},
         "6/7 - 2/7",
         "4/7"},
        {"分子为1乘法（较难）", {{12, 10, 25}, {7, 2, 9}}, "1/12 × 1/7", "1/84"},
        // 4 does not divide 6; 3 divides 9.
        {"分子为1除法（简单）", {{4, 2, 6}, {6, 4, 18}, {3, 2, 6}, {9, 4, 18}}, "1/3 ÷ 1/9", "3/1"},
        {"分子为1除法（中等）",
         {{8, 2, 12}, {8, 2, 12}, {12, 2, 12}, {8, 2, 12}},
         "1/12 ÷ 1/8",
         "2/3"},
        {"分子为任意乘法（中等）",
         {{9, 3, 10}, {8, 3, 10}, {4, 1, 8}, {3, 1, 7}},
         "4/9 × 3/8",
         "1/6"},
        {"分子为任意除法（简单）",
         {{3, 2, 6}, {6, 2, 6}, {2, 1, 2}, {1, 1, 5}},
         "2/3 ÷ 1/6",
         "4/1"},
        {"分子为任意除法（较难）",
         {{12, 6, 20}, {9, 6, 20}, {5, 1, 11}, {7, 1, 8}},
         "5/12 ÷ 7/9",
         "15/28"},
    };
    Form1& f = rig.form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        const FractionPairTopic& topic = *findFractionPairTopic(c.topic);
        {
            ScriptedRandom random;
            for (const auto& d : c.draws) random.pushInt(d[0], d[1], d[2]);
            const FractionPairRow row = drawFractionPairRow(topic, random);
            EXPECT_EQ(random.left(), 0u) << "every draw, the rejected ones too";
            EXPECT_EQ(describe(topic, row), c.shown);
            EXPECT_EQ(row.numeratorKey + "/" + row.denominatorKey, c.key);
        }
        // On the page: the first row as pinned (the topics in two dispatch lists draw two sets,
        // and show the second).
        const std::string name = c.topic;
        const bool twice = name == "分子为任意加法（简单）" || name == "分子为任意加法（中等）";
        if (!twice)
            for (const auto& d : c.draws) rig.random.pushInt(d[0], d[1], d[2]);
        thenSeeded();
        for (int i = 0; i < kRows; ++i) {
            f.Text9[i].setText("9");
            f.Text10[i].setText("9");
        }
        ASSERT_TRUE(rig.clickTopic(c.topic));
        drain();
        EXPECT_EQ(f.Frame1[7].caption(), c.topic);
        EXPECT_EQ(f.focused(), &f.Text9[0]);
        if (!twice) {
            EXPECT_EQ(describe(readPage7Row(f, 0)), c.shown);
            EXPECT_EQ(f.answerKey[0] + "/" + f.answerKey2[0], c.key);
        }
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(f.Text9[i].text(), "");
            EXPECT_EQ(f.Text10[i].text(), "");
        }
    }
}

// A draw that never fits ends all the same, with a row that fits.
TEST_F(Tab5Topics, RedrawsAreBounded) {
    Form1& f = rig.form;
    // Denominators: 5 never divides 7. Then the first pair in counting order, 2 and 4.
    for (int t = 0; t < 1000; ++t) script({{5, 2, 6}, {7, 4, 18}});
    thenSeeded();
    ASSERT_TRUE(rig.clickTopic("分子为1除法（简单）"));
    drain();
    const ShownFractions s = readPage7Row(f, 0);
    EXPECT_EQ(describe(s), "1/2 ÷ 1/4");
    EXPECT_EQ(f.answerKey[0], "2");
    EXPECT_EQ(f.answerKey2[0], "1");

    // Numerators: 2/3 + 2/3 is more than one every time; then 1/3 + 1/3. (The topic is in two
    // dispatch lists, so its row is drawn here as the generator draws it.)
    {
        ScriptedRandom random;
        random.pushInt(3, 3, 12);
        for (int t = 0; t < 1000; ++t)
            for (int k = 0; k < 2; ++k) random.pushInt(2, 1, 2);
        const FractionPairTopic& topic = *findFractionPairTopic("分子为任意加法（简单）");
        const FractionPairRow row = drawFractionPairRow(topic, random);
        EXPECT_EQ(random.left(), 0u);
        EXPECT_EQ(describe(topic, row), "1/3 + 1/3");
        EXPECT_EQ(row.numeratorKey, "2");
        EXPECT_EQ(row.denominatorKey, "3");
    }

    // A proportion whose two ratio terms always come out equal: 1 : 2 = 2 : x after the bound.
    for (int t = 0; t < 1000; ++t) script({{4, 1, 9}, {4, 1, 9}, {1, 1, 1}, {2, 2, 9}});
    thenSeeded();
    ASSERT_TRUE(rig.clickTopic("解比例（简单）"));
    drain();
    EXPECT_EQ(f.Label5[0].caption(), " 1 : 2 = 2 : x，x = (");
    EXPECT_EQ(f.answerKey[0], "4");

    // A fraction never in lowest terms (2/4): 1/2 after the bound.
    for (int t = 0; t < 1000; ++t) script({{1, 0, 5}, {2, 1, 3}});
    thenSeeded();
    ASSERT_TRUE(rig.clickTopic("分数转小数（简单）"));
    drain();
    EXPECT_EQ(f.Label5[0].caption(), "把 1/2 化成小数，保留两位小数：(");
    EXPECT_EQ(f.answerKey[0], "0.50");
}

// "分子为任意加法（简单）" and "（中等）" are in two dispatch lists, so a click draws twice: the
// page must show the second set whole, with its own keys.
TEST_F(Tab5Topics, TheTopicsListedTwiceShowOneWholeSet) {
    Form1& f = rig.form;
    for (const char* topic : {"分子为任意加法（简单）", "分子为任意加法（中等）"}) {
        SCOPED_TRACE(topic);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // The rig's source and a replay get the same values; the replay draws two sets of
            // ten rows straight from the generator.
            ASSERT_EQ(rig.random.left(), 0u);
            Feed(seed).topUp(rig.random);
            const std::size_t before = rig.random.used();
            ScriptedRandom replay;
            Feed(seed).topUp(replay);
            std::vector<FractionPairRow> rows;
            const FractionPairTopic& pair = *findFractionPairTopic(topic);
            for (int set = 0; set < 2; ++set) {
                // Each set asks each question once, as the page draws it.
                QuestionsAsked asked;
                for (int k = 0; k < kRows; ++k)
                    rows.push_back(asked.drawNew(
                        [&] { return drawFractionPairRow(pair, replay); },
                        [&pair](const FractionPairRow& r) { return describe(pair, r); }));
            }

            ASSERT_TRUE(rig.clickTopic(topic));
            EXPECT_EQ(rig.random.used() - before, replay.used()) << "two sets were drawn";
            for (int i = 0; i < kRows; ++i) {
                const auto slot = static_cast<std::size_t>(i);
                const FractionPairRow& second = rows[static_cast<std::size_t>(kRows + i)];
                const ShownFractions s = readPage7Row(f, i);
                EXPECT_EQ(s.first.n, second.a);
                EXPECT_EQ(s.first.d, second.d1);
                EXPECT_EQ(s.second.n, second.b);
                EXPECT_EQ(s.second.d, second.d2);
                const Frac result = apply(s.op, s.first, s.second);
                EXPECT_EQ(f.answerKey[slot], std::to_string(result.n));
                EXPECT_EQ(f.answerKey2[slot], std::to_string(result.d));
            }
            EXPECT_EQ(f.Frame1[7].caption(), topic);
            EXPECT_TRUE(f.Frame1[7].visible());
            EXPECT_EQ(f.focused(), &f.Text9[0]);
            // Drop what is left, so the next seed starts clean.
            while (rig.random.left() > 0) rig.random.next();
        }
    }
}

TEST(Tab5Fractions, NumbersStandOverTheMiddleOfTheirBars) {
    // Proportional widths, as a real font has them: digits wider than spaces, dashes wider still.
    struct Proportional final : TextMetrics {
        int widthTwips(std::string_view text, const Font&) const override {
            int w = 0;
            for (std::size_t k = 0; k < text.size();) {
                const auto c = static_cast<unsigned char>(text[k]);
                if (c == ' ') {
                    w += 55, k += 1;
                } else if (c >= '0' && c <= '9') {
                    w += 120, k += 1;
                } else if (text.substr(k, 3) == "—") {
                    w += 240, k += 3;
                } else {
                    w += 100, k += (c < 0x80 ? 1 : c < 0xE0 ? 2 : 3);
                }
            }
            return w + 30;  // a label's room on either side
        }
    } metrics;
    const StackLayout layout{metrics, Font{}, Font{"Tahoma", 12, true}, -180, "—— × —— = ———"};
    // The middles of the two bars, from the number lines' left edge: 15 + 240 - 180, and
    // 15 + 480 + 55 + 100 + 55 + 240 - 180.
    const int bar[2] = {75, 765};
    auto centreOf = [&](const std::string& line, int k) {
        static const std::regex pattern("^( *)([0-9]+)( +)([0-9]+)$");
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, pattern)) << line;
        const auto group = static_cast<std::size_t>(2 + 2 * k);
        const std::string prefix = line.substr(0, static_cast<std::size_t>(m.position(group)));
        const std::string token = m[group];
        return metrics.widthTwips(prefix + token, {}) - metrics.widthTwips(token, {}) / 2;
    };
    struct Case {
        long long n0, n1, d0, d1;
    };
    for (const Case& c : {Case{1, 1, 2, 3}, Case{7, 5, 12, 9}, Case{1, 1, 30, 29},
                          Case{19, 1, 20, 7}, Case{3, 11, 4, 12}}) {
        const StackedLines lines = stackFractions(layout, {c.n0, c.n1}, {c.d0, c.d1});
        SCOPED_TRACE("[" + lines.numerators + "] over [" + lines.denominators + "]");
        for (int k = 0; k < 2; ++k) {
            const int top = centreOf(lines.numerators, k);
            const int bottom = centreOf(lines.denominators, k);
            EXPECT_LE(std::abs(top - bottom), 55) << "within one space of each other";
            // On the bar's middle, to within half a space; only a first number of two digits
            // is too wide to start left of its line, and its partner then centres on it.
            const long long wider = std::max(k == 0 ? c.n0 : c.n1, k == 0 ? c.d0 : c.d1);
            if (k == 1 || wider < 10) {
                EXPECT_LE(std::abs(top - bar[k]), 28) << k;
                EXPECT_LE(std::abs(bottom - bar[k]), 28) << k;
            }
        }
    }
}

// ---- page 2 ----

TEST(Tab5Page2, TwoDecimalsRoundHalfUpExactly) {
    struct Case {
        long long n, d;
        const char* text;
    };
    const Case cases[] = {
        {1, 2, "0.50"},     {1, 3, "0.33"},  {2, 3, "0.67"},   {5, 4, "1.25"},
        {1, 8, "0.13"},     {3, 8, "0.38"},  {1, 40, "0.03"},  {1, 200, "0.01"},
        {199, 200, "1.00"}, {7, 7, "1.00"},  {1, 7, "0.14"},   {41, 12, "3.42"},
        {1, 25, "0.04"},    {3, 16, "0.19"}, {79, 20, "3.95"}, {1, 400, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(twoDecimals(c.n, c.d), c.text) << c.n << "/" << c.d;
        EXPECT_EQ(byLongDivision(c.n, c.d), c.text) << "the test's own way";
    }
}

TEST_F(Tab5Topics, SweepEveryProportionAsShownHasItsUnknownAsKey) {
    Form1& f = rig.form;
    static const std::regex pattern(
        "^ (x|[0-9]+) : (x|[0-9]+) = (x|[0-9]+) : (x|[0-9]+)，x = \\($");
    struct Expect {
        const char* topic;
        long long largest;     // no term is larger
        bool unknownLast;      // a : b = c : x, c a whole multiple of a
        bool reachesBeyond81;  // some term is larger than the easier levels allow
    };
    const Expect expects[] = {
        {"解比例（简单）", 81, true, false},
        {"解比例（中等）", 81, false, false},
        {"解比例（较难）", 144, false, true},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.topic);
        Feed feed(std::hash<std::string>{}(e.topic));
        std::set<int> unknownAt;
        long long largestSeen = 0;
        for (int set = 0; set < 300; ++set) {
            feed.topUp(rig.random);
            ASSERT_TRUE(rig.clickTopic(e.topic));
            ASSERT_TRUE(f.Frame1[2].visible());
            EXPECT_EQ(f.Frame1[2].caption(), e.topic);
            EXPECT_EQ(f.Label32.caption(), "1");
            EXPECT_FALSE(f.Label31.visible());
            EXPECT_EQ(f.focused(), &f.Text3[0]);
            for (int i = 0; i < kRows; ++i) {
                const auto slot = static_cast<std::size_t>(i);
                ASSERT_NE(f.sets[2].row(i), nullptr);
                const std::string question = f.sets[2].row(i)->question;
                EXPECT_EQ(f.Label5[i].caption(), question);
                std::smatch m;
                ASSERT_TRUE(std::regex_match(question, m, pattern)) << question;
                EXPECT_EQ(f.Label6[i].caption(), ")");
                EXPECT_EQ(f.Text3[i].left(), f.Label5[i].left() + f.Label5[i].width());
                ASSERT_TRUE(std::regex_match(f.answerKey[slot], std::regex("^[1-9][0-9]*$")))
                    << f.answerKey[slot];
                long long t[4];
                int x = -1;
                for (int k = 0; k < 4; ++k) {
                    const std::string term = m[static_cast<std::size_t>(k + 1)];
                    if (term == "x") {
                        EXPECT_EQ(x, -1) << "one unknown";
                        x = k;
                        t[k] = std::stoll(f.answerKey[slot]);
                    } else {
                        t[k] = std::stoll(term);
                    }
                    EXPECT_GE(t[k], 1);
                    EXPECT_LE(t[k], e.largest) << question;
                    largestSeen = std::max(largestSeen, t[k]);
                }
                ASSERT_NE(x, -1);
                unknownAt.insert(x);
                // The product of the outer terms is that of the inner ones.
                EXPECT_EQ(t[0] * t[3], t[1] * t[2]) << question << " x = " << f.answerKey[slot];
                // Neither ratio has equal terms, and the two ratios are not written alike.
                EXPECT_NE(t[0], t[1]) << question;
                EXPECT_FALSE(t[0] == t[2] && t[1] == t[3]) << question;
                if (e.unknownLast) {
                    EXPECT_EQ(x, 3);
                    EXPECT_EQ(t[2] % t[0], 0) << question;
                }
                expectTypable(f, f.answerKey[slot]);
            }
        }
        if (!e.unknownLast) {
            EXPECT_EQ(unknownAt.size(), 4u) << "x stands in every place";
        }
        if (e.reachesBeyond81) {
            EXPECT_GT(largestSeen, 81);
        }
    }
}

TEST_F(Tab5Topics, SweepEveryFractionToDecimalAsShownHasItsRoundedValue) {
    Form1& f = rig.form;
    static const std::regex pattern("^把 ([0-9]+)/([0-9]+) 化成小数，保留两位小数：\\($");
    static const std::regex twoPlaces("^[0-9]+\\.[0-9][0-9]$");
    enum class Kind { EndsInTwoPlaces, Proper, Improper };
    struct Expect {
        const char* topic;
        Kind kind;
        long long largestDenominator;
    };
    const Expect expects[] = {
        {"分数转小数（简单）", Kind::EndsInTwoPlaces, 25},
        {"分数转小数（中等）", Kind::Proper, 12},
        {"分数转小数（较难）", Kind::Improper, 20},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.topic);
        Feed feed(std::hash<std::string>{}(e.topic));
        bool rounded = false;
        for (int set = 0; set < 300; ++set) {
            feed.topUp(rig.random);
            ASSERT_TRUE(rig.clickTopic(e.topic));
            ASSERT_TRUE(f.Frame1[2].visible());
            EXPECT_EQ(f.Frame1[2].caption(), e.topic);
            EXPECT_TRUE(f.Label31.visible());
            EXPECT_TRUE(f.Label31.effectivelyVisible());
            EXPECT_EQ(f.focused(), &f.Text3[0]);
            for (int i = 0; i < kRows; ++i) {
                const auto slot = static_cast<std::size_t>(i);
                ASSERT_NE(f.sets[2].row(i), nullptr);
                const std::string question = f.sets[2].row(i)->question;
                EXPECT_EQ(f.Label5[i].caption(), question);
                std::smatch m;
                ASSERT_TRUE(std::regex_match(question, m, pattern)) << question;
                EXPECT_EQ(f.Label6[i].caption(), ")");
                const long long n = std::stoll(m[1]);
                const long long d = std::stoll(m[2]);
                EXPECT_EQ(euclid(n, d), 1) << question;
                EXPECT_LE(d, e.largestDenominator) << question;
                EXPECT_GE(d, 2) << question;
                switch (e.kind) {
                    case Kind::EndsInTwoPlaces:
                        EXPECT_EQ(n * 100 % d, 0) << question;
                        [[fallthrough]];
                    case Kind::Proper: EXPECT_LT(n, d) << question; break;
                    case Kind::Improper: EXPECT_TRUE(n > d && n < 4 * d) << question; break;
                }
                ASSERT_TRUE(std::regex_match(f.answerKey[slot], twoPlaces)) << f.answerKey[slot];
                EXPECT_EQ(f.answerKey[slot], byLongDivision(n, d)) << question;
                if (n * 100 % d != 0) rounded = true;
                expectTypable(f, f.answerKey[slot]);
            }
        }
        EXPECT_EQ(rounded, e.kind != Kind::EndsInTwoPlaces);
    }
}

TEST_F(Tab5Topics, PinnedPageTwoRows) {
    struct Case {
        const char* topic;
        std::vector<std::array<long long, 3>> draws;
        const char* question;
        const char* key;
    };
    const Case cases[] = {
        {"解比例（简单）",
         {{3, 1, 9}, {4, 1, 9}, {1, 1, 1}, {3, 2, 9}},
         " 3 : 4 = 9 : x，x = (",
         "12"},
        // 5 : 5 is drawn again, all four numbers and in the same order.
        {"解比例（中等）",
         {{5, 1, 9},
          {5, 1, 9},
          {4, 1, 9},
          {5, 1, 9},
          {2, 1, 9},
          {3, 1, 9},
          {4, 1, 9},
          {5, 1, 9},
          {0, 0, 3}},
         " x : 12 = 10 : 15，x = (",
         "8"},
        {"解比例（较难）",
         {{5, 2, 12}, {7, 2, 12}, {12, 2, 12}, {9, 2, 12}, {2, 0, 3}},
         " 60 : 84 = x : 63，x = (",
         "45"},
        {"分数转小数（简单）", {{1, 0, 5}, {3, 1, 3}}, "把 3/4 化成小数，保留两位小数：(", "0.75"},
        {"分数转小数（简单）",
         {{5, 0, 5}, {1, 1, 24}},
         "把 1/25 化成小数，保留两位小数：(",
         "0.04"},
        // 6/8 is not in lowest terms: drawn again.
        {"分数转小数（中等）",
         {{5, 0, 9}, {6, 1, 7}, {5, 0, 9}, {3, 1, 7}},
         "把 3/8 化成小数，保留两位小数：(",
         "0.38"},
        {"分数转小数（中等）", {{0, 0, 9}, {2, 1, 2}}, "把 2/3 化成小数，保留两位小数：(", "0.67"},
        {"分数转小数（较难）",
         {{5, 0, 17}, {9, 8, 31}},
         "把 9/8 化成小数，保留两位小数：(",
         "1.13"},
        {"分数转小数（较难）",
         {{9, 0, 17}, {41, 12, 47}},
         "把 41/12 化成小数，保留两位小数：(",
         "3.42"},
    };
    Form1& f = rig.form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        {
            ScriptedRandom random;
            for (const auto& d : c.draws) random.pushInt(d[0], d[1], d[2]);
            const Page2Exercise row = findTab5Page2Topic(c.topic)->draw(random);
            EXPECT_EQ(random.left(), 0u) << "every draw, the rejected ones too";
            EXPECT_EQ(row.question, c.question);
            EXPECT_EQ(row.key, c.key);
        }
        for (const auto& d : c.draws) rig.random.pushInt(d[0], d[1], d[2]);
        thenSeeded();
        ASSERT_TRUE(rig.clickTopic(c.topic));
        drain();
        EXPECT_EQ(f.Label5[0].caption(), c.question);
        EXPECT_EQ(f.answerKey[0], c.key);
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(f.Text3[i].text(), "");
            EXPECT_TRUE(f.Text3[i].enabled());
        }
    }
}

TEST_F(Tab5Topics, PageTwoMarksProportionsByTheGenericRuleAndDecimalsByTheirCaption) {
    Form1& f = rig.form;
    // Nothing has raised the flag yet: a fraction-to-decimal set is marked by its caption alone.
    ASSERT_NE(f.Label32.caption(), "1");
    script({{1, 0, 9}, {3, 1, 3}});  // 3/4
    thenSeeded();
    ASSERT_TRUE(rig.clickTopic("分数转小数（中等）"));
    drain();
    ASSERT_EQ(f.answerKey[0], "0.75");
    // Each row's own key: right, without its leading digit, with a place too many (the question
    // asks for two), a colon for the point, nothing, without the point, or another value.
    std::vector<std::string> decimals;
    for (int i = 0; i < kRows; ++i) {
        const std::string k = f.answerKey[static_cast<std::size_t>(i)];
        std::string colon = k;
        colon[colon.find('.')] = ':';
        std::string noPoint = k;
        noPoint.erase(noPoint.find('.'), 1);
        std::string other = k;
        other.back() = other.back() == '9' ? '0' : static_cast<char>(other.back() + 1);
        const std::string forms[kRows] = {k, k.substr(1), k + "0", colon, "",
                                          k, noPoint,     other,   k,     k};
        decimals.push_back(forms[i]);
        f.Text3[i].setText(decimals.back());
    }
    for (int s = 0; s < 12; ++s) f.timerTick();
    f.click(f.Command6);
    for (int i = 0; i < kRows; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const bool right = decimals[slot] == f.answerKey[slot];
        EXPECT_EQ(f.Label6[i].caption(), right ? ")  √" : ")  × 正确答案是" + f.answerKey[slot])
            << i;
        EXPECT_FALSE(f.Text3[i].enabled());
    }
    EXPECT_EQ(f.Label7.caption(), "您答对了 4道题，用时 12秒。");

    // "出题": the boxes are emptied and opened again, the focus is in the first one.
    script({{3, 0, 9}, {1, 1, 5}});  // 1/6
    thenSeeded();
    f.click(f.Command5);
    drain();
    EXPECT_EQ(f.Label5[0].caption(), "把 1/6 化成小数，保留两位小数：(");
    EXPECT_EQ(f.answerKey[0], "0.17");
    EXPECT_EQ(f.Text3[0].text(), "");
    EXPECT_TRUE(f.Text3[0].enabled());
    EXPECT_EQ(f.Label7.caption(), "");
    EXPECT_EQ(f.focused(), &f.Text3[0]);

    script({{3, 1, 9}, {4, 1, 9}, {1, 1, 1}, {3, 2, 9}});
    thenSeeded();
    ASSERT_TRUE(rig.clickTopic("解比例（简单）"));
    drain();
    EXPECT_EQ(f.Label32.caption(), "1");
    ASSERT_EQ(f.answerKey[0], "12");
    // A whole key stays exact: "12.0" is not "12".
    for (int i = 0; i < kRows; ++i)
        f.Text3[i].setText(f.answerKey[static_cast<std::size_t>(i)] + (i < 7 ? "" : ".0"));
    f.click(f.Command6);
    EXPECT_EQ(f.Label6[0].caption(), ")  √");
    EXPECT_EQ(f.Label6[8].caption(), ")  × 正确答案是" + f.answerKey[8]);
    EXPECT_EQ(f.Label7.caption(), "您答对了 7道题，用时 0秒。");
}

TEST_F(Tab5Topics, TheHintShowsOnlyForDecimals) {
    Form1& f = rig.form;
    Feed feed(5);
    for (const char* topic : {"分数转小数（简单）", "解比例（中等）", "分数转小数（较难）",
                              "分子为任意乘法（简单）", "解比例（较难）"}) {
        feed.topUp(rig.random);
        ASSERT_TRUE(rig.clickTopic(topic));
        const bool decimals = std::string(topic).starts_with("分数转小数");
        const bool page2 = decimals || std::string(topic).starts_with("解比例");
        EXPECT_EQ(f.Frame1[2].visible(), page2) << topic;
        EXPECT_EQ(f.Frame1[7].visible(), !page2) << topic;
        if (page2) {
            EXPECT_EQ(f.Label31.visible(), decimals) << topic;
        }
        EXPECT_EQ(f.focused(), page2 ? &f.Text3[0] : &f.Text9[0]) << topic;
        EXPECT_FALSE(f.Picture14.visible());
    }
}

TEST_F(Tab5Topics, FamilyNodesDrawNothing) {
    Form1& f = rig.form;
    script({{3, 2, 6}, {4, 2, 6}, {2, 1, 2}, {3, 1, 3}});
    thenSeeded();
    ASSERT_TRUE(rig.clickTopic("分子为任意乘法（简单）"));
    drain();
    for (const char* family : {"分数", "分数转小数", "比和比例"}) {
        ASSERT_TRUE(rig.clickTopic(family));
        EXPECT_EQ(f.Frame1[7].caption(), "分子为任意乘法（简单）") << family;
        EXPECT_EQ(f.answerKey[0], "1") << family;
        EXPECT_EQ(f.answerKey2[0], "2") << family;
        EXPECT_EQ(rig.random.left(), 0u) << family;
    }
}
