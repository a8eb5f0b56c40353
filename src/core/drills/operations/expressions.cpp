#include "drills/operations/expressions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/operations/worked_rows.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

using R = RandomSource;
using N = Tab6Numbers;

long long draw(R& r, long long m, long long n) {
    return drawInt(r, m, n);
}

// ---- patterns ----

enum class Kind { Number, Unknown, Operator, Open, Close };

struct Token {
    Kind kind;
    char symbol;  // the letter, or '+', '-', '*', '/', '='
};

std::vector<Token> tokens(std::string_view pattern) {
    static constexpr std::string_view kTimes = "×";
    static constexpr std::string_view kDivide = "÷";
    std::vector<Token> out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with(kTimes)) {
            out.push_back({Kind::Operator, '*'});
            i += kTimes.size();
            continue;
        }
        if (rest.starts_with(kDivide)) {
            out.push_back({Kind::Operator, '/'});
            i += kDivide.size();
            continue;
        }
        const char c = pattern[i++];
        if (c >= 'a' && c <= 'd')
            out.push_back({Kind::Number, c});
        else if (c == 'x')
            out.push_back({Kind::Unknown, c});
        else if (c == '(')
            out.push_back({Kind::Open, c});
        else if (c == ')')
            out.push_back({Kind::Close, c});
        else if (c == '+' || c == '-' || c == '=')
            out.push_back({Kind::Operator, c});
    }
    return out;
}

long long valueOf(const Token& t, const N& n) {
    switch (t.symbol) {
        case 'a': return n.a;
        case 'b': return n.b;
        case 'c': return n.c;
        case 'd': return n.d;
        default: return n.x;
    }
}

std::string_view operatorText(char symbol) {
    switch (symbol) {
        case '+': return " + ";
        case '-': return " - ";
        case '*': return " × ";
        case '/': return " ÷ ";
        default: return " = ";
    }
}

// Brackets first, then × and ÷, then + and -, left to right; every step whole and not negative.
class Evaluator {
public:
    Evaluator(const std::vector<Token>& t, const N& n) : t_(t), n_(n) {}

    std::optional<long long> run() {
        std::optional<long long> v = sum();
        return v;
    }

private:
    bool at(Kind kind, char symbol = 0) const {
        return pos_ < t_.size() && t_[pos_].kind == kind &&
               (symbol == 0 || t_[pos_].symbol == symbol);
    }

    std::optional<long long> sum() {
        std::optional<long long> v = product();
        while (v && (at(Kind::Operator, '+') || at(Kind::Operator, '-'))) {
            const char op = t_[pos_++].symbol;
            const std::optional<long long> w = product();
            if (!w) return std::nullopt;
            v = op == '+' ? *v + *w : *v - *w;
            if (*v < 0) return std::nullopt;
        }
        return v;
    }

    std::optional<long long> product() {
        std::optional<long long> v = factor();
        while (v) {
            // A number right before x or "(" multiplies it (3x, 3(x+5)).
            const bool implicit = pos_ > 0 && t_[pos_ - 1].kind == Kind::Number &&
                                  (at(Kind::Unknown) || at(Kind::Open));
            if (!implicit && !at(Kind::Operator, '*') && !at(Kind::Operator, '/')) break;
            const char op = implicit ? '*' : t_[pos_++].symbol;
            const std::optional<long long> w = factor();
            if (!w) return std::nullopt;
            if (op == '*') {
                v = *v * *w;
            } else {
                if (*w == 0 || *v % *w != 0) return std::nullopt;
                v = *v / *w;
            }
        }
        return v;
    }

    std::optional<long long> factor() {
        if (at(Kind::Open)) {
            ++pos_;
            const std::optional<long long> v = sum();
            if (!v || !at(Kind::Close)) return std::nullopt;
            ++pos_;
            return v;
        }
        if (at(Kind::Number) || at(Kind::Unknown)) return valueOf(t_[pos_++], n_);
        return std::nullopt;
    }

    const std::vector<Token>& t_;
    const N& n_;
    std::size_t pos_ = 0;
};

// ---- forms: equations in x ----
// Each form draws its numbers in the order written; x is whole by construction. The easy and the
// hard set of a kind share their forms: only the ranges the numbers are drawn from differ.

struct Range {
    long long low, high;
};

long long draw(R& r, Range range) {
    return drawInt(r, range.low, range.high);
}

// No bound but the one the form itself sets.
constexpr long long kUnbounded = std::numeric_limits<long long>::max();

