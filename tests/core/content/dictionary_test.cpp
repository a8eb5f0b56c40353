// Tab 8: the dictionary text as built into the program, and myframe19, which shows it from the
// chosen entry on. Every check reads the real text, so an edit that breaks a property fails here.

#include "content/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/dispatch_table.h"
#include "common/utf8.h"
#include "support/catalogue_fixture.h"
#include "support/expression.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

const std::vector<std::string> kHeadings{
    "1、加法交换律",
    "2、加法结合律",
    "3、乘法交换律",
    "4、乘法结合律",
    "5、乘法分配律",
    "6、除法的性质",
    "7、等式",
    "8、方程式",
    "9、一元一次方程式",
    "10、分数",
    "11、分数的加减法则",
    "12、分数大小的比较",
    "13、分数乘整数",
    "14、分数乘分数",
    "15、分数除以整数",
    "16、真分数",
    "17、假分数",
    "18、带分数",
    "19、分数的基本性质",
    "20、一个数除以分数",
    "21、甲数除以乙数",
    "22、什么叫比",
    "23、什么叫比例",
    "24、比例的基本性质",
    "25、解比例",
    "26、正比例",
    "27、反比例",
    "28、百分数",
    "29、把小数化成百分数",
    "30、把百分数化成小数",
    "31、把分数化成百分数",
    "32、最大公约数",
    "33、互质数",
    "34、最小公倍数",
    "35、通分",
    "36、约分",
    "37、最简分数",
    "38、偶数和奇数",
    "39、质数（素数）",
    "40、合数",
    "41、利息＝本金×利率×时间",
    "42、利率",
    "43、自然数",
    "44、循环小数",
    "45、不循环小数",
    "46、无限不循环小数",
    "47、什么叫代数?",
    "48、什么叫代数式?",
    "49、和倍问题",
    "50、差倍问题",
    "51、植树问题",
    "52、盈亏问题",
    "53、相遇问题",
    "54、追及问题",
    "55、流水问题",
    "56、浓度问题",
    "57、利润与折扣问题",
    "58、单位间进率",
    "59、面积单位换算",
    "60、体(容)积单位换算",
    "61、重量单位换算",
    "62、人民币单位换算",
    "63、时间单位换算",
    "64、小学数学几何形体周长 面积 体积计算公式",
};

const char* const kSubItems[] = {"⑴", "⑵", "⑶", "⑷", "⑸", "⑹", "⑺", "⑻", "⑼", "⑽",
                                 "⑾", "⑿", "⒀", "⒁", "⒂", "⒃", "⒄", "⒅", "⒆"};

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

std::size_t codePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The entry number a line begins with ("12、..."), or 0.
int entryNumber(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0 || digits > 2 || line.substr(digits, 3) != "、") return 0;
    return std::stoi(std::string(line.substr(0, digits)));
}

struct Entry {
    int number;
    std::vector<std::string> lines;  // the heading line first
};

std::vector<Entry> entries(std::string_view text) {
    std::vector<Entry> out;
    for (const std::string& line : splitLines(text)) {
        if (const int n = entryNumber(line)) out.push_back({n, {}});
        if (!out.empty()) out.back().lines.push_back(line);
    }
    return out;
}

// The names of the catalogue's dictionary titles: dispatch rows 20 and 21, split at either comma.
std::vector<std::string> tab8Names() {
    std::vector<std::string> names;
    for (const DispatchRow& row : dispatchRows()) {
        if (row.tab != 8) continue;
        std::string list(row.topics);
        for (std::size_t at; (at = list.find("，")) != std::string::npos;) list.replace(at, 3, ",");
        for (const auto& name : splitList(list)) names.push_back(*name);
    }
    return names;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

bool isExampleChar(char32_t c) {
    return (c >= U'0' && c <= U'9') ||
           std::u32string_view(U".+-×÷:：/%()=<>又").find(c) != std::u32string_view::npos;
}
bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'π' || c == U'²' ||
           c == U'³';
}

}  // namespace

// ---- the text ----

TEST(DictionaryText, EntriesAreTheSixtyFourHeadingsInOrder) {
    const std::vector<Entry> all = entries(dictionaryText());
    ASSERT_EQ(all.size(), kHeadings.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kHeadings[i]);
        EXPECT_EQ(all[i].number, static_cast<int>(i) + 1);
        const std::string& head = all[i].lines.front();
        ASSERT_TRUE(head.starts_with(kHeadings[i]));
        // The heading ends there: a colon and the definition follow, or nothing.
        const std::string rest = head.substr(kHeadings[i].size());
        EXPECT_TRUE(rest.empty() || rest.starts_with("：")) << head;
    }
    EXPECT_EQ(splitLines(dictionaryText()).front(),
              "1、加法交换律：两数相加交换加数的位置，和不变。");
}

