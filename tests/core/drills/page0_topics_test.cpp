// The worded page-0 topics of the tab "倍数与约数" (divisors, interest, number names), and the
// readings of numbers and the interest they rest on: every question is read back as shown and its
// key is worked out here, independently of the generator.

#include "drills/page0_topics.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string_view>
#include <vector>

#include "drills/divisors/divisors.h"
#include "drills/interest/interest.h"
#include "drills/number_names/chinese_numbers.h"
#include "drills/number_names/number_names.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// Every worded topic of the tab, in the order of its tree: divisors, interest, number names.
std::vector<const Page0Topic*> wordedTopics() {
    std::vector<const Page0Topic*> out;
    // Pointers to the elements are stored, not copies, so the tables behind these three calls have
    // to outlive every use of the list.
    for (const Page0Topic& t : divisorWordedTopics()) out.push_back(&t);
    for (const Page0Topic& t : interestSubject().rules()) out.push_back(&t);
    for (const Page0Topic& t : numberNamesSubject().rules()) out.push_back(&t);
    return out;
}

// Names are compared exactly, full-width brackets included, and an unknown name gives null. The
// level test below dereferences the result at once, so the names it passes have to exist in one of
// the three tables.
const Page0Topic* findWordedTopic(std::string_view name) {
    for (const Page0Topic* t : wordedTopics())
        if (t->name == name) return t;
    return nullptr;
}

// A whole number's value from its Chinese reading, the way a child would write it down.
long long fromChinese(const std::string& text) {
    static const std::map<std::string, int> digits{{"零", 0}, {"一", 1}, {"二", 2}, {"三", 3},
                                                   {"四", 4}, {"五", 5}, {"六", 6}, {"七", 7},
                                                   {"八", 8}, {"九", 9}};
    static const std::map<std::string, int> places{{"十", 10}, {"百", 100}, {"千", 1000}};
    // total holds the levels already closed by 万 or 亿, level the value collected since then, and
    // digit the last digit read, still waiting for its place word.
    long long total = 0, level = 0, digit = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::string ch = text.substr(i, 3);  // every character here is three bytes
        i += 3;
        if (auto d = digits.find(ch); d != digits.end()) {
            // 零 just stores a 0, so it never changes the value: 一千零一 is 1000 + 1. A misplaced 零
            // therefore goes unnoticed here, and the zeros are checked separately through
            // zerosRead.
            digit = d->second;
        } else if (auto p = places.find(ch); p != places.end()) {
            level += (digit == 0 ? 1 : digit) * p->second;  // 十五: a lone 十 is one ten
            digit = 0;
        } else if (ch == "万") {
            // 万 scales only the level just read and adds it, because an 亿 part may already be in
            // total: 一亿零一十万 is 100000000 + 10 × 10000.
            total += (level + digit) * 10000;
            level = digit = 0;
        } else if (ch == "亿") {
            // 亿 scales everything read so far, closed levels included, so 二十亿 gives 20 × 100000000
            // and a 万 before the 亿 would be multiplied as well.
            total = (total + level + digit) * 100000000;
            level = digit = 0;
        } else {
            // The failure is recorded but reading goes on, so a value is still returned to the
            // caller.
            ADD_FAILURE() << "not a numeral: " << ch;
        }
    }
    // The lowest level has no closing word, so its places and a last lone digit are added here.
    return total + level + digit;
}

// The zeros a reading says: a run of zeros before a further digit is read once, unless the run
// is only the end of a level of four digits that has a digit of its own before it.
int zerosByRule(long long n) {
    const std::string s = std::to_string(n);
    const int len = static_cast<int>(s.size());
    int count = 0;
    for (int i = 0; i < len;) {
        if (s[static_cast<std::size_t>(i)] != '0') {
            ++i;
            continue;
        }
        // The run of zeros is the half-open range from i to j, and j becomes equal to len when the
        // number ends in zeros.
        int j = i;
        while (j < len && s[static_cast<std::size_t>(j)] == '0') ++j;
        // Levels are counted from the right: the last four digits are level 0, the next four level
        // 1. Positions count from the left, hence the reversal.
        auto level = [len](int p) { return (len - 1 - p) / 4; };
        // Three conditions: the run stops at a level boundary, lies within one level, and does not
        // begin that level. In 105000 the first zero closes 十万 and stays silent. In 429400004000
        // the zeros fill a whole level, so the last condition fails and one 零 is counted.
        const bool endOfItsLevel =
            (len - j) % 4 == 0 && level(i) == level(j - 1) && (len - i) % 4 != 0;
        // A run that reaches the end of the number has no digit after it and is not read, as in
        // 110.
        if (j < len && !endOfItsLevel) ++count;
        i = j;
    }
    return count;
}

}  // namespace

