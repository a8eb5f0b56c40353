// Tab 3: decimal sets on page 4. Operands are drawn in single precision and rounded to tenths;
// rows are pinned by scripted values of R, swept over many seeds for the rules every row must
// keep, and marked by exact text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dispatch_table.h"
#include "drills/decimal/decimal_topics.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// The largest value below 1 that the source can give.
const double kAlmostOne = std::nextafter(1.0, 0.0);

// Starts from tab 1's columns and adds the four decimal families, 15 + 15 + 15 + 12 = 57 names.
// The tests that count topics rely on this total, so a name added or dropped here has to be
// matched in the topic table and in those counts.
Columns tab3Columns() {
    Columns c = tab1Columns();
    c["小数加法"] = splitList(
        "10以内加法,20以内加法,50以内加法,100以内加法,500以内加法,1000以内加法,5000以内加法,"
        "一位数加一位数,两位数加一位数（容易）,两位数加一位数（较难）,两位数加两位数（容易）,"
        "两位数加两位数（较难）,三位数加两位数,三位数加三位数,四位数加四位数");
    c["小数减法"] = splitList(
        "10以内减法,20以内减法,50以内减法,100以内减法,500以内减法,1000以内减法,5000以内减法,"
        "一位数减一位数,两位数减一位数（容易）,两位数减一位数（较难）,两位数减两位数（容易）,"
        "两位数减两位数（较难）,三位数减两位数,三位数减三位数,四位数减四位数");
    c["小数乘法"] = splitList(
        "一位数乘法,100内两位数乘一位数,250内两位数乘一位数,250内两位数乘两位数,"
        "500内两位数乘一位数,"
        "500内两位数乘两位数,1000内两位数乘一位数,1000内两位数乘两位数,5000内两位数乘两位数,"
        "5000内三位数乘两位数,5000内三位数乘一位数,10000内两位数乘两位数,10000内三位数乘两位数,"
        "10000以上三位数乘两位数,10000以上三位数乘三位数");
    c["小数除法"] = splitList(
        "直用乘法口诀除法,两位数除一位数,三位数除一位数,四位数除一位数,两位数除两位数,"
        "三位数除两位数,"
        "四位数除两位数,五位数除两位数,三位数除三位数,四位数除三位数,五位数除三位数,"
        "六位数除三位数");
    return c;
}

// Base class of the tests that need the whole window. The base SetUp runs first and tab 3 is
// selected after it, so each test body starts with that tab chosen and only has to script R and
// click a topic.
class Tab3 : public StartedWindow {
protected:
    Tab3() : StartedWindow(tab3Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        rig.selectTab(3);
    }
    // Scripts every row of a set with the same values of R.
    void scriptRows(std::initializer_list<double> values) {
        // Values go in row by row, in the order a row takes them. A list of four therefore means a
        // rejected pair and then an accepted one in each row. If one row took more or fewer than
        // the list holds, all the rows after it would be shifted.
        for (int i = 0; i < kRows; ++i)
            for (double r : values) rig.random.push(r);
    }
};

// ---- reading a question back, independently of the code that wrote it ----