// The forms of a kind followed by one more, for a set that asks a little more.
template <std::size_t count>
constexpr std::array<Tab6Form, count + 1> withForm(const std::array<Tab6Form, count>& forms,
                                                   Tab6Form more) {
    std::array<Tab6Form, count + 1> out{};
    for (std::size_t i = 0; i < count; ++i) out[i] = forms[i];
    out[count] = more;
    return out;
}

// 1: one step with + or -.
struct Equation1Ranges {
    Range x;  // x, and in x - a = b the number taken away
    Range a;  // the number added, and in x - a = b what is left
};
// 2: one step with × or ÷.
struct Equation2Ranges {
    Range a;  // what x is multiplied or divided by
    Range x;  // x in ax = b, the quotient in x ÷ a = b
};
// 3: two steps, a multiple of x and a number added or taken away.
struct Equation3Ranges {
    Range a;          // the multiple of x
    Range x;          // x where a number is added
    Range xTaken;     // x where a number is taken from ax
    Range added;      // the number added
    Range takenAway;  // the number taken away, below ax as well
};
// 4: brackets, and like terms gathered.
struct Equation4Ranges {
    Range factor;        // the number before the bracket
    Range inBracket;     // x and b in a(x + b); b, and x less b, in a(x - b)
    Range coefficient;   // a and b in ax + bx
    Range x;             // x where like terms are gathered
    Range smaller;       // b in ax - bx
    long long leastGap;  // a in ax - bx is at least b + leastGap
    long long largestA;  // and at most this
};

// clang-format off

template <const Equation1Ranges& k>
constexpr std::array<Tab6Form, 3> kEquation1{{
    {"x+a=b", [](R& r) { N n; n.x = draw(r, k.x); n.a = draw(r, k.a); n.b = n.x + n.a; return n; }},
    {"a+x=b", [](R& r) { N n; n.a = draw(r, k.a); n.x = draw(r, k.x); n.b = n.a + n.x; return n; }},
    {"x-a=b", [](R& r) { N n; n.a = draw(r, k.x); n.b = draw(r, k.a); n.x = n.a + n.b; return n; }},
}};
// The hard set alone takes the unknown away: x = a - b.
constexpr Tab6Form kUnknownTakenAway{
    "a-x=b", [](R& r) { N n; n.x = draw(r, 100, 499); n.b = draw(r, 10, 500); n.a = n.x + n.b; return n; }};

template <const Equation2Ranges& k>
constexpr std::array<Tab6Form, 2> kEquation2{{
    {"ax=b", [](R& r) { N n; n.a = draw(r, k.a); n.x = draw(r, k.x); n.b = n.a * n.x; return n; }},
    {"x÷a=b", [](R& r) { N n; n.a = draw(r, k.a); n.b = draw(r, k.x); n.x = n.a * n.b; return n; }},
}};

template <const Equation3Ranges& k>
constexpr std::array<Tab6Form, 3> kEquation3{{
    {"ax+b=c", [](R& r) { N n; n.a = draw(r, k.a); n.x = draw(r, k.x); n.b = draw(r, k.added);
                          n.c = n.a * n.x + n.b; return n; }},
    {"ax-b=c", [](R& r) { N n; n.a = draw(r, k.a); n.x = draw(r, k.xTaken);
                          n.b = draw(r, k.takenAway.low, std::min(k.takenAway.high, n.a * n.x - 1));
                          n.c = n.a * n.x - n.b; return n; }},
    {"a+bx=c", [](R& r) { N n; n.a = draw(r, k.added); n.b = draw(r, k.a); n.x = draw(r, k.x);
                          n.c = n.a + n.b * n.x; return n; }},
}};

template <const Equation4Ranges& k>
constexpr std::array<Tab6Form, 4> kEquation4{{
    {"a(x+b)=c", [](R& r) { N n; n.a = draw(r, k.factor); n.x = draw(r, k.inBracket); n.b = draw(r, k.inBracket);
                            n.c = n.a * (n.x + n.b); return n; }},
    {"a(x-b)=c", [](R& r) { N n; n.a = draw(r, k.factor); n.b = draw(r, k.inBracket); n.x = n.b + draw(r, k.inBracket);
                            n.c = n.a * (n.x - n.b); return n; }},
    {"ax+bx=c", [](R& r) { N n; n.a = draw(r, k.coefficient); n.b = draw(r, k.coefficient); n.x = draw(r, k.x);
                           n.c = (n.a + n.b) * n.x; return n; }},
    {"ax-bx=c", [](R& r) { N n; n.b = draw(r, k.smaller); n.a = draw(r, n.b + k.leastGap, k.largestA); n.x = draw(r, k.x);
                           n.c = (n.a - n.b) * n.x; return n; }},
}};