TEST(ChineseNumbers, ReadingsAsTaught) {
    struct Case {
        long long n;
        const char* reading;
        int zeros;
    };
    const Case cases[] = {
        {7, "七", 0},
        {10, "十", 0},
        {15, "十五", 0},
        {110, "一百一十", 0},
        {1001, "一千零一", 1},
        {1010, "一千零一十", 1},
        {10000, "一万", 0},
        {150000, "十五万", 0},
        {105000, "十万五千", 0},
        {3005020, "三百万五千零二十", 1},
        {3000520, "三百万零五百二十", 1},
        {30050020, "三千零五万零二十", 2},
        {100000001, "一亿零一", 1},
        {100100000, "一亿零一十万", 1},
        {2030040050, "二十亿三千零四万零五十", 2},
        {429400004000, "四千二百九十四亿零四千", 1},
        {300000005, "三亿零五", 1},
        {500000000000, "五千亿", 0},
        {999999999999, "九千九百九十九亿九千九百九十九万九千九百九十九", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chineseReading(c.n), c.reading) << c.n;
        EXPECT_EQ(zerosRead(c.n), c.zeros) << c.n;
        // This also tests the helper itself against fixed readings, which the random round trip
        // below relies on.
        EXPECT_EQ(fromChinese(c.reading), c.n) << c.reading;
    }
}

TEST(ChineseNumbers, EveryReadingWritesBackAndCountsItsZerosByTheRule) {
    MtRandom random(11);
    for (int i = 0; i < 20000; ++i) {
        // The first digit is never zero, so the number has exactly the drawn length, from 1 to 12
        // digits, and fits easily in a long long.
        const int digits = static_cast<int>(drawInt(random, 1, 12));
        long long n = drawInt(random, 1, 9);
        // Half of the further digits are forced to zero and the others may still be zero, so long
        // and repeated runs of zeros, the hard part of a reading, turn up often.
        for (int k = 1; k < digits; ++k)
            n = 10 * n + (drawInt(random, 0, 1) ? 0 : drawInt(random, 0, 9));
        ASSERT_EQ(fromChinese(chineseReading(n)), n) << chineseReading(n);
        ASSERT_EQ(zerosRead(n), zerosByRule(n)) << n << " " << chineseReading(n);
    }
}

TEST(Interest, FenRoundedHalfUp) {
    struct Case {
        long long yuan, basisPoints, months, fen;
    };
    // The expected fen are yuan × basis points × months / 1200. Only the last row falls on an
    // exact half: 3000 × 35 × 9 / 1200 = 787.5, which becomes 788.
    const Case cases[] = {
        {5000, 225, 24, 22500},                      // 5000 × 2.25% × 2 = 225.00
        {1000, 35, 5, 146},                          // 1.458… → 1.46
        {1000, 30, 2, 50},                           // exactly 0.50
        {2000, 110, 3, 550},    {1500, 35, 7, 306},  // 3.0625 → 3.06
        {3000, 35, 9, 788},                          // 7.875 → 7.88 (a half goes up)
    };
    for (const Case& c : cases)
        EXPECT_EQ(interestFen(c.yuan, c.basisPoints, c.months), c.fen) << c.yuan;
}