// A number in shortest form with at most `places` decimals, as hundredths; nullopt if the text
// is not such a number ("07", "7.0", ".5", "7." are not).
std::optional<long long> shortestHundredths(std::string_view s, int places) {
    // Without a point, find gives npos and substr(0, npos) is the whole text, so an integer such
    // as "2" takes the same path as "5.3".
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    // For "7." the point is the last character; substr at the end of the text is legal and gives
    // an empty part. The missing digits are caught below, where a point demands at least one digit
    // after it.
    const std::string_view frac = point == std::string_view::npos ? "" : s.substr(point + 1);
    auto digits = [](std::string_view d) {
        return !d.empty() &&
               std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A lone "0" is allowed, so "0.5" passes, while "07" is refused for its leading zero.
    if (!digits(whole) || (whole.size() > 1 && whole[0] == '0')) return std::nullopt;
    // The test for digits comes before frac.back(), which must not be called on an empty view. A
    // last digit of 0 is refused, so "7.0" and "7.50" do not count as shortest form.
    if (point != std::string_view::npos &&
        (!digits(frac) || frac.size() > static_cast<std::size_t>(places) || frac.back() == '0'))
        return std::nullopt;
    // Only digits reach stoll here, so a sign or a blank cannot slip through. "5.3" gives 500 + 3
    // × 10 = 530 and "24.75" gives 2400 + 75 = 2475.
    long long v = std::stoll(std::string(whole)) * 100;
    if (!frac.empty()) v += std::stoll(std::string(frac)) * (frac.size() == 1 ? 10 : 1);
    return v;
}

// Both numbers are kept as integers, so the expected keys are worked out without any
// floating-point rounding: 24.75 is held as 2475.
struct Question {
    std::string sign;
    long long left = 0, right = 0;  // hundredths
};

// " 5.3+ 2=（": a spaced number, one sign, a spaced number, "=（", and no other space.
std::optional<Question> readQuestion(const std::string& q, int leftPlaces) {
    const std::string tail = "=（";
    // The length is compared first because the subtraction is unsigned: for a text shorter than
    // the tail it would wrap round to a huge position.
    if (q.size() < tail.size() || q.compare(q.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    // The first sign found decides, and each path after that returns. A second sign or a negative
    // operand stays inside one of the two parts and fails there, as it is not a digit.
    for (const std::string_view sign : {"+", "-", "×", "÷"}) {
        const std::size_t at = q.find(sign);
        if (at == std::string::npos) continue;
        const std::string left = q.substr(0, at);
        // Lengths are in bytes and "×" and "÷" take more than one, hence sign.size() and not 1. In
        // " 5.3+ 2=（" the sign is at 4, so the right part is what lies between it and the tail, "
        // 2".
        const std::string right =
            q.substr(at + sign.size(), q.size() - tail.size() - at - sign.size());
        // Exactly one leading space is taken off. A second one would stay in the number and be
        // refused by shortestHundredths, as would a space before the sign.
        if (left.size() < 2 || left[0] != ' ' || right.size() < 2 || right[0] != ' ')
            return std::nullopt;
        // Only the left number's places vary: a dividend is a product of two numbers in tenths and
        // may need two decimals, as in 24.75 ÷ 3.3. The right number has one at most in all four
        // operations.
        const auto l = shortestHundredths(std::string_view(left).substr(1), leftPlaces);
        const auto r = shortestHundredths(std::string_view(right).substr(1), 1);
        if (!l || !r) return std::nullopt;
        return Question{std::string(sign), *l, *r};
    }
    return std::nullopt;
}

// The last digit of the hundredths is dropped, so the value passed must be a multiple of ten. 300
// gives "3.0" and 50 gives "0.5": the point is written even for a whole number.
std::string oneDecimalText(long long hundredths) {
    return std::to_string(hundredths / 100) + "." + std::to_string(hundredths / 10 % 10);
}

// The key a row must carry, computed here from the question as shown (hundredths throughout).
std::string expectedKey(const Question& q) {
    auto shortest = [](long long hundredths) {
        std::string s = std::to_string(hundredths / 100);
        const long long cents = hundredths % 100;
        if (cents == 0) return s;
        // The tenths digit is written even when it is 0, so 5 hundredths become "0.05" and not
        // "0.5"; the second digit is added only when it is not 0, so 210 becomes "2.1".
        s += "." + std::to_string(cents / 10);
        if (cents % 10 != 0) s += std::to_string(cents % 10);
        return s;
    };
    if (q.sign == "+") return shortest(q.left + q.right);
    if (q.sign == "-") return q.left == q.right ? "0" : oneDecimalText(q.left - q.right);
    if (q.sign == "×") {
        // Hundredths times hundredths are ten-thousandths: 1.5 × 1.4 is 150 × 140 = 21000, and
        // dividing by 100 gives 210, or "2.1".
        const long long tenThousandths = q.left * q.right;
        // The text returned here can equal no numeric key, so the caller's comparison fails and
        // prints the cause instead of a rounded answer.
        if (tenThousandths % 100 != 0) return "not two decimals";
        return shortest(tenThousandths / 100);
    }
    // The remainder is tested before dividing, so integer division never hides a lost digit. For
    // 24.75 ÷ 3.3, 2475 × 10 / 330 is exactly 75 tenths; times ten that is 750 hundredths, or
    // "7.5".
    if (q.left * 10 % q.right != 0) return "not one decimal";  // quotient in tenths
    return oneDecimalText(q.left * 10 / q.right * 10);
}

}  // namespace

// ---- topics ----

TEST(DecimalTopics, EveryTabThreeDispatchNameIsATopicOfItsOperation) {
    // The first name of a dispatch row stands for the operation of the whole row. The lookup uses
    // at(), which throws for a name not listed here, so a row that begins with another topic
    // cannot pass unnoticed.
    const std::map<std::string_view, DecimalOp> opOfFirst{
        {"10以内加法", DecimalOp::Add},
        {"10以内减法", DecimalOp::Subtract},
        {"一位数乘法", DecimalOp::Multiply},
        {"直用乘法口诀除法", DecimalOp::Divide},
    };
    std::size_t names = 0;
    for (const DispatchRow& row : dispatchRows()) {
        if (row.tab != 3) continue;
        EXPECT_EQ(row.procedure, "myframe14");
        const auto list = splitList(row.topics);
        const DecimalOp op = opOfFirst.at(*list.front());
        for (const auto& name : list) {
            ++names;
            const DecimalTopic* topic = findDecimalTopic(*name);
            ASSERT_NE(topic, nullptr) << *name;
            EXPECT_EQ(topic->op, op) << *name;
        }
    }
    // Each name was found in the table above, so equal totals also show that the table holds no
    // topic the tab cannot reach, as long as no name is listed twice.
    EXPECT_EQ(names, 57u);
    EXPECT_EQ(decimalTopics().size(), 57u);
}

TEST(DecimalTopics, LookupIsExactAndCaptionsFollowTheOperation) {
    // Near misses: a trailing blank, a bare word, a family name, a caption used as a name, another
    // suffix, ASCII brackets in place of the full-width ones, and the empty text. None may be
    // trimmed or normalised into a match.
    for (const char* name : {"10以内加法 ", "加法", "小数加法", "小数20以内加法",
                             "两位数加一位数-简单", "两位数加一位数(容易)", ""})
        EXPECT_EQ(findDecimalTopic(name), nullptr) << name;
    // Additions carry "小数" before their name in the caption, apart from "10以内加法". The other three
    // operations show the name unchanged.
    for (const DecimalTopic& t : decimalTopics()) {
        const bool prefixed = t.op == DecimalOp::Add && t.name != "10以内加法";
        EXPECT_EQ(t.caption, prefixed ? "小数" + std::string(t.name) : std::string(t.name));
    }
    EXPECT_EQ(findDecimalTopic("10以内加法")->caption, "10以内加法");
    EXPECT_EQ(findDecimalTopic("两位数加两位数（较难）")->caption, "小数两位数加两位数（较难）");
}

// ---- drawing one operand ----

TEST(DecimalOperands, SinglePrecisionThenTheNearestTenthWithHalvesUp) {
    // The draw is written {times, plus} and stands for times × R + plus; the result is counted in
    // tenths. {9, 1} at R = 0.25 is 3.25, which rounds up to 33 tenths.
    struct Case {
        double r;
        TenthsDraw draw;
        long long tenths;
    };
    const Case cases[] = {
        {0.0, {10, 1}, 10},            // the lower end
        {0.025, {10, 1}, 13},          // 1.25 exactly in single precision: up, not to the even 1.2
        {0.125, {10, 1}, 23},          // 2.25: up
        {0.005, {10, 1}, 10},          // 1.0499999523 in single precision, below the half
        {0.995, {10, 1}, 109},         // 10.9499998
        {0.9950001, {10, 1}, 110},     // 10.9500008
        {0.9999999999, {10, 1}, 110},  // R rounds to 1 in single precision: still the upper end
        {kAlmostOne, {10, 1}, 110},
        {0.95, {1, 10}, 109},  // "R + 10": 10.9499998
        {0.999, {1, 10}, 110},
        {0.5, {9000, 1000}, 55000},
        {0.99999, {9000, 1000}, 99999},  // 9999.91
        {kAlmostOne, {9000, 1000}, 100000},
        {0.25, {9, 1}, 33},  // 3.25: up
        {0.0, {900, 200}, 2000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tenthsOf(c.r, c.draw), c.tenths)
            << c.r << " with " << c.draw.times << "R + " << c.draw.plus;
}

// An inner tenth collects R from half a tenth below it to half a tenth above. The two ends have
// values on one side only, so each gets half the share; this follows from rounding over a range
// that begins and ends on a whole tenth.
TEST(DecimalOperands, EndValuesComeHalfAsOftenAsTheOthers) {
    // R on a fine even grid over [0, 1): "10R + 1" gives 1.0 to 11.0.
    constexpr int kSteps = 200000;
    std::map<long long, int> counts;
    // The 0.5 puts each sample in the middle of its step, so neither 0 nor 1 is sampled and the
    // grid leans to neither end.
    for (int k = 0; k < kSteps; ++k) ++counts[tenthsOf((k + 0.5) / kSteps, TenthsDraw{10, 1})];
    // The map is ordered, so its first and last keys are the smallest and largest results. With
    // 101 distinct values between 10 and 110, no tenth is missing.
    ASSERT_EQ(counts.begin()->first, 10);
    ASSERT_EQ(counts.rbegin()->first, 110);
    ASSERT_EQ(counts.size(), 101u);
    // The range is 10 wide, or 100 tenths, so an inner value expects 200000 / 100 = 2000 hits and
    // an end value 1000. The tolerance of 0.01 allows about 20 hits either way.
    const double inner = static_cast<double>(kSteps) / 100;
    for (const auto& [tenths, n] : counts) {
        const double share = (tenths == 10 || tenths == 110) ? 0.5 : 1.0;
        EXPECT_NEAR(n / inner, share, 0.01) << tenths;
    }
}

// At the top, R becomes 1 in single precision, so the upper end is reached and not just
// approached. The later ranges, used after a rejected pair, must keep the same rule as the first
// ones.
TEST(DecimalOperands, EveryCellOfEveryTableStaysWithinItsEnds) {
    for (const DecimalTopic& t : decimalTopics()) {
        for (const TenthsDraw d : {t.a, t.b, t.laterA, t.laterB}) {
            EXPECT_EQ(tenthsOf(0.0, d), 10LL * d.plus) << t.name;
            EXPECT_EQ(tenthsOf(kAlmostOne, d), 10LL * (d.plus + d.times)) << t.name;
        }
    }
}

// ---- rows pinned by their values of R ----

TEST(DecimalRows, PinnedRowsShowTheEdgeCases) {
    struct Case {
        const char* topic;
        std::vector<double> r;  // every value the row takes, rejected pairs included
        std::string question, key;
    };
    // In "10以内减法" the first pair gives 2 and 2.5; as 2 is the smaller, the pair is drawn again,
    // not swapped, and 2.5 - 2 follows. In a division the first value is the divisor and the
    // second the quotient: 2.5 and 4 are shown as 10 ÷ 2.5, with the key "4.0".
    const std::vector<Case> cases{
        {"10以内加法", {0.43, 0.1}, " 5.3+ 2=（", "7.3"},
        {"10以内加法", {0.45, 0.15}, " 5.5+ 2.5=（", "8"},  // a whole sum has no point
        // 9.5 + 1 > 10 is drawn again; exactly 10 stays.
        {"10以内加法", {0.85, 0.0, 0.8, 0.0}, " 9+ 1=（", "10"},
        {"20以内加法", {0.999, 0.0, 0.8182, 0.0}, " 19+ 1=（", "20"},
        // Later a from 51R + 50 (40.6 from the first range), b again from 100R + 1.
        {"100以内加法", {0.99, 0.99, 0.01, 0.3}, " 50.5+ 31=（", "81.5"},
        // Later b from 100R + 1: at most 101.0.
        {"1000以内加法", {0.5, 0.5, 0.4, 0.999}, " 700.4+ 100.9=（", "801.3"},
        {"一位数加一位数", {kAlmostOne, kAlmostOne}, " 10+ 10=（", "20"},
        {"10以内减法", {0.4444, 0.4444}, " 5- 5=（", "0"},
        {"10以内减法", {0.7778, 0.4444}, " 8- 5=（", "3.0"},
        {"10以内减法", {0.1111, 0.1667, 0.1667, 0.1111}, " 2.5- 2=（", "0.5"},
        {"一位数乘法", {0.1667, 0.3333}, " 2.5× 4=（", "10"},
        {"一位数乘法", {0.2778, 0.1667}, " 3.5× 2.5=（", "8.75"},
        {"一位数乘法", {0.0556, 0.0444}, " 1.5× 1.4=（", "2.1"},
        // 50 × 2.1 = 105 is drawn again from the same ranges; exactly 100 stays.
        {"100内两位数乘一位数", {0.4444, 0.1222, 0.4444, 0.1111}, " 50× 2=（", "100"},
        // The largest product equals the limit: never drawn again.
        {"10000内两位数乘两位数", {0.99999, 0.99999}, " 100× 100=（", "10000"},
        {"10000以上三位数乘三位数", {0.0, 0.0}, " 200× 100=（", "20000"},
        {"直用乘法口诀除法", {0.1667, 0.3333}, " 10÷ 2.5=（", "4.0"},
        {"直用乘法口诀除法", {0.2556, 0.7222}, " 24.75÷ 3.3=（", "7.5"},
        {"两位数除两位数", {0.0, 0.0}, " 20÷ 10=（", "2.0"},
        {"两位数除两位数", {0.9999, 0.99999999}, " 99÷ 11=（", "9.0"},
        {"五位数除两位数", {0.9999999, 0.9999999}, " 100000÷ 100=（", "1000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + c.question);
        // A new source for each case keeps values left by one from feeding the next. None left at
        // the end shows that a rejected pair was really used up and replaced.
        ScriptedRandom random;
        for (double r : c.r) random.push(r);
        // The lookup gives a null pointer for an unknown name and is dereferenced at once, so the
        // topics in the table above must be spelled exactly.
        const DecimalRow row = drawDecimalRow(*findDecimalTopic(c.topic), random);
        EXPECT_EQ(row.question, c.question);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(random.left(), 0u);
    }
}

// ---- sweeps ----

TEST(DecimalRows, SweepKeysAreTheExactAnswersToTheQuestionsAsShown) {
    // The ends of each operand as the tables give them (first and later draws together), in
    // whole units, and the limit of the sum or product (0: none).
    struct Expect {
        const char* topic;
        int aLo, aHi, bLo, bHi, limit;
    };
    // The ends bound a single operand, not the pair: 11 can be drawn for "10以内加法", but no accepted
    // row keeps it. "1000内两位数乘一位数" has limit 0 because its largest product, 100 × 10, is already
    // 1000.
    const Expect expects[] = {
        {"10以内加法", 1, 11, 1, 11, 10},
        {"20以内加法", 10, 21, 1, 21, 20},
        {"50以内加法", 20, 51, 1, 51, 50},
        {"100以内加法", 40, 101, 1, 101, 100},
        {"500以内加法", 100, 501, 1, 501, 500},
        {"1000以内加法", 500, 1001, 1, 1001, 1000},
        {"5000以内加法", 1000, 5001, 1, 5001, 5000},
        {"一位数加一位数", 1, 10, 1, 10, 0},
        {"两位数加一位数（容易）", 10, 51, 1, 10, 0},
        {"两位数加一位数（较难）", 50, 100, 1, 10, 0},
        {"两位数加两位数（容易）", 10, 51, 10, 51, 0},
        {"两位数加两位数（较难）", 50, 100, 20, 100, 0},
        {"三位数加两位数", 100, 1000, 10, 100, 0},
        {"三位数加三位数", 100, 1000, 100, 1000, 0},
        {"四位数加四位数", 1000, 10000, 1000, 10000, 0},
        {"10以内减法", 1, 10, 1, 10, 0},
        {"20以内减法", 10, 20, 1, 20, 0},
        {"50以内减法", 10, 50, 1, 50, 0},
        {"100以内减法", 50, 100, 1, 100, 0},
        {"500以内减法", 100, 500, 1, 500, 0},
        {"1000以内减法", 500, 1000, 1, 1000, 0},
        {"5000以内减法", 1000, 5000, 1, 5000, 0},
        {"一位数减一位数", 1, 10, 1, 10, 0},
        {"两位数减一位数（容易）", 10, 51, 1, 10, 0},
        {"两位数减一位数（较难）", 50, 100, 1, 10, 0},
        {"两位数减两位数（容易）", 10, 50, 10, 51, 0},
        {"两位数减两位数（较难）", 50, 100, 10, 100, 0},
        {"三位数减两位数", 100, 1000, 10, 100, 0},
        {"三位数减三位数", 100, 1000, 100, 1000, 0},
        {"四位数减四位数", 1000, 10000, 1000, 10000, 0},
        {"一位数乘法", 1, 10, 1, 10, 0},
        {"100内两位数乘一位数", 10, 100, 1, 10, 100},
        {"250内两位数乘一位数", 10, 100, 1, 10, 250},
        {"250内两位数乘两位数", 10, 100, 10, 100, 250},
        {"500内两位数乘一位数", 10, 100, 1, 10, 500},
        {"500内两位数乘两位数", 10, 100, 10, 100, 500},
        {"1000内两位数乘一位数", 50, 100, 1, 10, 0},
        {"1000内两位数乘两位数", 10, 100, 10, 100, 1000},
        {"5000内两位数乘两位数", 50, 100, 50, 100, 5000},
        {"5000内三位数乘一位数", 100, 1000, 1, 10, 5000},
        {"5000内三位数乘两位数", 100, 1000, 10, 100, 5000},
        {"10000内两位数乘两位数", 10, 100, 10, 100, 10000},
        {"10000内三位数乘两位数", 100, 1000, 10, 100, 10000},
        {"10000以上三位数乘两位数", 100, 1000, 50, 100, 0},
        {"10000以上三位数乘三位数", 200, 1100, 100, 1000, 0},
        // Divisions: a is the divisor, b the quotient.
        {"直用乘法口诀除法", 1, 10, 1, 10, 0},
        {"两位数除一位数", 5, 11, 1, 10, 0},
        {"三位数除一位数", 2, 10, 50, 100, 0},
        {"四位数除一位数", 2, 10, 500, 1000, 0},
        {"两位数除两位数", 10, 11, 2, 9, 0},
        {"三位数除两位数", 50, 100, 2, 10, 0},
        {"四位数除两位数", 35, 100, 35, 100, 0},
        {"五位数除两位数", 20, 100, 500, 1000, 0},
        {"三位数除三位数", 100, 301, 1, 4, 0},
        {"四位数除三位数", 100, 201, 10, 50, 0},
        {"五位数除三位数", 400, 1000, 25, 100, 0},
        {"六位数除三位数", 500, 1000, 200, 1000, 0},
    };
    // A topic added to the table without a line here stops the test, so it cannot go unswept.
    ASSERT_EQ(std::size(expects), decimalTopics().size());
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.topic);
        const DecimalTopic* topic = findDecimalTopic(e.topic);
        ASSERT_NE(topic, nullptr);
        const bool divide = topic->op == DecimalOp::Divide;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            // Seeding again for each topic and seed keeps the draws of one topic independent of
            // how many values the earlier ones took, and a failing row comes back on the next run.
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const DecimalRow row = drawDecimalRow(*topic, random);
                const std::optional<Question> q = readQuestion(row.question, divide ? 2 : 1);
                ASSERT_TRUE(q.has_value()) << row.question;
                // The key is compared as text, so "3" for "3.0" fails although the value is the
                // same. This also has to come before the division below: it stops the test when a
                // quotient is not exact in tenths.
                ASSERT_EQ(row.key, expectedKey(*q)) << row.question;
                // Only what the keyboard lets through.
                ASSERT_EQ(row.key.find_first_not_of("0123456789."), std::string::npos) << row.key;

                // In a division the operands are put back in drawn order: a is the divisor on the
                // right, and b is recovered as the quotient. For 24.75 ÷ 3.3, 2475 × 100 / 330 =
                // 750, which is 7.5.
                const long long a = divide ? q->right : q->left;  // hundredths
                const long long b = divide ? q->left * 100 / q->right : q->right;
                // The row holds its operands in tenths, so ten times each must equal the
                // hundredths read from the text. This ties the numbers drawn to the numbers shown.
                EXPECT_EQ(a, 10 * row.a) << row.question;
                EXPECT_EQ(b, 10 * row.b) << row.question;
                EXPECT_TRUE(a >= 100LL * e.aLo && a <= 100LL * e.aHi) << row.question;
                EXPECT_TRUE(b >= 100LL * e.bLo && b <= 100LL * e.bHi) << row.question;
                // A missing limit lets anything through.
                const long long limit = e.limit == 0 ? std::numeric_limits<int>::max() : e.limit;
                // Each check uses the scale of its result: a sum is in hundredths, a product in
                // ten-thousandths. 50 × 2 is 5000 × 200 = 1000000, equal to 10000 × 100, and so
                // still allowed. Subtraction needs no limit, only a result that is not negative.
                switch (topic->op) {
                    case DecimalOp::Add: EXPECT_LE(a + b, 100 * limit) << row.question; break;
                    case DecimalOp::Subtract: EXPECT_LE(b, a) << row.question; break;
                    case DecimalOp::Multiply:
                        EXPECT_LE(a * b, 10000 * limit) << row.question;
                        break;
                    case DecimalOp::Divide: break;
                }
            }
        }
    }
}

