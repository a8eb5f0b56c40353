#include "drills/divisors/divisors.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/new_rows.h"
#include "drills/number_names/chinese_numbers.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// Two numbers that share exactly the divisor g: g times two coprime factors.
Page0Exercise gcdOfMultiples(R& r, long long gLo, long long gHi, long long fLo, long long fHi) {
    const long long g = draw(r, gLo, gHi);
    long long x = 0;
    long long y = 0;
    // Coprime pairs are plentiful (about six in ten), so this ends quickly.
    do {
        x = draw(r, fLo, fHi);
        y = draw(r, fLo, fHi);
    } while (std::gcd(x, y) != 1 || x == y);
    return {spaced(g * x) + " 和 " + spaced(g * y) + " 最大公约数是：(", ")", plain(g)};
}

Page0Exercise lcmOfTwo(R& r, long long lo, long long hi) {
    long long a = 0;
    long long b = 0;
    do {
        a = draw(r, lo, hi);
        b = draw(r, lo, hi);
    } while (a == b);
    return {spaced(a) + " 和 " + spaced(b) + " 最小公倍数是：(", ")", plain(std::lcm(a, b))};
}

Page0Exercise lcmOfThree(R& r, long long lo, long long hi) {
    long long a = 0;
    long long b = 0;
    long long c = 0;
    do {
        a = draw(r, lo, hi);
        b = draw(r, lo, hi);
        c = draw(r, lo, hi);
    } while (a == b || b == c || a == c);
    return {spaced(a) + " 、" + spaced(b) + " 和 " + spaced(c) + " 最小公倍数是：(", ")",
            plain(std::lcm(std::lcm(a, b), c))};
}

// n written as its prime factors from the smallest up, the largest one left for the child.
Page0Exercise primeFactors(R& r, std::span<const long long> primes, int count) {
    std::vector<long long> factors;
    for (int i = 0; i < count; ++i)
        factors.push_back(primes[static_cast<std::size_t>(
            draw(r, 0, static_cast<long long>(primes.size()) - 1))]);
    std::sort(factors.begin(), factors.end());
    long long n = 1;
    for (long long p : factors) n *= p;
    std::string question = spaced(n) + " =";
    for (std::size_t i = 0; i + 1 < factors.size(); ++i) question += spaced(factors[i]) + " ×";
    return {question + " (", ")", plain(factors.back())};
}

constexpr std::array<long long, 4> kSmallPrimes{2, 3, 5, 7};
constexpr std::array<long long, 5> kMiddlePrimes{2, 3, 5, 7, 11};
constexpr std::array<long long, 7> kLargerPrimes{2, 3, 5, 7, 11, 13, 17};

// The money and the rate as a passbook shows them: yuan, and a yearly rate in percent.
std::string percent(long long basisPoints) {
    std::string s = plain(basisPoints / 100) + "." + (basisPoints % 100 < 10 ? "0" : "") +
                    plain(basisPoints % 100);
    return s + "%";
}

std::string yuanWithFen(long long fen) {
    return plain(fen / 100) + "." + (fen % 100 < 10 ? "0" : "") + plain(fen % 100);
}

struct Term {
    long long months;
    std::string_view words;          // how the question says the time
    std::array<long long, 3> rates;  // yearly rates to choose from, in hundredths of a percent
};

Page0Exercise interest(R& r, const Term& term) {
    const long long principal = 100 * draw(r, 10, 200);  // 1000 to 20000 yuan
    const long long rate = term.rates[static_cast<std::size_t>(draw(r, 0, 2))];
    long long months = term.months;
    std::string time(term.words);
    if (months == 0) {  // a current account: a number of months of its own
        months = draw(r, 2, 11);
        time = spaced(months) + "个月";
    }
    return {spaced(principal) + "元，年利率 " + percent(rate) + "，存" + time + "，利息是(", ")元",
            yuanWithFen(interestFen(principal, rate, months))};
}

constexpr Term kCurrent{0, "", {30, 35, 40}};
constexpr Term kThreeMonths{3, " 3个月", {110, 125, 135}};
constexpr Term kSixMonths{6, " 6个月", {130, 145, 155}};
constexpr Term kOneYear{12, " 1年", {150, 175, 200}};
constexpr Term kTwoYears{24, " 2年", {210, 225, 250}};
constexpr Term kThreeYears{36, " 3年", {275, 300, 325}};
constexpr Term kFiveYears{60, " 5年", {300, 325, 350}};

// A number with many zeros, as reading exercises like them: each digit after the first is 0
// about half of the time.
long long zeroRichNumber(R& r, int digits) {
    long long n = draw(r, 1, 9);
    for (int i = 1; i < digits; ++i) n = 10 * n + (draw(r, 0, 1) == 0 ? 0 : draw(r, 1, 9));
    return n;
}

