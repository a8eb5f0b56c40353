#include "drills/patterns/number_facts.h"

#include <array>
#include <utility>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// A row that is already in the set is drawn again, a few times at most: a topic with fewer than
// ten different rows (the complements of 10) keeps a repeat.
constexpr int kTriesForANewRow = 20;

template <typename DrawRow>
Tab4Set tenRows(DrawRow drawRow) {
    Tab4Set set;
    auto repeated = [&set](const Tab4Exercise& row) {
        for (const Tab4Exercise& earlier : set.rows)
            if (earlier.question == row.question && earlier.after == row.after) return true;
        return false;
    };
    for (int i = 0; i < kRows; ++i) {
        Tab4Exercise row = drawRow();
        for (int t = 1; t < kTriesForANewRow && repeated(row); ++t) row = drawRow();
        set.rows.push_back(std::move(row));
    }
    return set;
}

// A ÷ d with a remainder from 1 to d - 1: the quotient is either shown (the child finds what is
// left over) or not (the child does the whole division).
Tab4Exercise remainder(R& r, long long dLo, long long dHi, long long qLo, long long qHi,
                       bool showQuotient) {
    const long long d = draw(r, dLo, dHi);
    const long long q = draw(r, qLo, qHi);
    const long long rest = draw(r, 1, d - 1);
    const std::string division = spaced(q * d + rest) + " ÷" + spaced(d);
    if (showQuotient) return {division + " =" + spaced(q) + " ……（", "）", plain(rest)};
    return {division + " 的余数是（", "）", plain(rest)};
}

// Two different numbers from lo to hi: how many more the larger is, or how many fewer the
// smaller.
Tab4Exercise comparison(R& r, long long lo, long long hi, bool more) {
    const long long larger = draw(r, lo + 1, hi);
    const long long smaller = draw(r, lo, larger - 1);
    if (more)
        return {spaced(larger) + " 比" + spaced(smaller) + " 多（", "）", plain(larger - smaller)};
    return {spaced(smaller) + " 比" + spaced(larger) + " 少（", "）", plain(larger - smaller)};
}

// The puppies and the fewer birds of the picture page.
Tab4Set picture(R& r, long long mostPuppies) {
    Tab4Set set;
    set.puppies = static_cast<int>(draw(r, 3, mostPuppies));
    set.birds = static_cast<int>(draw(r, 1, set.puppies - 1));
    set.rows.push_back({"", "", plain(set.puppies - set.birds)});
    return set;
}

std::string listed(const std::vector<long long>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        out += (i == 0 ? "" : "、") + spaced(numbers[i]);
    return out;
}

// `count` different numbers from lo to hi, without a second try: each draw from lo to
// hi - (count - 1) is lifted by its rank among the draws (ties in draw order), which keeps the
// order of the draws and makes equal draws different.
std::vector<long long> differentNumbers(R& r, int count, long long lo, long long hi) {
    std::vector<long long> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(draw(r, lo, hi - (count - 1)));
    std::vector<long long> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        long long rank = 0;
        for (std::size_t j = 0; j < drawn.size(); ++j)
            if (drawn[j] < drawn[i] || (drawn[j] == drawn[i] && j < i)) ++rank;
        out.push_back(drawn[i] + rank);
    }
    return out;
}

// One number of the ordered list: the k-th from the smallest (or the largest) up.
Tab4Exercise ordering(R& r, int count, long long lo, long long hi, bool eitherWay) {
    const std::vector<long long> numbers = differentNumbers(r, count, lo, hi);
    const bool upwards = !eitherWay || draw(r, 0, 1) == 0;
    const long long k = draw(r, 1, count);
    // The k-th in the order asked is the one with k - 1 numbers before it in that order.
    long long answer = 0;
    for (long long x : numbers) {
        long long before = 0;
        for (long long y : numbers)
            if (upwards ? y < x : y > x) ++before;
        if (before == k - 1) answer = x;
    }
    return {listed(numbers) + (upwards ? " 从小到大" : " 从大到小") + "排列，第" + spaced(k) +
                " 个数是（",
            "）", plain(answer)};
}

// What a number needs to make a whole ten, hundred or thousand.
Tab4Exercise complementOf(long long a, long long whole) {
    return {spaced(a) + " +（", "）=" + spaced(whole), plain(whole - a)};
}

