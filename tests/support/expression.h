#pragma once
// Arithmetic worked out by the tests themselves, independently of the generators: a question as
// a page shows it, a document's check line, a worked example of the dictionary. Exact rational
// arithmetic; an overflow is reported, never wrapped, so a check can only pass when its value is
// really right.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zorvel::test {

struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;  // > 0, lowest terms
    bool whole() const { return den == 1; }
};

inline bool operator==(const Rational& a, const Rational& b) {
    return a.num == b.num && a.den == b.den;
}

inline std::string show(const Rational& r) {
    return r.den == 1 ? std::to_string(r.num) : std::to_string(r.num) + "/" + std::to_string(r.den);
}

// A value linear in the unknown x: k + m·x. Without x in it, m is 0.
struct Linear {
    Rational k, m;
    bool constant() const { return m.num == 0; }
};

// What a text may hold besides whole numbers, + - × ÷, spaces and brackets.
struct Notation {
    bool minusSign = false;          // "−" (U+2212) for the hyphen
    bool fullWidthBrackets = false;  // "（" and "）" for "(" and ")", either closing either
    bool decimals = false;           // 1.25
    bool asciiSigns = false;         // * and / for × and ÷
    bool unaryMinus = false;         // -3, 3 × -2, -(2 - 7)
    bool unknown = false;            // x; a number right before x or a bracket multiplies it
    bool fractionBars = false;       // "/" binds tighter than × and ÷: "6÷2/3" is 9
    bool percent = false;            // 2.25% is 0.0225
    bool mixedNumbers = false;       // 2又1/3 is 7/3
    bool ratios = false;             // ":" and "：" divide, as ÷ does
};

// The documents' check lines: "1/2 ÷ 1/4" is read left to right, as typed.
inline constexpr Notation kDocumentChecks{.minusSign = true,
                                          .fullWidthBrackets = true,
                                          .decimals = true,
                                          .asciiSigns = true,
                                          .unaryMinus = true};
// The questions of the drill pages: whole numbers, and x in an equation.
inline constexpr Notation kPageQuestions{.unknown = true};
// The worked examples of the dictionary, as a textbook prints them.
inline constexpr Notation kWorkedExamples{
    .decimals = true, .fractionBars = true, .percent = true, .mixedNumbers = true, .ratios = true};

struct Evaluation {
    std::optional<Linear> value;  // nullopt: see error
    std::string error;
    // A child works a question step by step: these say whether some step without x went below
    // zero, or some division without x left a remainder.
    bool negativeStep = false;
    bool remainder = false;

    // The value when it holds no x.
    std::optional<Rational> number() const {
        if (!value || !value->constant()) return std::nullopt;
        return value->k;
    }
};

