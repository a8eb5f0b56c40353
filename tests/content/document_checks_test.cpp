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

namespace fs = std::filesystem;

namespace {

using zorvel::readTitleLine;

// ---------------------------------------------------------------------------------------------
// Exact rational arithmetic. An overflow is reported, never wrapped, so a check can only pass
// when its value is really right.

struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;  // > 0, lowest terms
};

bool operator==(const Rational& a, const Rational& b) {
    return a.num == b.num && a.den == b.den;
}

std::int64_t gcd64(std::int64_t a, std::int64_t b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return a == 0 ? 1 : a;
}

struct Value {
    std::optional<Rational> value;
    std::string error;
};

Value fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

Value make(std::int64_t num, std::int64_t den) {
    if (den == 0) return fail("division by zero");
    if (den < 0) {
        if (num == INT64_MIN || den == INT64_MIN) return fail("number too large");
        num = -num;
        den = -den;
    }
    const std::int64_t g = gcd64(num, den);
    return {Rational{num / g, den / g}, {}};
}

Value apply(const Rational& a, char op, const Rational& b) {
    std::int64_t x = 0, y = 0, z = 0;
    bool over = false;
    switch (op) {
        case '+':
        case '-': {
            over |= __builtin_mul_overflow(a.num, b.den, &x);
            over |= __builtin_mul_overflow(b.num, a.den, &y);
            over |= op == '+' ? __builtin_add_overflow(x, y, &z) : __builtin_sub_overflow(x, y, &z);
            std::int64_t d = 0;
            over |= __builtin_mul_overflow(a.den, b.den, &d);
            if (over) return fail("number too large");
            return make(z, d);
        }
        case '*':
            over |= __builtin_mul_overflow(a.num, b.num, &x);
            over |= __builtin_mul_overflow(a.den, b.den, &y);
            if (over) return fail("number too large");
            return make(x, y);
        default:  // '/'
            if (b.num == 0) return fail("division by zero");
            over |= __builtin_mul_overflow(a.num, b.den, &x);
            over |= __builtin_mul_overflow(a.den, b.num, &y);
            if (over) return fail("number too large");
            return make(x, y);
    }
}

// expr := term (('+' | '−' | '-') term)* ; term := unary (('×' | '÷' | '*' | '/') unary)* ;
// unary := ('−' | '-') unary | primary ; primary := number | '(' expr ')'. The documents write
// the minus sign − (U+2212); the ASCII hyphen is read too, for the evaluator's own cases.
// A fraction a/b is a division, so "1/2 ÷ 1/4" reads left to right: write "(1/2) ÷ (1/4)".
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    Value whole() {
        Value v = expr();
        if (!v.value) return v;
        skipSpace();
        if (pos_ != s_.size())
            return fail("unexpected text at \"" + std::string(s_.substr(pos_)) + "\"");
        return v;
    }