Tab4Exercise complement(R& r, long long lo, long long hi, long long whole) {
    return complementOf(draw(r, lo, hi), whole);
}

// n numbers from lo to hi whose average is a whole number: the last one is drawn among the values
// that make the sum a multiple of n, so no draw is ever thrown away.
Tab4Exercise average(R& r, long long nLo, long long nHi, long long lo, long long hi) {
    const long long n = draw(r, nLo, nHi);
    std::vector<long long> numbers;
    long long sum = 0;
    for (long long i = 1; i < n; ++i) {
        numbers.push_back(draw(r, lo, hi));
        sum += numbers.back();
    }
    const long long first = lo + (n - (sum + lo) % n) % n;  // the smallest that fits
    const long long last = first + n * draw(r, 0, (hi - first) / n);
    numbers.push_back(last);
    sum += last;
    return {listed(numbers) + " 的平均数是（", "）", plain(sum / n)};
}

// The numbers from lo to hi, each once, in a shuffled order.
std::vector<long long> shuffled(R& r, long long lo, long long hi) {
    std::vector<long long> numbers;
    for (long long x = lo; x <= hi; ++x) numbers.push_back(x);
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
        std::swap(numbers[i],
                  numbers[static_cast<std::size_t>(draw(
                      r, static_cast<long long>(i), static_cast<long long>(numbers.size()) - 1))]);
    return numbers;
}

// The complements of 10: each of 1 to 9 once, and a tenth row drawn among them.
Tab4Set complementsOfTen(R& r) {
    Tab4Set set;
    for (long long a : shuffled(r, 1, 9)) set.rows.push_back(complementOf(a, 10));
    set.rows.push_back(complementOf(draw(r, 1, 9), 10));
    return set;
}

// Each number from lo to lo + 9 once, in a shuffled order, to the given power.
Tab4Set powers(R& r, long long lo, int power) {
    Tab4Set set;
    for (long long x : shuffled(r, lo, lo + kRows - 1)) {
        long long value = 1;
        for (int p = 0; p < power; ++p) value *= x;
        set.rows.push_back({spaced(x) + (power == 2 ? "² =（" : "³ =（"), "）", plain(value)});
    }
    return set;
}

// The rows read like a table: topic, page, what one exercise draws, wide rows.
constexpr std::array<Tab4Topic, 19> kTopics{{
    // A ÷ d = q …… (r): d 2–9, q 1–9, the quotient shown.
    {"求余数（简单）", 5,
     [](R& r) { return tenRows([&] { return remainder(r, 2, 9, 1, 9, true); }); }, false},
    // A ÷ d 的余数是 (r): d 2–9, q 10–99, a three-digit dividend.
    {"求余数（中等）", 5,
     [](R& r) { return tenRows([&] { return remainder(r, 2, 9, 10, 99, false); }); }, false},
    // A ÷ d 的余数是 (r): d 11–49, q 10–30, a two-digit divisor.
    {"求余数（较难）", 5,
     [](R& r) { return tenRows([&] { return remainder(r, 11, 49, 10, 30, false); }); }, false},
    // Page 6: 3 to 20 puppies, fewer birds; how many more puppies.
    {"多多少（简单）", 6, [](R& r) { return picture(r, 20); }, false},
    // Page 8: a 比 b 多 (a - b), b < a ≤ 99.
    {"多多少（较难）", 8, [](R& r) { return tenRows([&] { return comparison(r, 10, 99, true); }); },
     false},
    // Page 8: a 比 b 少 (b - a), a < b ≤ 20.
    {"少多少（简单）", 8, [](R& r) { return tenRows([&] { return comparison(r, 1, 20, false); }); },
     false},
    // Page 8: a 比 b 少 (b - a), 10 ≤ a < b ≤ 99.
    {"少多少（较难）", 8,
     [](R& r) { return tenRows([&] { return comparison(r, 10, 99, false); }); }, false},
    // 4 different numbers 1–50, from the smallest: the k-th.
    {"数字排序（简单）", 5,
     [](R& r) { return tenRows([&] { return ordering(r, 4, 1, 50, false); }); }, false},
    // 5 different numbers 10–99, either way: the k-th.
    {"数字排序（中等）", 5,
     [](R& r) { return tenRows([&] { return ordering(r, 5, 10, 99, true); }); }, false},
    // 6 different numbers 100–999, either way: the k-th. The longest rows of the page.
    {"数字排序（困难）", 5,
     [](R& r) { return tenRows([&] { return ordering(r, 6, 100, 999, true); }); }, true},
    // a + (x) = 10: each a from 1 to 9 once, and one of them again.
    {"求补数（简单）", 5, complementsOfTen, false},
    // a + (x) = 100, a 11–99.
    {"求补数（中等）", 5, [](R& r) { return tenRows([&] { return complement(r, 11, 99, 100); }); },
     false},
    // a + (x) = 1000, a 101–999.
    {"求补数（较难）", 5,
     [](R& r) { return tenRows([&] { return complement(r, 101, 999, 1000); }); }, false},
    // The average of 2 or 3 numbers 1–20.
    {"求平均数（简单）", 5, [](R& r) { return tenRows([&] { return average(r, 2, 3, 1, 20); }); },
     false},
    // The average of 3 or 4 numbers 10–99.
    {"求平均数（中等）", 5, [](R& r) { return tenRows([&] { return average(r, 3, 4, 10, 99); }); },
     false},
    // The average of 4 or 5 numbers 100–500.
    {"求平均数（较难）", 5,
     [](R& r) { return tenRows([&] { return average(r, 4, 5, 100, 500); }); }, false},
    // a² for each a from 1 to 10 once.
    {"10以内平方计算", 5, [](R& r) { return powers(r, 1, 2); }, false},
    // a² for each a from 11 to 20 once.
    {"20以内平方计算", 5, [](R& r) { return powers(r, 11, 2); }, false},
    // a³ for each a from 1 to 10 once.
    {"10以内立方计算", 5, [](R& r) { return powers(r, 1, 3); }, false},
}};
constexpr TopicTable<Tab4Topic> kTable{kTopics};