namespace expression_detail {

inline std::int64_t gcd64(std::int64_t a, std::int64_t b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return a == 0 ? 1 : a;
}

struct Step {
    std::optional<Rational> value;
    std::string error;
};

inline Step fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

inline Step make(std::int64_t num, std::int64_t den) {
    if (den == 0) return fail("division by zero");
    if (den < 0) {
        if (num == INT64_MIN || den == INT64_MIN) return fail("number too large");
        num = -num;
        den = -den;
    }
    const std::int64_t g = gcd64(num, den);
    return {Rational{num / g, den / g}, {}};
}

inline Step apply(const Rational& a, char op, const Rational& b) {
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

// sum := product (('+' | '-') product)*
// product := mixed (('×' | '÷' | ratio | ASCII sign | a number right before x or '(') mixed)*
// mixed := signed ['又' bar] ; signed := '-' signed | bar ; bar := primary ('/' primary)*
// primary := ('(' sum ')' | number | 'x') ['%']
// Each of the optional forms only where the notation allows it; "−" and full-width brackets too.
class Parser {
public:
    Parser(std::string_view text, const Notation& notation, std::optional<Rational> x)
        : s_(text), n_(notation), x_(x) {}

    Evaluation whole() {
        Term v = sum();
        if (v.value) {
            skipSpace();
            if (pos_ != s_.size()) v = failTerm("unexpected text at \"" + rest() + "\"");
        }
        return {v.value, v.error, negativeStep_, remainder_};
    }

private:
    struct Term {
        std::optional<Linear> value;
        std::string error;
    };
    static Term failTerm(std::string why) { return {std::nullopt, std::move(why)}; }
    static Term constant(const Rational& r) { return {Linear{r, {0, 1}}, {}}; }

    std::string rest() const { return std::string(s_.substr(pos_)); }
    void skipSpace() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    bool peek(std::string_view token) {
        skipSpace();
        return s_.substr(pos_, token.size()) == token;
    }
    bool eat(std::string_view token) {
        if (!peek(token)) return false;
        pos_ += token.size();
        afterNumber_ = false;
        return true;
    }

    // k + m·x op w, term by term; x times x and a division by x are not linear.
    Term combine(const Linear& v, char op, const Linear& w) {
        Step k, m;
        if (op == '+' || op == '-') {
            k = apply(v.k, op, w.k);
            m = apply(v.m, op, w.m);
        } else if (op == '/') {
            if (!w.constant()) return failTerm("division by x");
            k = apply(v.k, '/', w.k);
            m = apply(v.m, '/', w.k);
        } else if (w.constant()) {
            k = apply(v.k, '*', w.k);
            m = apply(v.m, '*', w.k);
        } else if (v.constant()) {
            k = apply(v.k, '*', w.k);
            m = apply(v.k, '*', w.m);
        } else {
            return failTerm("x times x");
        }
        if (!k.value) return failTerm(k.error);
        if (!m.value) return failTerm(m.error);
        return {Linear{*k.value, *m.value}, {}};
    }

    // A step of the working: noted when it goes below zero or leaves a remainder.
    Term step(const Linear& v, char op, const Linear& w) {
        Term t = combine(v, op, w);
        if (t.value && t.value->constant()) {
            if (t.value->k.num < 0) negativeStep_ = true;
            if (op == '/' && v.constant() && !t.value->k.whole()) remainder_ = true;
        }
        return t;
    }

    bool eatMinus() { return eat("-") || (n_.minusSign && eat("−")); }
    bool eatOpen() { return eat("(") || (n_.fullWidthBrackets && eat("（")); }
    bool eatClose() { return eat(")") || (n_.fullWidthBrackets && eat("）")); }

    Term sum() {
        Term left = product();
        while (left.value) {
            char op = 0;
            if (eat("+"))
                op = '+';
            else if (eatMinus())
                op = '-';
            else
                break;
            const Term right = product();
            if (!right.value) return right;
            left = step(*left.value, op, *right.value);
        }
        return left;
    }

    Term product() {
        Term left = mixed();
        while (left.value) {
            char op = 0;
            if (n_.unknown && afterNumber_ && (peek("x") || peek("(")))
                op = '*';  // 3x, 3(x + 5): nothing is eaten
            else if (eat("×") || (n_.asciiSigns && eat("*")))
                op = '*';
            else if (eat("÷") || (n_.asciiSigns && !n_.fractionBars && eat("/")) ||
                     (n_.ratios && (eat("：") || eat(":"))))
                op = '/';
            else
                break;
            const Term right = mixed();
            if (!right.value) return right;
            left = step(*left.value, op, *right.value);
        }
        return left;
    }

    Term mixed() {
        Term v = signedTerm();
        if (v.value && n_.mixedNumbers && eat("又")) {
            const Term part = bar();
            if (!part.value) return part;
            return combine(*v.value, '+', *part.value);
        }
        return v;
    }

    Term signedTerm() {
        if (n_.unaryMinus && eatMinus()) {
            const Term v = signedTerm();
            if (!v.value) return v;
            return combine(Linear{{0, 1}, {0, 1}}, '-', *v.value);
        }
        return bar();
    }

    Term bar() {
        Term v = primary();
        while (v.value && n_.fractionBars && eat("/")) {
            const Term d = primary();
            if (!d.value) return d;
            v = combine(*v.value, '/', *d.value);
        }
        return v;
    }

    Term primary() {
        Term v;
        if (eatOpen()) {
            v = sum();
            if (!v.value) return v;
            if (!eatClose()) return failTerm("missing \")\"");
        } else if (n_.unknown && eat("x")) {
            v = constant(x_ ? *x_ : Rational{0, 1});
            if (!x_) v.value->m = {1, 1};
        } else {
            skipSpace();
            v = number();
        }
        if (v.value && n_.percent && eat("%")) return combine(*v.value, '/', {{100, 1}, {0, 1}});
        return v;
    }

    // digits, and where decimals are allowed a point and more digits; no sign, no leading point.
    Term number() {
        const auto digits = [&] {
            const std::size_t start = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return s_.substr(start, pos_ - start);
        };
        const std::string_view whole = digits();
        if (whole.empty()) {
            if (pos_ == s_.size()) return failTerm("expression ends too early");
            return failTerm("expected a number at \"" + rest() + "\"");
        }
        std::string_view fraction;
        if (n_.decimals && pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            fraction = digits();
            if (fraction.empty()) return failTerm("a decimal point needs digits after it");
        }
        std::int64_t num = 0, den = 1;
        for (const std::string_view part : {whole, fraction}) {
            for (const char c : part) {
                if (__builtin_mul_overflow(num, 10, &num) ||
                    __builtin_add_overflow(num, c - '0', &num))
                    return failTerm("number too large");
            }
        }
        for (std::size_t i = 0; i < fraction.size(); ++i)
            if (__builtin_mul_overflow(den, 10, &den)) return failTerm("number too large");
        const Step r = make(num, den);
        afterNumber_ = true;
        return constant(*r.value);
    }

    std::string_view s_;
    Notation n_;
    std::optional<Rational> x_;
    std::size_t pos_ = 0;
    bool afterNumber_ = false;  // the last thing read was a number
    bool negativeStep_ = false, remainder_ = false;
};

}  // namespace expression_detail

// The whole text as one expression; x, where the notation has it, stands for `x` when given and
// is left unknown otherwise.
inline Evaluation evaluate(std::string_view text, const Notation& notation,
                           std::optional<Rational> x = std::nullopt) {
    return expression_detail::Parser(text, notation, x).whole();
}

// The number a text holds when it holds one without x; nullopt otherwise.
inline std::optional<Rational> numberOf(std::string_view text, const Notation& notation) {
    return evaluate(text, notation).number();
}

// x from "left = right" when one side holds x and both are linear; nullopt when the text is no
// such equation or x has no single value.
inline std::optional<Rational> solveForX(std::string_view equation,
                                         const Notation& notation = kPageQuestions) {
    const std::size_t eq = equation.find('=');
    if (eq == std::string_view::npos || equation.find('=', eq + 1) != std::string_view::npos)
        return std::nullopt;
    const Evaluation left = evaluate(equation.substr(0, eq), notation);
    const Evaluation right = evaluate(equation.substr(eq + 1), notation);
    if (!left.value || !right.value) return std::nullopt;
    // (kL - kR) + (mL - mR)·x = 0
    using expression_detail::apply;
    const auto k = apply(right.value->k, '-', left.value->k);
    const auto m = apply(left.value->m, '-', right.value->m);
    if (!k.value || !m.value || m.value->num == 0) return std::nullopt;
    return apply(*k.value, '/', *m.value).value;
}

// "" when every relation of a chain such as "2/3=8/12<9/12=3/4" holds ("=", "<" or ">"
// between sides that hold no x); otherwise what does not.
inline std::string chainFault(std::string_view text, const Notation& notation) {
    std::optional<Rational> before;
    char relation = 0;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find_first_of("=<>", start);
        const std::string_view side = text.substr(start, at == text.npos ? text.npos : at - start);
        const Evaluation e = evaluate(side, notation);
        if (!e.number())
            return "cannot evaluate \"" + std::string(side) + "\"" +
                   (e.error.empty() ? "" : ": " + e.error);
        const Rational v = *e.number();
        if (before) {
            std::int64_t l = 0, r = 0;
            if (__builtin_mul_overflow(before->num, v.den, &l) ||
                __builtin_mul_overflow(v.num, before->den, &r))
                return "number too large";
            const bool holds = relation == '=' ? l == r : relation == '<' ? l < r : l > r;
            if (!holds)
                return show(*before) + " " + relation + " " + show(v) + " does not hold at \"" +
                       std::string(side) + "\"";
        }
        if (at == text.npos) return {};
        before = v;
        relation = text[at];
        start = at + 1;
    }
}

}  // namespace zorvel::test
