// The documents of tabs 10 to 13 are built from Markdown sources in content/documents/. A wrong
// answer key in an exam paper is worse than none, so every answer that can be computed carries a
// hidden line "<!-- check: EXPR = VALUE -->" that is evaluated here with exact rational arithmetic.
// The sources' title lines are checked against the catalogue the tree is built from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "document_source.h"
#include "support/catalogue_source.h"
#include "support/expression.h"

namespace fs = std::filesystem;

namespace {

using zorvel::readTitleLine;
using zorvel::test::catalogueSource;
using zorvel::test::filledCells;

// ---------------------------------------------------------------------------------------------
// The check lines, worked out with the tests' evaluator. A fraction a/b is a division, so
// "1/2 ÷ 1/4" reads left to right: write "(1/2) ÷ (1/4)".

using zorvel::test::Evaluation;
using zorvel::test::kDocumentChecks;
using zorvel::test::show;

Evaluation fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

Evaluation evaluate(std::string_view expression) {
    return zorvel::test::evaluate(expression, kDocumentChecks);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The value side is a plain number: an integer, a decimal or a fraction a/b, maybe negative.
Evaluation readValue(std::string_view text) {
    text = trim(text);
    std::size_t i = text.starts_with("-") ? 1 : text.starts_with("−") ? 3 : 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool seenDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c))
            seenDigit = true;
        else if (c != '.' && c != '/')
            return fail("the value \"" + std::string(text) + "\" is not a number");
    }
    if (!seenDigit) return fail("the value is missing");
    return evaluate(text);
}

// What one source line says: no check at all, a check that holds, or a fault worth reporting.
struct LineCheck {
    bool present = false;
    std::string fault;  // empty when the check holds
};

LineCheck checkLine(std::string_view line) {
    const std::size_t open = line.find("<!--");
    if (open == std::string_view::npos) return {};
    const std::size_t afterOpen = open + 4;
    const std::string_view rest = trim(line.substr(afterOpen));
    if (!rest.starts_with("check")) return {};
    const std::size_t close = line.find("-->", afterOpen);
    if (close == std::string_view::npos)
        return {true, "the check comment is not closed on its line"};
    std::string_view body = trim(line.substr(afterOpen, close - afterOpen));
    body.remove_prefix(5);  // "check"
    if (!body.starts_with(":")) return {true, "write \"<!-- check: EXPR = VALUE -->\""};
    body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos || body.find('=', eq + 1) != std::string_view::npos)
        return {true, "a check needs exactly one \"=\""};
    const Evaluation left = evaluate(body.substr(0, eq));
    if (!left.number())
        return {true,
                "cannot evaluate \"" + std::string(trim(body.substr(0, eq))) + "\": " + left.error};
    const Evaluation right = readValue(body.substr(eq + 1));
    if (!right.number()) return {true, right.error};
    if (!(*left.number() == *right.number()))
        return {true, "\"" + std::string(trim(body.substr(0, eq))) + "\" is " +
                          show(*left.number()) + ", not " + std::string(trim(body.substr(eq + 1)))};
    return {true, {}};
}

// ---------------------------------------------------------------------------------------------
// One minus sign: the documents write − (U+2212). A hyphen or another dash between two operands
// ("12 - 5", "（ ）-2", "x-1", "船速 - 水速") or right before a number ("-3℃") is a minus written
// with the wrong character; the dashes of prose ("——") and list markers ("- ") are not.

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += len;
    }
    return out;
}