// These bounds are tighter than the drawn ranges. Each operand is at least 10 tenths, so a sum of
// at most 100 tenths leaves no more than 90 for the other, and a limit of 200 leaves 190.
TEST(DecimalRows, SweepTheSmallestAdditionsStayWithinTheirLimits) {
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        MtRandom random(seed);
        for (int i = 0; i < kRows; ++i) {
            const DecimalRow ten = drawDecimalRow(*findDecimalTopic("10以内加法"), random);
            EXPECT_LE(ten.a, 90) << ten.question;
            EXPECT_LE(ten.b, 90) << ten.question;
            EXPECT_LE(ten.a + ten.b, 100) << ten.question;
            const DecimalRow twenty = drawDecimalRow(*findDecimalTopic("20以内加法"), random);
            EXPECT_LE(twenty.a, 190) << twenty.question;
        }
    }
}

// ---- page 4 in the window ----

TEST_F(Tab3, ASetFillsPageFourAndEmptiesItsBoxes) {
    Form1& f = rig.form;
    scriptRows({0.999, 0.0, 0.8182, 0.0});  // 21 + 1 is drawn again; 19 + 1 stays
    // Old text is put in first, since boxes that were empty from the start could not show that a
    // new set clears them.
    for (TextBox& t : f.Text6) t.setText("old");
    ASSERT_TRUE(rig.clickTopic("20以内加法"));
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_TRUE(f.Frame1[4].visible());
    EXPECT_FALSE(f.Frame1[0].visible());
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_EQ(f.Frame1[4].caption(), "小数20以内加法");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(f.Label12[i].caption(), " 19+ 1=（");
        EXPECT_EQ(f.Label12[i].width(), 800);  // eight characters of 100 twips
        // The row is laid out from left to right: the box starts where the question ends, 1620 +
        // 800 = 2420, and the closing bracket starts where the box ends. A wider question
        // therefore moves both.
        EXPECT_EQ(f.Text6[i].left(), 1620 + 800);
        EXPECT_EQ(f.Label14[i].left(), 1620 + 800 + f.Text6[i].width());
        EXPECT_EQ(f.Label14[i].caption(), "）");
        EXPECT_EQ(f.Text6[i].text(), "");
        EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], "20");
    }
    EXPECT_EQ(f.focused(), &f.Text6[0]);
    EXPECT_EQ(f.Frame1[0].caption(), "加减乘除") << "tab 1's generator did not run";
}