TEST(DictionaryText, LinesEndInCrLfAndEntriesAreApartByOneEmptyLine) {
    const std::string_view text = dictionaryText();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
    EXPECT_FALSE(text.ends_with("\r\n"));
    // About 5,900 characters, as the page was designed for.
    EXPECT_GT(codePoints(text), 5600u);
    EXPECT_LT(codePoints(text), 6200u);

    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
        if (entryNumber(line) > 1) {
            // An entry starts after exactly one empty line.
            ASSERT_GE(i, 2u);
            EXPECT_TRUE(lines[i - 1].empty());
            EXPECT_FALSE(lines[i - 2].empty());
        } else if (line.empty()) {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_GT(entryNumber(lines[i + 1]), 1);
        } else if (entryNumber(line) == 0) {
            // A continuation line is indented.
            EXPECT_TRUE(line.starts_with(" "));
        }
        EXPECT_FALSE(line.ends_with(" "));
    }
}

// Dispatch looks an entry up by the first occurrence of a name's first three characters, so a
// number with its mark may stand nowhere else in the text before its own entry.
TEST(DictionaryText, EachNumberWithItsMarkFirstOccursAtItsEntry) {
    const std::string_view text = dictionaryText();
    for (std::size_t i = 0; i < kHeadings.size(); ++i) {
        const std::string& heading = kHeadings[i];
        const std::string number = std::to_string(i + 1) + "、";
        // A one-digit number reads on to the heading's first character: "2、加" and "12、" differ.
        const std::string key = i < 9 ? heading.substr(0, number.size() + 3) : number;
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string_view::npos) << heading;
        EXPECT_TRUE(text.substr(at).starts_with(heading)) << heading;
        EXPECT_TRUE(at == 0 || text.substr(at - 2, 2) == "\r\n") << heading;
    }
}

TEST(DictionaryText, OnlyEntries48And51And64HaveSubItemsNumberedFromOne) {
    for (const Entry& e : entries(dictionaryText())) {
        SCOPED_TRACE(kHeadings[static_cast<std::size_t>(e.number - 1)]);
        std::vector<std::string> numerals;
        for (const std::string& line : e.lines)
            for (const char* numeral : kSubItems)
                if (line.find(numeral) != std::string::npos) {
                    // A sub-item begins its line, after the indent, and one space follows its
                    // numeral: the numeral is a mark already, "⑴、" would be two.
                    const std::size_t start = line.find_first_not_of(' ');
                    EXPECT_EQ(line.compare(start, std::string_view(numeral).size(), numeral), 0)
                        << line;
                    EXPECT_EQ(line.compare(start + std::string_view(numeral).size(), 1, " "), 0)
                        << line;
                    numerals.push_back(numeral);
                }
        const bool carries = e.number == 48 || e.number == 51 || e.number == 64;
        EXPECT_EQ(!numerals.empty(), carries);
        for (std::size_t k = 0; k < numerals.size(); ++k) EXPECT_EQ(numerals[k], kSubItems[k]);
        if (e.number == 64) {
            EXPECT_EQ(numerals.size(), 19u);
        }
    }
}

TEST(DictionaryText, Entry64HasNineteenFormulasWithTheirLetterForms) {
    const Entry e = entries(dictionaryText()).back();
    ASSERT_EQ(e.number, 64);
    // "⑴ 名称=文字公式，字母公式": the words, then the letter form after a full-width comma.
    // (the regex reads bytes: "，" shares two of its three with "（", so it is counted apart)
    const std::regex formula("^ +\\S+ [^ =]+=[^ ]+，[CSV]=[^ ]+$");
    int formulas = 0;
    for (const std::string& line : e.lines)
        if (line.find("=") != std::string::npos && entryNumber(line) == 0) {
            EXPECT_TRUE(std::regex_match(line, formula)) << line;
            EXPECT_EQ(line.find("，"), line.rfind("，")) << line;
            ++formulas;
        }
    EXPECT_EQ(formulas, 19);
    // The legend explains every letter that a letter form uses.
    const std::string legend = e.lines.at(1);
    ASSERT_TRUE(legend.starts_with("    字母的意思：")) << legend;
    for (const std::string& line : e.lines) {
        const std::size_t comma = line.rfind("，");
        if (line == legend || entryNumber(line) != 0 || comma == std::string::npos) continue;
        for (const char32_t c : decode(line.substr(comma + 3))) {
            if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'π') {
                const std::string letter = encode(std::u32string(1, c));
                EXPECT_NE(legend.find(letter), std::string::npos)
                    << "the legend does not explain " << letter << " of " << line;
            }
        }
    }
    EXPECT_NE(
        std::find(e.lines.begin(), e.lines.end(), "    ⑴ 长方形的周长=（长+宽）×2，C=(a+b)×2"),
        e.lines.end());
}

