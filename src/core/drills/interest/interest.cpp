/*
 * Makes savings-interest exercises in integer arithmetic: principal in yuan, rate in hundredths of
 * a percent, interest in fen. Each topic row ties a caption to a draw function for one Term;
 * interest() picks the principal, the rate and, for a current account, the months, then words the
 * question and formats the key. Page filling finds the topic by name and hands it on.
 */
#include "drills/interest/interest.h"

#include <array>

#include "common/numbers.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// The money and the rate as a passbook shows them: yuan, and a yearly rate in percent.
std::string percent(long long basisPoints) {
    // The extra 0 keeps two decimals when the remainder is below 10: 300 gives 3.00 and 1205 gives
    // 12.05.
    std::string s = plain(basisPoints / 100) + "." + (basisPoints % 100 < 10 ? "0" : "") +
                    plain(basisPoints % 100);
    return s + "%";
}

std::string yuanWithFen(long long fen) {
    return plain(fen / 100) + "." + (fen % 100 < 10 ? "0" : "") + plain(fen % 100);
}

// A term of 0 months marks the current account, whose length and wording are set anew for each
// question.
struct Term {
    long long months;
    std::string_view words;          // how the question says the time
    std::array<long long, 3> rates;  // yearly rates to choose from, in hundredths of a percent
};

Page0Exercise interest(R& r, const Term& term) {
    const long long principal = 100 * draw(r, 10, 200);  // 1000 to 20000 yuan
    // The index range 0 to 2 matches the three rates of a Term and has to change with that array's
    // size.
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

constexpr std::array<Page0Topic, 7> kTopics{{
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
}};
constexpr TopicTable<Page0Topic> kTable{kTopics};

}  // namespace

long long interestFen(long long principalYuan, long long rateBasisPoints, long long months) {
    // fen = yuan × 100 × (bp / 10000) × months / 12, rounded half up.
    const long long numerator = principalYuan * rateBasisPoints * months;
    // The factor 100 for fen against 10000 for the rate leaves 100, times 12 months. For 1000 yuan
    // at 35 over 5 months the numerator is 175000, and (350000 + 1200) / 2400 truncates to 146
    // fen, shown as 1.46.
    const long long denominator = 100LL * 12;
    return (2 * numerator + denominator) / (2 * denominator);
}

const TopicTable<Page0Topic>& interestSubject() {
    return kTable;
}

// An unknown name returns before the form is touched.
bool fillInterestPage(Form1& form, std::string_view name) {
    const Page0Topic* topic = kTable.find(name);
    if (topic == nullptr) return false;
    fillPage0Topic(form, *topic);
    return true;
}

}  // namespace zorvel