constexpr Equation1Ranges kEquation1EasyRanges{.x = {1, 50}, .a = {1, 50}};
constexpr Equation1Ranges kEquation1HardRanges{.x = {100, 500}, .a = {100, 499}};
constexpr Equation2Ranges kEquation2EasyRanges{.a = {2, 9}, .x = {2, 9}};
constexpr Equation2Ranges kEquation2HardRanges{.a = {11, 30}, .x = {11, 60}};
constexpr Equation3Ranges kEquation3EasyRanges{.a = {2, 9}, .x = {1, 10}, .xTaken = {2, 10}, .added = {1, 20},
                                               .takenAway = {1, kUnbounded}};
constexpr Equation3Ranges kEquation3HardRanges{.a = {11, 30}, .x = {11, 50}, .xTaken = {11, 50}, .added = {10, 300},
                                               .takenAway = {10, 300}};
constexpr Equation4Ranges kEquation4EasyRanges{.factor = {2, 9}, .inBracket = {1, 20}, .coefficient = {2, 9},
                                               .x = {1, 20}, .smaller = {2, 8}, .leastGap = 1, .largestA = 9};
constexpr Equation4Ranges kEquation4HardRanges{.factor = {11, 25}, .inBracket = {10, 60}, .coefficient = {11, 40},
                                               .x = {10, 50}, .smaller = {11, 30}, .leastGap = 2, .largestA = 50};

constexpr auto kEquation1Easy = kEquation1<kEquation1EasyRanges>;
constexpr auto kEquation1Hard = withForm(kEquation1<kEquation1HardRanges>, kUnknownTakenAway);
constexpr auto kEquation2Easy = kEquation2<kEquation2EasyRanges>;
constexpr auto kEquation2Hard = kEquation2<kEquation2HardRanges>;
constexpr auto kEquation3Easy = kEquation3<kEquation3EasyRanges>;
constexpr auto kEquation3Hard = kEquation3<kEquation3HardRanges>;
constexpr auto kEquation4Easy = kEquation4<kEquation4EasyRanges>;
constexpr auto kEquation4Hard = kEquation4<kEquation4HardRanges>;

// ---- forms: mixed operations ----
// a, b, c, d drawn in that order from the ranges shown, which keep every value on the way at
// zero or above; a dividend is drawn as divisor × quotient.

// Three-digit numbers and brackets: the step after the chained 简单 and 中等 sets.
constexpr std::array<Tab6Form, 5> kAddSubHard{{
    {"a-(b+c)+d",   [](R& r) { return N{draw(r, 300, 500), draw(r, 50, 150), draw(r, 50, 150), draw(r, 10, 99)}; }},
    {"a+b-(c-d)",   [](R& r) { return N{draw(r, 100, 300), draw(r, 100, 300), draw(r, 100, 199), draw(r, 10, 99)}; }},
    {"a-b+c-d",     [](R& r) { return N{draw(r, 300, 500), draw(r, 100, 199), draw(r, 10, 99), draw(r, 10, 99)}; }},
    {"(a+b)-(c+d)", [](R& r) { return N{draw(r, 200, 400), draw(r, 100, 300), draw(r, 10, 140), draw(r, 10, 140)}; }},
    {"a-(b-c)-d",   [](R& r) { return N{draw(r, 300, 500), draw(r, 100, 199), draw(r, 10, 99), draw(r, 10, 99)}; }},
}};