// The lines of entry 63 about the calendar, after its table.
bool isCalendarNote(const std::string& line) {
    for (const char* head : {"    大月：", "    小月：", "    2月：", "    四年一闰："})
        if (line.starts_with(head)) return true;
    return false;
}

// Entries 58 to 63 are tables, one equivalence a line; each is checked against the units' sizes.
TEST(DictionaryText, UnitTablesHoldOneTrueEquivalenceALine) {
    using Units = std::map<std::string, std::int64_t>;
    const Units length{{"千米", 1000000}, {"米", 1000}, {"分米", 100}, {"厘米", 10}, {"毫米", 1}};
    const Units area{{"平方千米", 1000000000000}, {"公顷", 10000000000}, {"平方米", 1000000},
                     {"平方分米", 10000},         {"平方厘米", 100},     {"平方毫米", 1}};
    const Units volume{
        {"立方米", 1000000}, {"立方分米", 1000}, {"升", 1000}, {"立方厘米", 1}, {"毫升", 1}};
    const Units weight{{"吨", 1000000}, {"千克", 1000}, {"公斤", 1000}, {"斤", 500}, {"克", 1}};
    const Units money{{"元", 100}, {"角", 10}, {"分", 1}};
    // Seconds, and months for centuries, years and months; a common or leap year in days.
    const Units time{
        {"世纪", 1200},           {"年", 12},    {"个月", 1},  {"月", 1},  {"平年1年", 365 * 86400},
        {"闰年1年", 366 * 86400}, {"日", 86400}, {"时", 3600}, {"分", 60}, {"秒", 1}};
    const std::map<int, const Units*> tables{{58, &length}, {59, &area},  {60, &volume},
                                             {61, &weight}, {62, &money}, {63, &time}};
    const std::regex equivalence("^ +(平年1年|闰年1年|1([^0-9=]+))=([0-9]+)([^0-9=]+)$");
    bool sawHours = false;
    for (const Entry& e : entries(dictionaryText())) {
        const auto table = tables.find(e.number);
        if (table == tables.end()) continue;
        SCOPED_TRACE(e.lines.front());
        ASSERT_GE(e.lines.size(), 4u);
        for (std::size_t k = 1; k < e.lines.size(); ++k) {
            const std::string& line = e.lines[k];
            if (line.empty() || isCalendarNote(line)) continue;
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, equivalence)) << line;
            const std::string from = m[2].matched ? m[2].str() : m[1].str();
            const Units& units = *table->second;
            ASSERT_TRUE(units.count(from) && units.count(m[4].str())) << line;
            EXPECT_EQ(units.at(from), std::stoll(m[3].str()) * units.at(m[4].str())) << line;
        }
        sawHours =
            sawHours || std::find(e.lines.begin(), e.lines.end(), "    1时=60分") != e.lines.end();
    }
    EXPECT_TRUE(sawHours);
}

// The months that entry 63 calls 大月 and 小月, with February, make up the year it states, in
// common and in leap years; the leap-year rule gives its own examples.
TEST(DictionaryText, TheMonthsAddUpToTheYear) {
    const Entry e = entries(dictionaryText()).at(62);
    ASSERT_EQ(e.number, 63);
    const auto line = [&](std::string_view head) {
        const auto it = std::find_if(e.lines.begin(), e.lines.end(),
                                     [&](const std::string& l) { return l.starts_with(head); });
        EXPECT_NE(it, e.lines.end()) << head;
        return it == e.lines.end() ? std::string() : *it;
    };
    const std::regex monthList("^ +(?:大|小)月：((?:[0-9]|、)+)月，每月([0-9]+)日。$");
    std::set<int> months;
    int days = 0;  // of the months but February
    for (const char* head : {"    大月：", "    小月："}) {
        std::smatch m;
        const std::string l = line(head);
        ASSERT_TRUE(std::regex_match(l, m, monthList)) << l;
        const std::string list = m[1].str();
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find("、", at);
            const int month = std::stoi(list.substr(at, end - at));
            EXPECT_TRUE(months.insert(month).second) << month << " is named twice";
            days += std::stoi(m[2].str());
            at = end == std::string::npos ? list.size() : end + 3;
        }
    }
    months.insert(2);
    EXPECT_EQ(months, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    std::smatch feb;
    const std::string february = line("    2月：");
    ASSERT_TRUE(
        std::regex_match(february, feb, std::regex("^ +2月：平年([0-9]+)日，闰年([0-9]+)日。$")))
        << february;
    EXPECT_NE(std::find(e.lines.begin(), e.lines.end(),
                        "    平年1年=" + std::to_string(days + std::stoi(feb[1].str())) + "日"),
              e.lines.end());
    EXPECT_NE(std::find(e.lines.begin(), e.lines.end(),
                        "    闰年1年=" + std::to_string(days + std::stoi(feb[2].str())) + "日"),
              e.lines.end());
    const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const std::string rule = line("    四年一闰：");
    const std::regex example("([0-9]{4})年是(闰年|平年)");
    int examples = 0;
    for (auto it = std::sregex_iterator(rule.begin(), rule.end(), example);
         it != std::sregex_iterator(); ++it, ++examples)
        EXPECT_EQ(leap(std::stoi((*it)[1].str())), (*it)[2].str() == "闰年") << (*it)[0].str();
    EXPECT_GE(examples, 2);
}