TEST_F(Tab3, AFamilyNodeDrawsNothing) {
    Form1& f = rig.form;
    scriptRows({0.43, 0.1});
    ASSERT_TRUE(rig.clickTopic("10以内加法"));
    ASSERT_EQ(f.Frame1[4].caption(), "10以内加法");
    // Selecting the node draws nothing by itself. The procedure is then called directly, and as
    // "小数乘法" is a family and not a topic, it must return before it touches the caption, the
    // questions or the keys.
    f.TreeView1.select(rig.nodeIndex("小数乘法"));
    f.call("myframe14");  // a name that is no topic: the page keeps its set
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(f.Frame1[4].caption(), "10以内加法");
    EXPECT_EQ(f.Label12[0].caption(), " 5.3+ 2=（");
    EXPECT_EQ(f.answerKey[0], "7.3");
}

TEST_F(Tab3, TheMarkerTakesAnyWritingOfTheKeysValue) {
    Form1& f = rig.form;
    struct Case {
        const char* key;
        const char* typed;
        bool right;
        const char* shown;  // the expected answer on a wrong row
    };
    // Answers are compared by value, so extra zeros on either side are accepted, but digits are
    // needed on both sides of a point. The answer shown for a wrong row drops the ".0" of its key:
    // "5.0" appears as "5".
    const Case cases[] = {
        {"7.3", "7.3", true, ""},
        {"7.3", "7.30", true, ""},
        {"7.3", "07.3", true, ""},
        {"8", "8", true, ""},
        {"8", "8.0", true, ""},
        {"8.8", "8.80", true, ""},
        {"5.0", "5", true, ""},
        {"3.0", "3", true, ""},
        {"3.0", "3.00", true, ""},
        {"0", "0", true, ""},
        {"0", "0.0", true, ""},
        {"0", "00", true, ""},
        {"0.5", "0.50", true, ""},
        {"10.35", "10.35", true, ""},
        {"10.35", "10.350", true, ""},
        // Another value, or no number as a child writes one.
        {"5.0", "50", false, "5"},
        {"5.0", "0.5", false, "5"},
        {"3.0", "3.01", false, "3"},
        {"8.8", "88", false, "8.8"},
        {"0.3", ".3", false, "0.3"},
        {"3.0", "3.", false, "3"},
        {"0.5", " 0.5", false, "0.5"},
        {"0.5", "0.5 ", false, "0.5"},
        {"4.0", "", false, "4"},
        {"4.0", "４.0", false, "4"},
        {"4.0", "4,0", false, "4"},
        {"4.0", "-4", false, "4"},
        {"10.35", "10.3", false, "10.35"},
        {"0", "-", false, "0"},
        {"10.0", "1", false, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.typed);
        // Keys are written straight into the window without drawing a set. All the rows get the
        // same pair, so the summary can only be 10 or 0.
        for (int i = 0; i < kRows; ++i) {
            f.answerKey[static_cast<std::size_t>(i)] = c.key;
            f.Text6[i].setText(c.typed);
        }
        // One window serves all the cases, which works because the marking button stays enabled
        // after a click.
        f.click(f.Command10);
        EXPECT_EQ(f.Label14[0].caption(),
                  c.right ? std::string("） √") : std::string("） × 正确答案是") + c.shown);
        EXPECT_EQ(f.Label13.caption(),
                  std::string("用时 0秒,答对了") + (c.right ? " 10" : " 0") + "道题。");
        EXPECT_EQ(f.answerKey[0], c.key) << "the key itself stays as drawn";
    }
}