// One product from the times table, no brackets.
constexpr std::array<Tab6Form, 5> kAddSubMulEasy{{
    {"a+b×c",   [](R& r) { return N{draw(r, 1, 50), draw(r, 2, 9), draw(r, 2, 9)}; }},
    {"a×b+c",   [](R& r) { return N{draw(r, 2, 9), draw(r, 2, 9), draw(r, 1, 50)}; }},
    {"a-b×c",   [](R& r) { return N{draw(r, 50, 99), draw(r, 2, 9), draw(r, 2, 5)}; }},
    {"a×b-c",   [](R& r) { return N{draw(r, 5, 9), draw(r, 5, 9), draw(r, 1, 25)}; }},
    {"a+b-c×d", [](R& r) { return N{draw(r, 20, 50), draw(r, 10, 50), draw(r, 2, 5), draw(r, 2, 5)}; }},
}};
// Two-digit by one-digit products, two products in a row, brackets.
constexpr std::array<Tab6Form, 5> kAddSubMulMiddle{{
    {"a×b+c×d", [](R& r) { return N{draw(r, 11, 30), draw(r, 2, 9), draw(r, 11, 30), draw(r, 2, 9)}; }},
    {"a×b-c×d", [](R& r) { return N{draw(r, 20, 40), draw(r, 5, 9), draw(r, 10, 19), draw(r, 2, 5)}; }},
    {"(a+b)×c", [](R& r) { return N{draw(r, 10, 50), draw(r, 10, 50), draw(r, 2, 9)}; }},
    {"a×(b-c)", [](R& r) { return N{draw(r, 2, 9), draw(r, 30, 99), draw(r, 10, 29)}; }},
    {"a+b×c-d", [](R& r) { return N{draw(r, 50, 200), draw(r, 11, 30), draw(r, 2, 9), draw(r, 10, 50)}; }},
}};
// Two-digit by two-digit products, three-digit numbers, brackets on both sides.
constexpr std::array<Tab6Form, 5> kAddSubMulHard{{
    {"a×(b+c)-d",   [](R& r) { return N{draw(r, 11, 25), draw(r, 10, 50), draw(r, 10, 50), draw(r, 100, 220)}; }},
    {"(a-b)×c+d",   [](R& r) { return N{draw(r, 100, 300), draw(r, 10, 99), draw(r, 11, 25), draw(r, 100, 500)}; }},
    {"a×b-c×d",     [](R& r) { return N{draw(r, 21, 50), draw(r, 21, 40), draw(r, 11, 20), draw(r, 11, 20)}; }},
    {"a-(b+c)×d",   [](R& r) { return N{draw(r, 600, 999), draw(r, 10, 30), draw(r, 10, 30), draw(r, 2, 9)}; }},
    {"(a+b)×(c-d)", [](R& r) { return N{draw(r, 10, 99), draw(r, 10, 99), draw(r, 20, 40), draw(r, 2, 19)}; }},
}};

// Below, a dividend is made from its divisor and a quotient drawn before it.

// One product or quotient from the times table, no brackets.
constexpr std::array<Tab6Form, 5> kFourOpsEasy{{
    {"a+b÷c", [](R& r) { N n; n.a = draw(r, 1, 50); n.c = draw(r, 2, 9); n.b = n.c * draw(r, 2, 9); return n; }},
    {"a÷b+c", [](R& r) { N n; n.b = draw(r, 2, 9); n.a = n.b * draw(r, 2, 9); n.c = draw(r, 1, 50); return n; }},
    {"a-b÷c", [](R& r) { N n; n.a = draw(r, 10, 99); n.c = draw(r, 2, 9); n.b = n.c * draw(r, 2, 9); return n; }},
    {"a÷b-c", [](R& r) { N n; n.b = draw(r, 2, 9); const long long q = draw(r, 2, 9); n.a = n.b * q;
                         n.c = draw(r, 1, q - 1); return n; }},
    {"a×b-c÷d", [](R& r) { N n; n.a = draw(r, 3, 9); n.b = draw(r, 3, 9); n.d = draw(r, 2, 9);
                           n.c = n.d * draw(r, 2, 9); return n; }},
}};
// Two-digit quotients, brackets, a product and a quotient in one term.
constexpr std::array<Tab6Form, 5> kFourOpsMiddle{{
    {"(a+b)÷c", [](R& r) { N n; n.c = draw(r, 2, 9); const long long sum = n.c * draw(r, 5, 20);
                           n.a = draw(r, 1, sum - 1); n.b = sum - n.a; return n; }},
    {"a÷(b-c)", [](R& r) { N n; const long long divisor = draw(r, 2, 9); n.c = draw(r, 10, 50);
                           n.b = n.c + divisor; n.a = divisor * draw(r, 2, 20); return n; }},
    {"a×b÷c", [](R& r) { N n; n.c = draw(r, 2, 9); n.a = n.c * draw(r, 2, 9); n.b = draw(r, 2, 9); return n; }},
    {"a-b×c÷d", [](R& r) { N n; n.d = draw(r, 2, 9); n.b = n.d * draw(r, 2, 9); n.c = draw(r, 2, 9);
                           n.a = draw(r, 82, 200); return n; }},
    {"a÷b+c×d", [](R& r) { N n; n.b = draw(r, 2, 9); n.a = n.b * draw(r, 11, 30); n.c = draw(r, 11, 30);
                           n.d = draw(r, 2, 9); return n; }},
}};
// Two-digit divisors, three-digit numbers, brackets.
constexpr std::array<Tab6Form, 5> kFourOpsHard{{
    {"a×(b+c)÷d", [](R& r) { N n; n.d = draw(r, 11, 25); const long long sum = n.d * draw(r, 2, 9);
                             n.b = draw(r, 1, sum - 1); n.c = sum - n.b; n.a = draw(r, 11, 30); return n; }},
    {"(a-b)÷c+d", [](R& r) { N n; n.c = draw(r, 11, 30); const long long q = draw(r, 2, 20);
                             n.b = draw(r, 100, 300); n.a = n.b + n.c * q; n.d = draw(r, 10, 99); return n; }},
    {"a÷b×c-d",   [](R& r) { N n; n.b = draw(r, 11, 25); const long long q = draw(r, 2, 9); n.a = n.b * q;
                             n.c = draw(r, 11, 20); n.d = draw(r, 10, q * n.c); return n; }},
    {"a-b÷(c-d)", [](R& r) { N n; const long long divisor = draw(r, 2, 9); n.d = draw(r, 10, 50);
                             n.c = n.d + divisor; n.b = divisor * draw(r, 11, 99); n.a = draw(r, 100, 999);
                             return n; }},
    {"(a+b)×c÷d", [](R& r) { N n; n.d = draw(r, 11, 20); const long long sum = n.d * draw(r, 10, 30);
                             n.a = draw(r, 10, sum - 10); n.b = sum - n.a; n.c = draw(r, 2, 9); return n; }},
}};