// Every worked example with numbers only ("(27+36)+64=27+(36+64)=127", "2/3=8/12<9/12=3/4") is
// computed. Examples with letters, and values that run on ("0.333……"), are not numbers to check.
TEST(DictionaryText, WorkedExamplesAreRight) {
    const std::u32string text = decode(dictionaryText());
    std::vector<std::u32string> checked;
    for (std::size_t i = 0; i < text.size();) {
        if (!isExampleChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isExampleChar(text[end])) ++end;
        const std::u32string run = text.substr(i, end - i);
        const bool nextToLetter = (i > 0 && isLetter(text[i - 1])) ||
                                  (end < text.size() && (isLetter(text[end]) || text[end] == U'…'));
        const bool relation = run.find_first_of(U"=<>") != std::u32string::npos;
        const bool open =
            std::u32string_view(U"=<>").find(run.front()) != std::u32string_view::npos ||
            std::u32string_view(U"=<>").find(run.back()) != std::u32string_view::npos;
        // "例如：3：4=6：8": a colon before the numbers labels them, it is no ratio
        std::u32string_view body = run;
        while (!body.empty() && body.front() == U'：') body.remove_prefix(1);
        if (relation && !nextToLetter && !open && !body.empty()) {
            // A fraction bar binds tighter than × and ÷ ("6÷2/3" is 6 divided by two thirds),
            // "%" is a hundredth, "又" joins a mixed number, "：" (or ":") is a ratio.
            EXPECT_EQ(chainFault(encode(body), kWorkedExamples), "") << encode(run);
            checked.push_back(std::u32string(body));
        }
        i = end;
    }
    // The reader found the examples; a parser that skipped them all would pass vacuously.
    for (const std::u32string want : {U"(27+36)+64=27+(36+64)=127", U"6÷2/3=6×3/2=9", U"2又1/3=7/3",
                                      U"2/3=8/12<9/12=3/4", U"1000×2.25%×2=45", U"3：4=6：8"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), want), checked.end());
}

// ---- the search property, for every name of the catalogue ----

TEST(DictionarySearch, EveryCatalogueNameFindsItsEntry) {
    const std::string_view text = dictionaryText();
    const std::vector<std::string> names = tab8Names();
    ASSERT_EQ(names.size(), 66u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string_view shown = dictionaryFrom(text, name);
        if (name == "显示全部内容") {
            EXPECT_EQ(shown, text);
            continue;
        }
        const int n = entryNumber(name);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 64);
        EXPECT_TRUE(shown.starts_with(kHeadings[static_cast<std::size_t>(n - 1)]));
    }
}

TEST(DictionarySearch, OnlyTheFirstThreeCharactersCount) {
    const std::string_view text = "1、甲：一\r\n\r\n2、乙：二2、乙\r\n\r\n12、丙";
    struct Case {
        const char* name;
        std::string_view shows;
    };
    const Case cases[] = {
        {"2、乙后面随便写", text.substr(text.find("2、乙"))},
        {"12、不是丙", text.substr(text.find("12、"))},
        {"1、", text},  // shorter than three characters: all of it is searched
        {"9、不在", text},
        {"", text},
    };
    for (const Case& c : cases) EXPECT_EQ(dictionaryFrom(text, c.name), c.shows) << c.name;
}

// ---- tab 8 in the window ----