TEST_F(Tab3, MarkingStopsTheClockKeepsTheButtonAndRepeatsItself) {
    Form1& f = rig.form;
    // Equal operands, a difference of three, a half: keys "0", "3.0", "0.5".
    for (int i = 0; i < kRows; ++i) {
        // The three pairs give 5 - 5, 8 - 5 and 2.5 - 2 in turn, so rows 0, 3, 6 and 9 have the
        // key "0", rows 1, 4 and 7 "3.0", and rows 2, 5 and 8 "0.5".
        const double a[] = {0.4444, 0.7778, 0.1667};
        const double b[] = {0.4444, 0.4444, 0.1111};
        rig.random.push(a[i % 3]);
        rig.random.push(b[i % 3]);
    }
    ASSERT_TRUE(rig.clickTopic("10以内减法"));
    ASSERT_EQ(f.Frame1[4].caption(), "10以内减法");
    ASSERT_EQ(f.answerKey[0], "0");
    ASSERT_EQ(f.answerKey[1], "3.0");
    ASSERT_EQ(f.answerKey[2], "0.5");
    // Three rows are wrong: "30" for 3, ".5" without its leading digit, and an empty box, which
    // does not count as 0. That leaves seven right.
    const char* typed[kRows] = {"0", "3.0", "0.5", "0", "30", ".5", "0.0", "3", "0.50", ""};
    for (int i = 0; i < kRows; ++i) f.Text6[i].setText(typed[i]);
    for (int s = 0; s < 35; ++s) f.timerTick();

    f.click(f.Command10);
    const char* marks[kRows] = {"） √",
                                "） √",
                                "） √",
                                "） √",
                                "） × 正确答案是3",
                                "） × 正确答案是0.5",
                                "） √",
                                "） √",
                                "） √",
                                "） × 正确答案是0"};
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(f.Label14[i].caption(), marks[i]) << i;
    EXPECT_EQ(f.Label13.caption(), "用时 35秒,答对了 7道题。");
    EXPECT_FALSE(f.Timer1.running());
    for (int i = 0; i < kRows; ++i) EXPECT_FALSE(f.Text6[i].enabled()) << i;
    EXPECT_EQ(f.Text6[4].text(), "30") << "the typed answers stay visible";
    EXPECT_TRUE(f.Command10.enabled());

    // The clock was stopped by the first marking, so this tick must not count, and a second click
    // has to give the same 35 seconds and the same marks.
    f.timerTick();
    f.click(f.Command10);
    EXPECT_EQ(f.Label13.caption(), "用时 35秒,答对了 7道题。");
    EXPECT_EQ(f.Label14[4].caption(), "） × 正确答案是3");

    // "出题": boxes enabled and emptied, summary cleared, a new set drawn, the clock from zero.
    scriptRows({0.1667, 0.1111});
    // The topic is still selected, so the button draws it again; the values of R must be scripted
    // before the click. Each row becomes 2.5 - 2.
    f.click(f.Command9);
    EXPECT_EQ(rig.random.left(), 0u);
    EXPECT_EQ(f.Label13.caption(), "");
    EXPECT_TRUE(f.Timer1.running());
    EXPECT_EQ(f.elapsedSeconds, 0);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(f.Text6[i].enabled()) << i;
        EXPECT_EQ(f.Text6[i].text(), "") << i;
        EXPECT_EQ(f.Label14[i].caption(), "）") << i;
        EXPECT_EQ(f.answerKey[static_cast<std::size_t>(i)], "0.5") << i;
    }
    EXPECT_EQ(f.focused(), &f.Text6[0]);
}