// clang-format on

constexpr std::array<Tab6Topic, 15> kTopics{{
    {"方程运算1（简单）", true, kEquation1Easy},
    {"方程运算1（较难）", true, kEquation1Hard},
    {"方程运算2（简单）", true, kEquation2Easy},
    {"方程运算2（较难）", true, kEquation2Hard},
    {"方程运算3（简单）", true, kEquation3Easy},
    {"方程运算3（较难）", true, kEquation3Hard},
    {"方程运算4（简单）", true, kEquation4Easy},
    {"方程运算4（较难）", true, kEquation4Hard},
    {"加减混合运算（较难）", false, kAddSubHard},
    {"加减乘混合运算（简单）", false, kAddSubMulEasy},
    {"加减乘混合运算（中等）", false, kAddSubMulMiddle},
    {"加减乘混合运算（较难）", false, kAddSubMulHard},
    {"加减乘除混合运算（简单）", false, kFourOpsEasy},
    {"加减乘除混合运算（中等）", false, kFourOpsMiddle},
    {"加减乘除混合运算（较难）", false, kFourOpsHard},
}};
constexpr TopicTable<Tab6Topic> kTable{kTopics};

}  // namespace

std::span<const Tab6Topic> tab6Topics() {
    return kTopics;
}

const Tab6Topic* findTab6Topic(std::string_view name) {
    return kTable.find(name);
}

std::string tab6Text(std::string_view pattern, const Tab6Numbers& numbers) {
    std::string out;
    const std::vector<Token> t = tokens(pattern);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Kind before = i == 0 ? Kind::Operator : t[i - 1].kind;
        const bool first = i == 0;
        switch (t[i].kind) {
            case Kind::Number:
                out += before == Kind::Open ? plain(valueOf(t[i], numbers))
                                            : spaced(valueOf(t[i], numbers));
                break;
            // At the start a space, as a number has one; elsewhere the operator's space or the
            // coefficient or bracket before it is enough.
            case Kind::Unknown: out += first ? " x" : "x"; break;
            case Kind::Open: out += first ? " (" : "("; break;
            case Kind::Close: out += ")"; break;
            case Kind::Operator: out += operatorText(t[i].symbol); break;
        }
    }
    return out;
}

std::optional<long long> tab6Value(std::string_view pattern, const Tab6Numbers& numbers) {
    const std::vector<Token> t = tokens(pattern);
    return Evaluator(t, numbers).run();
}

Tab6Row tab6Row(const Tab6Topic& topic, const Tab6Form& form, const Tab6Numbers& numbers) {
    const std::string text = tab6Text(form.pattern, numbers);
    if (topic.equation) return {text + "，x = (", plain(numbers.x)};
    // The draws keep every step whole and not negative, so the value is always there.
    return {text + " = (", plain(tab6Value(form.pattern, numbers).value_or(0))};
}

Tab6Row drawTab6Row(const Tab6Topic& topic, int row, RandomSource& random) {
    const Tab6Form& form = topic.forms[static_cast<std::size_t>(row) % topic.forms.size()];
    return tab6Row(topic, form, form.draw(random));
}

void fillExpressionPage(Form1& f, const Tab6Topic& topic) {
    fillWorkedRows(f, topic.name, [&](int i) { return drawTab6Row(topic, i, f.random()); });
}

}  // namespace zorvel