// Keys of up to four digits ("1000") fit the box.
constexpr int kPage5BoxWidth = 600;

void fillPage5(Form1& f, const Tab4Topic& topic, const Tab4Set& drawn) {
    if (topic.wide) f.Picture8.hide();
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 5};
    for (int i = 0; i < kRows; ++i) {
        const Tab4Exercise& row = drawn.rows[static_cast<std::size_t>(i)];
        f.Text7[i].setWidth(kPage5BoxWidth);
        set.rows.push_back({.question = row.question,
                            .closing = row.after,
                            .key = row.key,
                            .alternative = row.key,
                            .boxGap = 100,
                            .markGap = 300});
        f.Text7[i].setText({});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage5, kPage5Marks, kPage5BoxWidth);
}

void fillPage6(Form1& f, const Tab4Topic& topic, const Tab4Set& drawn) {
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 6};
    set.rows.push_back({.question = std::string(kPictureQuestion),
                        .closing = std::string(kPictureClosing),
                        .key = drawn.rows.front().key,
                        .picture = CountedPicture{drawn.puppies, drawn.birds}});
    showSet(f, std::move(set));
    // A new picture: the last answer and its verdict belong to the old one.
    f.Text8.setText({});
    f.Label21.setCaption({});
    // Dispatch puts the focus on the pattern page's first box, which this page hides.
    f.setFocus(f.Text8);
}

void fillPage8(Form1& f, const Tab4Topic& topic, const Tab4Set& drawn) {
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.name), .page = 8};
    for (int i = 0; i < kRows; ++i) {
        const Tab4Exercise& row = drawn.rows[static_cast<std::size_t>(i)];
        set.rows.push_back(
            {.question = row.question, .closing = row.after, .key = row.key, .markGap = 100});
        f.Text11[i].setText({});
    }
    showSet(f, std::move(set));
    f.setFocus(f.Text11[0]);
}

}  // namespace

std::span<const Tab4Topic> tab4Topics() {
    return kTopics;
}

const Tab4Topic* findTab4Topic(std::string_view name) {
    return kTable.find(name);
}

void fillNumberFactPage(Form1& f, const Tab4Topic& topic) {
    const Tab4Set set = topic.draw(f.random());
    openDrillPage(f, topic.page, topic.name);
    switch (topic.page) {
        case 6: fillPage6(f, topic, set); break;
        case 8: fillPage8(f, topic, set); break;
        default: fillPage5(f, topic, set); break;
    }
}

}  // namespace zorvel