TEST(DecimalPage, EveryTopicOfTheTabDrawsTenRowsOnPageFour) {
    // The callback runs once for each topic clicked, on the real page, which checks that what
    // drawDecimalRow gives reaches the labels and the keys unchanged.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const int topics =
            clickEveryTopic(tab3Columns(), 3, seed, [](Form1& form, const std::string& name) {
                EXPECT_TRUE(form.Frame1[4].visible()) << name;
                EXPECT_EQ(form.Frame1[4].caption(), findDecimalTopic(name)->caption);
                EXPECT_EQ(form.focused(), &form.Text6[0]) << name;
                for (int i = 0; i < kRows; ++i) {
                    const std::string& shown =
                        form.sets[4].rows.at(static_cast<std::size_t>(i)).question;
                    EXPECT_EQ(form.Label12[i].caption(), shown);
                    // Two decimals are allowed for all the operations here, since the callback
                    // also sees divisions; the stricter reading by operation is done in the sweep.
                    const auto q = readQuestion(shown, 2);
                    // A failed ASSERT leaves only this callback, not the test around it, so the
                    // remaining topics are still clicked and counted.
                    ASSERT_TRUE(q.has_value()) << name << shown;
                    EXPECT_EQ(form.answerKey[static_cast<std::size_t>(i)], expectedKey(*q)) << name;
                }
            });
        EXPECT_EQ(topics, 57);
    }
}