Page0Exercise readZeros(R& r, int minDigits, int maxDigits) {
    const long long n = zeroRichNumber(r, static_cast<int>(draw(r, minDigits, maxDigits)));
    return {" 读" + spaced(n) + " 时，要读出几个“零”？(", ")", plain(zerosRead(n))};
}

Page0Exercise writeNumber(R& r, int minDigits, int maxDigits) {
    const long long n = zeroRichNumber(r, static_cast<int>(draw(r, minDigits, maxDigits)));
    return {" " + chineseReading(n) + " 写作：(", ")", plain(n)};
}

constexpr std::array<Tab7Topic, 20> kTopics{{
    {"求最大公约数（较难）", "求最大公约数(较难)   在括号内填入适当的数",
     [](R& r) { return gcdOfMultiples(r, 6, 40, 2, 15); }, false},
    {"求最小公倍数（简单）", "求最小公倍数(简单)   在括号内填入适当的数",
     [](R& r) { return lcmOfTwo(r, 2, 10); }, false},
    {"求最小公倍数（中等）", "求最小公倍数(中等)   在括号内填入适当的数",
     [](R& r) { return lcmOfTwo(r, 6, 30); }, false},
    {"求最小公倍数（较难）", "求最小公倍数(较难)   在括号内填入适当的数",
     [](R& r) { return lcmOfThree(r, 2, 15); }, false},
    {"分解因数（简单）", "分解质因数(简单)   填出最大的质因数",
     [](R& r) { return primeFactors(r, kSmallPrimes, 3); }, false},
    {"分解因数（中等）", "分解质因数(中等)   填出最大的质因数",
     [](R& r) { return primeFactors(r, kMiddlePrimes, 4); }, false},
    {"分解因数（较难）", "分解质因数(较难)   填出最大的质因数",
     [](R& r) { return primeFactors(r, kLargerPrimes, 5); }, false},
    {"活期利息计算", "活期利息计算   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kCurrent); }, true},
    {"三月整存利息", "三月整存利息   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kThreeMonths); }, true},
    {"六月整存利息", "六月整存利息   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kSixMonths); }, true},
    {"一年整存利息", "一年整存利息   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kOneYear); }, true},
    {"二年整存利息", "二年整存利息   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kTwoYears); }, true},
    {"三年整存利息", "三年整存利息   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kThreeYears); }, true},
    {"五年整存利息", "五年整存利息   利息＝本金×年利率×时间，得数保留两位小数",
     [](R& r) { return interest(r, kFiveYears); }, true},
    {"读数字（简单）", "读数字(简单)   读数时每级末尾的0不读，其他连续的0只读一个“零”",
     [](R& r) { return readZeros(r, 4, 5); }, true},
    {"读数字（中等）", "读数字(中等)   读数时每级末尾的0不读，其他连续的0只读一个“零”",
     [](R& r) { return readZeros(r, 6, 8); }, true},
    {"读数字（较难）", "读数字(较难)   读数时每级末尾的0不读，其他连续的0只读一个“零”",
     [](R& r) { return readZeros(r, 9, 12); }, true},
    {"写数字（简单）", "写数字(简单)   用阿拉伯数字写出下面各数",
     [](R& r) { return writeNumber(r, 4, 5); }, true},
    {"写数字（中等）", "写数字(中等)   用阿拉伯数字写出下面各数",
     [](R& r) { return writeNumber(r, 6, 8); }, true},
    {"写数字（较难）", "写数字(较难)   用阿拉伯数字写出下面各数",
     [](R& r) { return writeNumber(r, 9, 12); }, true},
}};
constexpr TopicTable<Tab7Topic> kTable{kTopics};

}  // namespace

long long interestFen(long long principalYuan, long long rateBasisPoints, long long months) {
    // fen = yuan × 100 × (bp / 10000) × months / 12, rounded half up.
    const long long numerator = principalYuan * rateBasisPoints * months;
    const long long denominator = 100LL * 12;
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace zorvel

namespace zorvel {

std::span<const Tab7Topic> tab7Topics() {
    return kTopics;
}

const Tab7Topic* findTab7Topic(std::string_view name) {
    return kTable.find(name);
}

bool fillTab7Page(Form1& f, std::string_view name) {
    const Tab7Topic* topic = findTab7Topic(name);
    if (topic == nullptr) return false;
    openDrillPage(f, 0, topic->caption);
    f.Picture17.setVisible(!topic->wide);
    ExerciseSet set{
        .topic = std::string(topic->name), .caption = std::string(topic->caption), .page = 0};
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const Page0Exercise row = asked.drawNew([&] { return topic->draw(f.random()); },
                                                [](const Page0Exercise& r) { return r.question; });
        f.Text1[i].setText({});
        set.rows.push_back({.question = row.question, .closing = row.closing, .key = row.key});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage0, kPage0Marks);
    return true;
}

}  // namespace zorvel