bool isDash(char32_t c) {
    return c == U'-' || (c >= 0x2010 && c <= 0x2015) || c == 0xFE63 || c == 0xFF0D;
}
bool isAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool isDigit32(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// How many hyphens or dashes of line stand for a minus.
int wrongMinusSigns(std::string_view line) {
    std::u32string s = decodeUtf8(line);
    // the comment marks themselves are no signs
    for (const std::u32string& mark : {std::u32string(U"<!--"), std::u32string(U"-->")})
        for (std::size_t at = s.find(mark); at != std::u32string::npos; at = s.find(mark, at))
            for (std::size_t k = 0; k < mark.size(); ++k) s[at++] = U'\x01';
    const auto at = [&](std::ptrdiff_t i) -> char32_t {
        return i < 0 || i >= static_cast<std::ptrdiff_t>(s.size()) ? U'\0'
                                                                   : s[static_cast<std::size_t>(i)];
    };
    const auto operandEnd = [&](std::ptrdiff_t i) {
        const char32_t c = at(i);
        return isDigit32(c) ||
               std::u32string_view(U")）]］%％²³□").find(c) != std::u32string_view::npos ||
               (isAsciiLetter(c) && !isAsciiLetter(at(i - 1)));
    };
    const auto operandStart = [&](std::ptrdiff_t i) {
        const char32_t c = at(i);
        return isDigit32(c) || std::u32string_view(U"(（[□").find(c) != std::u32string_view::npos ||
               (isAsciiLetter(c) && !isAsciiLetter(at(i + 1)));
    };
    int wrong = 0;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(s.size()); ++i) {
        if (!isDash(s[static_cast<std::size_t>(i)])) continue;
        std::ptrdiff_t before = i - 1, after = i + 1;
        while (at(before) == U' ') --before;
        while (at(after) == U' ') ++after;
        const bool between = operandEnd(before) && operandStart(after);
        // " - " between two words: prose would write "——"
        const bool spaced = at(i - 1) == U' ' && at(i + 1) == U' ' && before >= 0 &&
                            at(after) != U'\0' && at(before) != U'—' && at(after) != U'—';
        const bool sign = isDigit32(at(i + 1)) && !operandEnd(i - 1) && at(i - 1) != U'\x01';
        if (between || spaced || sign) ++wrong;
    }
    return wrong;
}

// ---------------------------------------------------------------------------------------------
// The sources in the tree.

const fs::path kSourceDir = ZORVEL_SOURCE_DIR;

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

struct Source {
    fs::path path;
    std::string kind;  // folder under content/documents
    std::vector<std::string> lines;
    std::string name() const { return fs::relative(path, kSourceDir).generic_string(); }
};

std::vector<Source> allSources() {
    std::vector<Source> out;
    const fs::path root = kSourceDir / "content" / "documents";
    if (!fs::is_directory(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".md") continue;
        const fs::path rel = fs::relative(entry.path(), root);
        out.push_back({entry.path(), rel.begin()->generic_string(), readLines(entry.path())});
    }
    std::sort(out.begin(), out.end(),
              [](const Source& a, const Source& b) { return a.path < b.path; });
    return out;
}

// The catalogue column behind each kind of document: the tab's titles.
const std::map<std::string, std::string> kColumnOfKind = {
    {"puzzles", "趣味数学"},
    {"stories", "名人故事"},
    {"exams", "各年纪数学试卷"},
    {"olympiad", "小升初奥数试题及答案"},
};

// ---------------------------------------------------------------------------------------------
// The two sides of a check (the evaluator's own cases are in tests/core/expression_test.cpp)

struct EvalCase {
    const char* expression;
    const char* value;
};

TEST(CheckValue, AnyWrittenFormOfTheValueMatchesTheExpression) {
    const EvalCase cases[] = {
        {"0.1 + 0.2", "0.3"},  // decimals are exact, unlike binary floating point
        {"1.25 × 0.8", "1"},   // a product of decimals
        {"1/3 + 1/6", "1/2"},  // fractions in lowest terms
        {"7 ÷ 3", "7/3"},      // no rounding, no truncation
        {"1/2 ÷ 1/4", "1/8"},  // a bare fraction is a division, read left to right
        {"3 × -2", "-6"},      // a negative value
        {"10 − 13", "−3"},     // the minus sign of the documents on the value too
        {"0.125", "1/8"},      // a decimal expression, a fraction value
        {"3/4", "0.75"},       // a fraction expression, a decimal value
        {"6", "12/2"},         // the value need not be in lowest terms
        {"2.50 × 4", "10.0"},  // nor without trailing zeros
    };
    for (const EvalCase& c : cases) {
        const Evaluation got = evaluate(c.expression);
        const Evaluation want = readValue(c.value);
        ASSERT_TRUE(got.number()) << c.expression << ": " << got.error;
        ASSERT_TRUE(want.number()) << c.value << ": " << want.error;
        EXPECT_EQ(show(*got.number()), show(*want.number())) << c.expression;
    }
}

struct LineCase {
    const char* line;
    bool present;
    const char* fault;  // empty: the check holds; otherwise part of the fault
};