TEST(Tab7Rows, SweepEveryKeyAgainstTheQuestionAsShown) {
    // The patterns fix the whole question, spaces included, and end at the open bracket before the
    // box. std::regex works on single bytes here, so Chinese words stand as literal alternatives
    // and not inside character classes.
    static const std::regex pair(R"(^ (\d+) 和  (\d+) 最(大公约|小公倍)数是：\($)");
    static const std::regex three(R"(^ (\d+) 、 (\d+) 和  (\d+) 最小公倍数是：\($)");
    static const std::regex factors(R"(^ (\d+) =((?: \d+ ×)+) \($)");
    static const std::regex money(
        R"(^ (\d+)元，年利率 (\d+)\.(\d\d)%，存 (\d+)(个月|年)，利息是\($)");
    static const std::regex zeros(R"(^ 读 (\d+) 时，要读出几个“零”？\($)");
    static const std::regex written(R"(^ (\S+) 写作：\($)");
    for (const Page0Topic* worded : wordedTopics()) {
        const Page0Topic& topic = *worded;
        SCOPED_TRACE(std::string(topic.name));
        std::set<std::string> keys;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            // A fresh generator for each seed makes every set repeatable on its own.
            MtRandom random(seed);
            for (int i = 0; i < kRows; ++i) {
                const Page0Exercise row = topic.draw(random);
                keys.insert(row.key);
                // Only ASCII digits and the point pass, so a sign, a space or a full-width digit
                // in a key fails.
                for (char c : row.key) ASSERT_TRUE((c >= '0' && c <= '9') || c == '.') << row.key;
                std::smatch m;
                std::string expected;
                if (std::regex_match(row.question, m, pair)) {
                    const long long a = std::stoll(m[1]), b = std::stoll(m[2]);
                    expected = std::to_string(m[3] == "大公约" ? std::gcd(a, b) : std::lcm(a, b));
                    EXPECT_NE(a, b);
                } else if (std::regex_match(row.question, m, three)) {
                    expected = std::to_string(
                        std::lcm(std::lcm(std::stoll(m[1]), std::stoll(m[2])), std::stoll(m[3])));
                } else if (std::regex_match(row.question, m, factors)) {
                    // The shown factors are divided out one by one and what remains is the missing
                    // factor: 60 = 2 × 2 × 3 × leaves 30, 15, then 5.
                    long long rest = std::stoll(m[1]);
                    long long largestShown = 1;
                    static const std::regex number(R"(\d+)");
                    // The iterator refers into this string, so it needs a named copy that lives
                    // through the loop; a temporary made from m[2] would be gone too early.
                    const std::string shown = m[2];
                    for (std::sregex_iterator it(shown.begin(), shown.end(), number), end;
                         it != end; ++it) {
                        const long long p = std::stoll(it->str());
                        ASSERT_EQ(rest % p, 0) << row.question;
                        rest /= p;
                        largestShown = std::max(largestShown, p);
                    }
                    // The missing factor has to be the largest one, though it may equal a shown
                    // one, as in 18 = 2 × 3 × 3.
                    EXPECT_GE(rest, largestShown) << row.question;
                    // Trial division up to the square root is enough, since a composite number has
                    // a divisor no larger than that.
                    for (long long d = 2; d * d <= rest; ++d)
                        ASSERT_NE(rest % d, 0) << "not prime: " << row.question;
                    expected = std::to_string(rest);
                } else if (std::regex_match(row.question, m, money)) {
                    const long long yuan = std::stoll(m[1]);
                    // The pattern demands two decimals, so the two parts join without loss: 2.25%
                    // is 200 + 25 = 225 basis points.
                    const long long basisPoints = 100 * std::stoll(m[2]) + std::stoll(m[3]);
                    const long long months = std::stoll(m[4]) * (m[5] == "年" ? 12 : 1);
                    // yuan × rate × years, in fen, half up: worked with whole numbers here too.
                    const long long scaled = yuan * basisPoints * months;  // in 1/1200 fen
                    // Doubling the remainder avoids fractions: 945000 / 1200 is 787 with 600 left,
                    // and 600 × 2 reaches 1200, so the result is 788.
                    const long long fen = scaled / 1200 + (scaled % 1200 * 2 >= 1200 ? 1 : 0);
                    // The fen are padded to two digits because the keys are compared as text: 505
                    // fen must read 5.05.
                    expected = std::to_string(fen / 100) + "." + (fen % 100 < 10 ? "0" : "") +
                               std::to_string(fen % 100);
                    EXPECT_EQ(row.closing, ")元");
                } else if (std::regex_match(row.question, m, zeros)) {
                    expected = std::to_string(zerosByRule(std::stoll(m[1])));
                } else if (std::regex_match(row.question, m, written)) {
                    expected = std::to_string(fromChinese(m[1]));
                } else {
                    ADD_FAILURE() << "question does not parse: [" << row.question << "]";
                    // Without a parsed question there is no expected key, so the row skips the
                    // comparison below.
                    continue;
                }
                ASSERT_EQ(row.key, expected) << row.question;
            }
        }
        EXPECT_GE(keys.size(), 3u) << "the keys hardly vary";
    }
}