private:
    void skipSpace() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    bool eat(std::string_view token) {
        skipSpace();
        if (s_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    Value expr() {
        Value left = term();
        while (left.value) {
            char op = 0;
            if (eat("+"))
                op = '+';
            else if (eat("−") || eat("-"))
                op = '-';
            else
                break;
            const Value right = term();
            if (!right.value) return right;
            left = apply(*left.value, op, *right.value);
        }
        return left;
    }

    Value term() {
        Value left = unary();
        while (left.value) {
            char op = 0;
            if (eat("×") || eat("*"))
                op = '*';
            else if (eat("÷") || eat("/"))
                op = '/';
            else
                break;
            const Value right = unary();
            if (!right.value) return right;
            left = apply(*left.value, op, *right.value);
        }
        return left;
    }

    Value unary() {
        if (eat("−") || eat("-")) {
            const Value v = unary();
            if (!v.value) return v;
            return apply(Rational{0, 1}, '-', *v.value);
        }
        return primary();
    }

    Value primary() {
        if (eat("(")) {
            Value v = expr();
            if (!v.value) return v;
            if (!eat(")")) return fail("missing \")\"");
            return v;
        }
        skipSpace();
        return number();
    }

    // digits, optionally a point and more digits; no sign, no leading point.
    Value number() {
        const auto digits = [&] {
            const std::size_t start = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return s_.substr(start, pos_ - start);
        };
        const std::string_view whole = digits();
        if (whole.empty()) {
            if (pos_ == s_.size()) return fail("expression ends too early");
            return fail("expected a number at \"" + std::string(s_.substr(pos_)) + "\"");
        }
        std::string_view fraction;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            fraction = digits();
            if (fraction.empty()) return fail("a decimal point needs digits after it");
        }
        std::int64_t num = 0, den = 1;
        for (const std::string_view part : {whole, fraction}) {
            for (const char c : part) {
                if (__builtin_mul_overflow(num, 10, &num) ||
                    __builtin_add_overflow(num, c - '0', &num))
                    return fail("number too large");
            }
        }
        for (std::size_t i = 0; i < fraction.size(); ++i)
            if (__builtin_mul_overflow(den, 10, &den)) return fail("number too large");
        return make(num, den);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

Value evaluate(std::string_view expression) {
    return Parser(expression).whole();
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The value side is a plain number: an integer, a decimal or a fraction a/b, maybe negative.
Value readValue(std::string_view text) {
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

std::string show(const Rational& r) {
    return r.den == 1 ? std::to_string(r.num) : std::to_string(r.num) + "/" + std::to_string(r.den);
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
    const Value left = evaluate(body.substr(0, eq));
    if (!left.value)
        return {true,
                "cannot evaluate \"" + std::string(trim(body.substr(0, eq))) + "\": " + left.error};
    const Value right = readValue(body.substr(eq + 1));
    if (!right.value) return {true, right.error};
    if (!(*left.value == *right.value))
        return {true, "\"" + std::string(trim(body.substr(0, eq))) + "\" is " + show(*left.value) +
                          ", not " + std::string(trim(body.substr(eq + 1)))};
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
// The catalogue source: column name -> every non-NULL value of the column, over all INSERTs.

using Catalogue = std::map<std::string, std::vector<std::string>>;

struct SqlToken {
    enum Kind { Word, Identifier, String, Punct } kind;
    std::string text;
};

std::vector<SqlToken> tokenizeSql(std::string_view sql) {
    std::vector<SqlToken> out;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            ++i;
        } else if (sql.substr(i, 2) == "--") {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '\'' || c == '"') {
            std::string text;
            ++i;
            while (i < sql.size()) {
                if (sql[i] == c) {
                    if (i + 1 < sql.size() && sql[i + 1] == c) {  // doubled quote
                        text += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                text += sql[i++];
            }
            ++i;
            out.push_back({c == '\'' ? SqlToken::String : SqlToken::Identifier, std::move(text)});
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '_') {
            std::string text;
            while (i < sql.size() &&
                   ((sql[i] >= 'A' && sql[i] <= 'Z') || (sql[i] >= 'a' && sql[i] <= 'z') ||
                    (sql[i] >= '0' && sql[i] <= '9') || sql[i] == '_'))
                text += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
            out.push_back({SqlToken::Word, std::move(text)});
        } else {
            out.push_back({SqlToken::Punct, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

Catalogue readCatalogue(std::string_view sql) {
    const std::vector<SqlToken> t = tokenizeSql(sql);
    Catalogue columns;
    const auto is = [&](std::size_t i, SqlToken::Kind k, std::string_view text) {
        return i < t.size() && t[i].kind == k && t[i].text == text;
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!is(i, SqlToken::Word, "INSERT") || !is(i + 1, SqlToken::Word, "INTO")) continue;
        i += 3;  // INSERT INTO <table>
        std::vector<std::string> names;
        if (!is(i, SqlToken::Punct, "(")) continue;
        for (++i; i < t.size() && !is(i, SqlToken::Punct, ")"); ++i)
            if (t[i].kind == SqlToken::Identifier) names.push_back(t[i].text);
        if (!is(++i, SqlToken::Word, "VALUES")) continue;
        ++i;
        while (is(i, SqlToken::Punct, "(")) {  // one or more tuples
            std::size_t col = 0;
            for (++i; i < t.size() && !is(i, SqlToken::Punct, ")"); ++i) {
                if (is(i, SqlToken::Punct, ",")) {
                    ++col;
                } else if (t[i].kind == SqlToken::String && col < names.size()) {
                    columns[names[col]].push_back(t[i].text);
                }
            }
            ++i;
            if (!is(i, SqlToken::Punct, ",")) break;
            ++i;
        }
    }
    return columns;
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

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
// The evaluator

struct EvalCase {
    const char* expression;
    const char* value;
};

TEST(CheckEvaluator, ComputesExactlyWithPrecedenceAndFractions) {
    const EvalCase cases[] = {
        {"12 + 35 × 2", "82"},    // × before +
        {"(12 + 35) × 2", "94"},  // parentheses first
        {"100 - 20 - 30", "50"},  // left to right, not 100 - (20 - 30)
        {"48 ÷ 6 ÷ 2", "4"},      // left to right, not 48 ÷ 3
        {"48 / 6 * 2", "16"},     // ASCII signs, same precedence and order
        {"0.1 + 0.2", "0.3"},     // decimals are exact, unlike binary floating point
        {"1.25 × 0.8", "1"},      // a product of decimals
        {"1/3 + 1/6", "1/2"},     // fractions in lowest terms
        {"7 ÷ 3", "7/3"},         // no rounding, no truncation
        {"(1/2) ÷ (1/4)", "2"},   // dividing by a fraction
        {"1/2 ÷ 1/4", "1/8"},     // a bare fraction is a division, read left to right
        {"-3 + 5", "2"},          // unary minus
        {"-(2 - 7)", "5"},        // unary minus before a bracket
        {"3 × -2", "-6"},         // unary minus after a sign
        {"2 - -2", "4"},          // a minus and a negative number
        {"10 − 3 − 2", "5"},      // the minus sign of the documents, left to right
        {"−3 × (2 − 7)", "15"},   // and as a sign before a number
        {"  ( ( 6 ) ) ", "6"},    // spaces and nested brackets
        {"0.125", "1/8"},         // a decimal expression, a fraction value
        {"3/4", "0.75"},          // a fraction expression, a decimal value
        {"6", "12/2"},            // the value need not be in lowest terms
    };
    for (const EvalCase& c : cases) {
        const Value got = evaluate(c.expression);
        const Value want = readValue(c.value);
        ASSERT_TRUE(got.value) << c.expression << ": " << got.error;
        ASSERT_TRUE(want.value) << c.value << ": " << want.error;
        EXPECT_EQ(show(*got.value), show(*want.value)) << c.expression;
    }
}

struct ErrorCase {
    const char* expression;
    const char* error;  // part of the message
};

TEST(CheckEvaluator, ReportsWhatItCannotEvaluate) {
    const ErrorCase cases[] = {
        {"1 ÷ 0", "division by zero"},
        {"5 / (3 - 3)", "division by zero"},
        {"1/2 ÷ (1/2 - 0.5)", "division by zero"},
        {"", "ends too early"},
        {"2 +", "ends too early"},
        {"(1 + 2", "missing \")\""},
        {"1 + 2)", "unexpected text"},
        {"3 x 4", "unexpected text"},  // the letter x is not the sign ×
        {"3 × x", "expected a number"},
        {"1..2", "needs digits"},
        {"5.", "needs digits"},
        {".5", "expected a number"},
        {"25%", "unexpected text"},
        {"99999999999 × 99999999999", "too large"},  // reported, never wrapped
        {"99999999999999999999", "too large"},
    };
    for (const ErrorCase& c : cases) {
        const Value got = evaluate(c.expression);
        EXPECT_FALSE(got.value) << c.expression << " gave " << (got.value ? show(*got.value) : "");
        EXPECT_NE(got.error.find(c.error), std::string::npos)
            << c.expression << ": \"" << got.error << "\" does not say \"" << c.error << "\"";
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

TEST(CatalogueText, ReadsEveryInsertedValueByColumn) {
    const char* sql = R"sql(
-- a comment with 'quotes' and "names"
CREATE TABLE "t" ("行" INTEGER, "甲" TEXT, "乙" TEXT);
INSERT INTO "t" ("行", "甲", "乙")
VALUES (1, 'a1', 'it''s'), (2, NULL, 'b2');
insert into "t" ("行", "乙")
VALUES (3, 'b3');  -- 甲 left out
INSERT INTO "t" ("行", "甲", "乙") VALUES (4, '因为矮小所以高大 ', '逗号,在里面');
)sql";
    const Catalogue got = readCatalogue(sql);
    EXPECT_EQ(got.at("甲"), (std::vector<std::string>{"a1", "因为矮小所以高大 "}));
    EXPECT_EQ(got.at("乙"), (std::vector<std::string>{"it's", "b2", "b3", "逗号,在里面"}));
    EXPECT_EQ(got.count("行"), 0u);  // numbers are not titles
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
    const Catalogue catalogue = readCatalogue(readAll(kSourceDir / "content" / "catalogue.sql"));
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
        const std::vector<std::string>& titles = catalogue.at(column->second);
        EXPECT_NE(std::find(titles.begin(), titles.end(), *title), titles.end())
            << s.name() << ":1: \"" << *title << "\" is not a title of column " << column->second;
        const auto [at, fresh] = seen.emplace(*title, s.name());
        EXPECT_TRUE(fresh) << s.name() << " and " << at->second << " both claim \"" << *title
                           << "\"";
    }
}

TEST(DocumentSources, EveryExamAndOlympiadTitleHasASource) {
    const Catalogue catalogue = readCatalogue(readAll(kSourceDir / "content" / "catalogue.sql"));
    std::set<std::pair<std::string, std::string>> have;  // (kind, title)
    for (const Source& s : allSources())
        if (!s.lines.empty())
            if (const auto title = readTitleLine(s.lines[0])) have.emplace(s.kind, *title);
    for (const std::string kind : {"exams", "olympiad"}) {
        const std::vector<std::string>& titles = catalogue.at(kColumnOfKind.at(kind));
        EXPECT_FALSE(titles.empty()) << kind;
        for (const std::string& title : titles)
            EXPECT_TRUE(have.count({kind, title}))
                << "no source in documents/" << kind << " for \"" << title << "\"";
    }
}

}  // namespace