TEST(CheckLine, FindsChecksAndSaysWhatIsWrong) {
    const LineCase cases[] = {
        {"1. 12 + 35 × 2 = （ ）", false, ""},
        {"<!-- a comment of the author -->", false, ""},
        {"<!-- check: 12 + 35 × 2 = 82 -->", true, ""},
        {"（1）82 <!-- check: 12 + 35 × 2 = 82 -->", true, ""},
        {"<!--check:3/4+1/4=1-->", true, ""},
        {"<!-- check: 2.50 × 4 = 10.0 -->", true, ""},
        {"<!-- check: 1 - 3 = -2 -->", true, ""},
        {"<!-- check: 1 − 3 = −2 -->", true, ""},
        {"<!-- check: 1 − 3 = 2 -->", true, "is -2, not 2"},
        {"<!-- check: 12 + 35 × 2 = 94 -->", true, "is 82, not 94"},
        {"<!-- check: 1/3 = 0.33 -->", true, "is 1/3, not 0.33"},
        {"<!-- check 1 + 1 = 2 -->", true, "write"},
        {"<!-- check: 1 + 1 -->", true, "exactly one"},
        {"<!-- check: 1 = 1 = 1 -->", true, "exactly one"},
        {"<!-- check: 1 + 1 = 1 + 1 -->", true, "not a number"},
        {"<!-- check: 1 + 1 = 2 米 -->", true, "not a number"},
        {"<!-- check: 1 + 1 = -->", true, "missing"},
        {"<!-- check: 4 ÷ 0 = 0 -->", true, "division by zero"},
        {"<!-- check: 1 + 1 = 2", true, "not closed"},
    };
    for (const LineCase& c : cases) {
        const LineCheck got = checkLine(c.line);
        EXPECT_EQ(got.present, c.present) << c.line;
        if (std::string_view(c.fault).empty()) {
            EXPECT_EQ(got.fault, "") << c.line;
        } else {
            EXPECT_NE(got.fault.find(c.fault), std::string::npos)
                << c.line << ": \"" << got.fault << "\" does not say \"" << c.fault << "\"";
        }
    }
}

struct MinusCase {
    const char* line;
    int wrong;
};

TEST(MinusSign, FindsHyphensAndDashesThatStandForAMinus) {
    const MinusCase cases[] = {
        {"12 − 5 = 7", 0},
        {"12 - 5 = 7", 1},
        {"12-5", 1},
        {"（        ） - 2 = 6", 1},
        {"x - 1/4 = 2/3", 1},
        {"3x-1.5", 1},
        {"逆水速度 = 船速 - 水速", 1},
        {"最低气温是-5℃，在-3、0、+2中", 2},
        {"12 – 5 = 7", 1},  // an en dash
        {"12 — 5", 1},      // an em dash between numbers
        {"7 － 2", 1},      // a full-width hyphen
        {"<!-- check: 12 - 5 = 7 -->", 1},
        {"<!-- check: 12 − 5 = 7 -->", 0},
        {"<!-- check: 1 − 3 = -2 -->", 1},
        {"- 3 + 5 = 8", 0},  // a list item
        {"人们用小竹棍——“算筹”——计算", 0},
        {"![金字塔](thales-pyramid.svg)", 0},
        {"---", 0},
        {"e-mail", 0},
    };
    for (const MinusCase& c : cases) EXPECT_EQ(wrongMinusSigns(c.line), c.wrong) << c.line;
}

struct TitleCase {
    const char* line;
    std::optional<std::string> title;
};

TEST(TitleLine, ReadsAJsonStringAndRejectsAnythingElse) {
    const TitleCase cases[] = {
        {R"(title: "一年纪数学上册期中考试卷")", "一年纪数学上册期中考试卷"},
        {R"(title: "因为矮小所以高大 ")", "因为矮小所以高大 "},  // the space stays
        {R"(title: "小升初奥数试题及答案⑴")", "小升初奥数试题及答案⑴"},
        {R"(title: "a\"b\\c")", "a\"b\\c"},
        {R"(title: "\u534e\u7f57\u5e9a")", "华罗庚"},
        {R"(title: "\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"(title: "")", std::nullopt},
        {R"(title: 一年纪)", std::nullopt},
        {R"(title:"一年纪")", std::nullopt},
        {R"(Title: "一年纪")", std::nullopt},
        {R"(title: "一年纪" )", std::nullopt},
        {R"(title: "a"b")", std::nullopt},
        {R"(title: "a\nb")", std::nullopt},
        {R"(title: "a\u0001b")", std::nullopt},
        {"title: \"a\tb\"", std::nullopt},
        {R"(title: "a\x")", std::nullopt},
        {R"(title: "\ud83d")", std::nullopt},
        {"# 一年纪数学上册期中考试卷", std::nullopt},
    };
    for (const TitleCase& c : cases) EXPECT_EQ(readTitleLine(c.line), c.title) << c.line;
}

