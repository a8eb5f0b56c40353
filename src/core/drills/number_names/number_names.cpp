/*
 * Draws reading and writing exercises for page 0 from random numbers rich in zeros. A topic's draw
 * function fixes only the range of digit counts; the number is then built digit by digit, and
 * question and key both come from that one number, so they cannot disagree. Filling a page means
 * finding the topic by name and handing it to fillPage0Topic, which calls the draw function for
 * its rows.
 */
#include "drills/number_names/number_names.h"

#include <array>

#include "common/numbers.h"
#include "drills/number_names/chinese_numbers.h"

namespace zorvel {

namespace {

using R = RandomSource;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// A number with many zeros, as reading exercises like them: each digit after the first is 0
// about half of the time.
long long zeroRichNumber(R& r, int digits) {
    // The first digit is never 0, so the result has exactly `digits` digits; 5, 0, 3, 0 grows as
    // 5, 50, 503, 5030.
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

// The grades differ only in length: 4 to 5, 6 to 8 and 9 to 12 digits.
constexpr std::array<Page0Topic, 6> kTopics{{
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
constexpr TopicTable<Page0Topic> kTable{kTopics};

}  // namespace

const TopicTable<Page0Topic>& numberNamesSubject() {
    return kTable;
}

bool fillNumberNamesPage(Form1& form, std::string_view name) {
    const Page0Topic* topic = kTable.find(name);
    // Returns before the form is touched, so an unknown name leaves the page as it was.
    if (topic == nullptr) return false;
    fillPage0Topic(form, *topic);
    return true;
}

}  // namespace zorvel