namespace {

Columns tab8Columns() {
    Columns c = tab1Columns();
    c["显示全部内容"] = splitList("显示全部内容");
    c["数学概念"] = splitList(
        "1、加法交换律,2、加法结合律,5、乘法分配律,22、比,32、百分数化成分数,32、最大公约数");
    c["关系表达"] = splitList("49、和倍问题,57、利润与折扣问题 ");
    c["公式大全"] = splitList("41、利息,64、小学常用公式");
    return c;
}

class Tab8 : public StartedWindow {
protected:
    Tab8() : StartedWindow(tab8Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        rig.selectTab(8);
    }
    const TextBox& shown() const { return rig.form.Text12[1]; }
};

}  // namespace

TEST_F(Tab8, TheWindowHoldsTheTextAndTheTabShowsAllOfItFromTheTop) {
    const Form1& f = rig.form;
    EXPECT_EQ(f.Text12[0].text(), dictionaryText());
    EXPECT_FALSE(f.Text12[0].visible());
    EXPECT_EQ(shown().text(), dictionaryText());
    EXPECT_GT(shown().topRequests(), 0u);
    EXPECT_TRUE(f.Frame1[9].visible());
    EXPECT_EQ(f.Frame1[9].caption(), "数学字典");
    EXPECT_FALSE(f.Picture14.visible());
}

TEST_F(Tab8, ChoosingATitleShowsTheTextFromItsEntry) {
    const std::string_view text = dictionaryText();
    struct Case {
        const char* topic;
        const char* startsWith;
    };
    const Case cases[] = {
        {"5、乘法分配律", "5、乘法分配律："},
        {"22、比", "22、什么叫比："},
        {"32、百分数化成分数", "32、最大公约数："},
        {"32、最大公约数", "32、最大公约数："},
        {"57、利润与折扣问题 ", "57、利润与折扣问题："},
        {"64、小学常用公式", "64、小学数学几何形体周长 面积 体积计算公式："},
        {"41、利息", "41、利息＝本金×利率×时间："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        ASSERT_TRUE(rig.clickTopic(c.topic));
        EXPECT_TRUE(shown().text().starts_with(c.startsWith));
        // The rest of the text follows to its end.
        EXPECT_TRUE(text.ends_with(shown().text()));
        EXPECT_TRUE(rig.form.Frame1[9].visible());
        EXPECT_FALSE(rig.form.Picture14.visible());
    }
}

TEST_F(Tab8, TheFirstEntryAndShowAllShowEverything) {
    for (const char* topic : {"5、乘法分配律", "1、加法交换律", "22、比", "显示全部内容"}) {
        ASSERT_TRUE(rig.clickTopic(topic));
    }
    EXPECT_EQ(shown().text(), dictionaryText());
    ASSERT_TRUE(rig.clickTopic("1、加法交换律"));
    EXPECT_EQ(shown().text(), dictionaryText());
    EXPECT_TRUE(shown().text().starts_with("1、加法交换律"));
}

TEST_F(Tab8, AFamilyNodeChangesNothingShown) {
    ASSERT_TRUE(rig.clickTopic("49、和倍问题"));
    const std::string before = shown().text();
    const std::uint64_t tops = shown().topRequests();
    for (const char* family : {"数学概念", "关系表达", "公式大全"}) {
        ASSERT_TRUE(rig.clickTopic(family));
        EXPECT_EQ(shown().text(), before) << family;
        EXPECT_EQ(shown().topRequests(), tops) << family;
        // The drill reset ran all the same.
        EXPECT_TRUE(rig.form.Timer1.running());
    }
}

TEST_F(Tab8, TheSameTitleAgainScrollsBackToTheTop) {
    ASSERT_TRUE(rig.clickTopic("22、比"));
    const std::uint64_t tops = shown().topRequests();
    ASSERT_TRUE(rig.clickTopic("22、比"));
    EXPECT_GT(shown().topRequests(), tops);
    EXPECT_TRUE(shown().text().starts_with("22、什么叫比"));
}

// Typing into the shown text goes through the keyboard filter and changes only the copy; the
// next choice puts the text back.
TEST_F(Tab8, TypingChangesOnlyTheCopyUntilTheNextChoice) {
    Form1& f = rig.form;
    ASSERT_TRUE(rig.clickTopic("2、加法结合律"));
    const std::string chosen = shown().text();
    // A letter typed after "2、加" is not typed; a digit goes in.
    const std::size_t caret = std::string("2、加").size();
    std::string head = f.typeInto(chosen.substr(0, caret), U"x7");
    EXPECT_EQ(head, "2、加7");
    f.Text12[1].setText(head + chosen.substr(caret));
    EXPECT_EQ(f.Text12[0].text(), dictionaryText());
    ASSERT_TRUE(rig.clickTopic("2、加法结合律"));
    EXPECT_EQ(shown().text(), chosen);
}