// ---------------------------------------------------------------------------------------------
// The real sources

TEST(DocumentSources, EveryCheckLineHolds) {
    const std::vector<Source> sources = allSources();
    ASSERT_FALSE(sources.empty()) << "no sources under content/documents";
    for (const Source& s : sources) {
        for (std::size_t i = 0; i < s.lines.size(); ++i) {
            const LineCheck c = checkLine(s.lines[i]);
            if (c.present && !c.fault.empty())
                ADD_FAILURE() << s.name() << ":" << i + 1 << ": " << c.fault;
        }
    }
}

// An exam or olympiad paper without checks has answers nobody computed.
TEST(DocumentSources, EveryExamAndOlympiadPaperHasCheckedAnswersAndAKey) {
    for (const Source& s : allSources()) {
        if (s.kind != "exams" && s.kind != "olympiad") continue;
        const bool checked = std::any_of(s.lines.begin(), s.lines.end(),
                                         [](const std::string& l) { return checkLine(l).present; });
        EXPECT_TRUE(checked) << s.name() << " has no check line";
        if (s.kind != "exams") continue;
        // The answer key is the last section: every question comes before any answer.
        std::string lastSection;
        for (const std::string& l : s.lines)
            if (l.starts_with("## ")) lastSection = l;
        EXPECT_EQ(lastSection, "## 参考答案") << s.name();
    }
}

TEST(DocumentSources, EveryMinusIsTheMinusSign) {
    for (const Source& s : allSources())
        for (std::size_t i = 1; i < s.lines.size(); ++i)
            EXPECT_EQ(wrongMinusSigns(s.lines[i]), 0)
                << s.name() << ":" << i + 1 << ": write − (U+2212): " << s.lines[i];
}

// The tree keeps the catalogue's titles ("一年纪..."); the paper itself is headed 年级.
TEST(DocumentSources, EveryExamPaperIsHeadedWithItsGrade) {
    for (const Source& s : allSources()) {
        if (s.kind != "exams") continue;
        ASSERT_GT(s.lines.size(), 2u) << s.name();
        std::string heading = "# " + readTitleLine(s.lines[0]).value_or("");
        for (std::size_t at; (at = heading.find("年纪")) != std::string::npos;)
            heading.replace(at, std::string_view("年纪").size(), "年级");
        EXPECT_EQ(s.lines[2], heading) << s.name();
        EXPECT_EQ(s.lines[2].find("年纪"), std::string::npos) << s.name();
    }
}

TEST(DocumentSources, EveryTitleLineNamesATitleOfItsTab) {
    std::map<std::string, std::string> seen;  // title -> source
    for (const Source& s : allSources()) {
        const auto column = kColumnOfKind.find(s.kind);
        if (column == kColumnOfKind.end()) {
            ADD_FAILURE() << s.name() << ": documents/" << s.kind << " is not a kind of document";
            continue;
        }
        ASSERT_FALSE(s.lines.empty()) << s.name();
        const std::optional<std::string> title = readTitleLine(s.lines[0]);
        if (!title) {
            ADD_FAILURE() << s.name() << ":1: line 1 must be title: \"<title>\"";
            continue;
        }
        EXPECT_TRUE(s.lines.size() > 1 && s.lines[1].empty()) << s.name() << ":2: must be empty";
        const std::vector<std::string> titles = filledCells(catalogueSource(), column->second);
        EXPECT_NE(std::find(titles.begin(), titles.end(), *title), titles.end())
            << s.name() << ":1: \"" << *title << "\" is not a title of column " << column->second;
        const auto [at, fresh] = seen.emplace(*title, s.name());
        EXPECT_TRUE(fresh) << s.name() << " and " << at->second << " both claim \"" << *title
                           << "\"";
    }
}

TEST(DocumentSources, EveryExamAndOlympiadTitleHasASource) {
    std::set<std::pair<std::string, std::string>> have;  // (kind, title)
    for (const Source& s : allSources())
        if (!s.lines.empty())
            if (const auto title = readTitleLine(s.lines[0])) have.emplace(s.kind, *title);
    for (const std::string kind : {"exams", "olympiad"}) {
        const std::vector<std::string> titles =
            filledCells(catalogueSource(), kColumnOfKind.at(kind));
        EXPECT_FALSE(titles.empty()) << kind;
        for (const std::string& title : titles)
            EXPECT_TRUE(have.count({kind, title}))
                << "no source in documents/" << kind << " for \"" << title << "\"";
    }
}

}  // namespace