TEST(Tab7Rows, EachLevelIsHarderThanTheOneBelow) {
    // Larger numbers from 简单 to 较难, measured by the largest key or the longest number.
    auto largestKey = [](std::string_view name) {
        long long most = 0;
        // Each topic is drawn from the same seed, so the comparison of levels gives the same
        // result on every run.
        MtRandom random(5);
        for (int i = 0; i < 2000; ++i)
            most = std::max(most, std::stoll(findWordedTopic(name)->draw(random).key));
        return most;
    };
    EXPECT_LT(largestKey("求最小公倍数（简单）"), largestKey("求最小公倍数（中等）"));
    EXPECT_LT(largestKey("写数字（简单）"), largestKey("写数字（中等）"));
    EXPECT_LT(largestKey("写数字（中等）"), largestKey("写数字（较难）"));
    // The keys of the reading topics are counts of zeros, small numbers that may tie, so equality
    // is allowed here.
    EXPECT_LE(largestKey("读数字（简单）"), largestKey("读数字（较难）"));
}

namespace {

class Tab7 : public StartedWindow {
protected:
    // columns() is static because it runs before the base class is constructed.
    Tab7() : StartedWindow(columns()) {}
    static Columns columns() {
        Columns c = tab1Columns();
        c["最大公约数"] =
            splitList("求最大公约数（简单）,求最大公约数（中等）,求最大公约数（较难）");
        c["最小公倍数"] =
            splitList("求最小公倍数（简单）,求最小公倍数（中等）,求最小公倍数（较难）");
        c["分解质因素"] = splitList("分解因数（简单）,分解因数（中等）,分解因数（较难）");
        // The two literals join into one list, so the comma at the end of the first piece has to
        // stay.
        c["利息计算"] = splitList(
            "活期利息计算,三月整存利息,六月整存利息,一年整存利息,二年整存利息,三年整存利息,"
            "五年整存利息");
        c["读数字"] = splitList("读数字（简单）,读数字（中等）,读数字（较难）");
        c["写数字"] = splitList("写数字（简单）,写数字（中等）,写数字（较难）");
        return c;
    }
};

}  // namespace

TEST_F(Tab7, EveryTopicFillsPageZeroAndIsMarkedThere) {
    Form1& f = rig.form;
    rig.selectTab(7);
    MtRandom source(3);
    for (const Page0Topic* worded : wordedTopics()) {
        const Page0Topic& topic = *worded;
        SCOPED_TRACE(std::string(topic.name));
        // The window draws from the scripted queue, which is filled before the click and emptied
        // at the end of each round, so no topic starts on values left by another.
        for (int i = 0; i < 2000; ++i) rig.random.push(source.next());
        // Old text is put in first, so the check for empty boxes shows that the new set cleared
        // them.
        for (TextBox& t : f.Text1) t.setText("9");
        ASSERT_TRUE(rig.clickTopic(std::string(topic.name)));
        EXPECT_TRUE(f.Frame1[0].visible());
        EXPECT_FALSE(f.Frame1[7].visible());
        EXPECT_EQ(f.Frame1[0].caption(), topic.caption);
        EXPECT_EQ(f.focused(), &f.Text1[0]);
        EXPECT_EQ(f.Picture17.visible(), !topic.wide) << "long rows take the decoration's room";
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(f.Text1[i].text(), "") << "a new set starts with empty boxes";
            EXPECT_FALSE(f.answerKey[static_cast<std::size_t>(i)].empty());
            EXPECT_EQ(f.Text1[i].left(), f.Label33[i].left() + f.Label33[i].width());
        }
        f.Text1[0].setText(f.answerKey[0]);
        f.click(f.Command2);
        EXPECT_EQ(f.Label34[0].caption(), ") √");
        // rfind with position 0 tests only the beginning of the verdict; the words after it are
        // left open.
        EXPECT_EQ(f.Label2.caption().rfind("您答对了", 0), 0u);
        while (rig.random.left() > 0) rig.random.next();
    }
    // A set of another topic of the page brings the decoration back.
    for (int i = 0; i < 200; ++i) rig.random.push(source.next());
    ASSERT_TRUE(rig.clickTopic("求最大公约数（简单）"));
    EXPECT_TRUE(f.Picture17.visible());
}
