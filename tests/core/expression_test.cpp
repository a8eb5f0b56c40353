// The tests' own evaluator: the arithmetic other tests trust to check the generators, the
// documents and the dictionary, so its tricky cases are pinned here.

#include "support/expression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace zorvel::test;

namespace {

std::string shown(const Evaluation& e) {
    if (!e.value) return "error: " + e.error;
    if (e.value->constant()) return show(e.value->k);
    return show(e.value->k) + " + " + show(e.value->m) + "x";
}

struct ValueCase {
    const char* expression;
    const char* value;  // as show() writes it
};

}  // namespace

TEST(Expression, DocumentChecksComputeExactlyWithPrecedenceAndFractions) {
    const ValueCase cases[] = {
        {"12 + 35 × 2", "82"},     // × before +
        {"(12 + 35) × 2", "94"},   // parentheses first
        {"100 - 20 - 30", "50"},   // left to right, not 100 - (20 - 30)
        {"48 ÷ 6 ÷ 2", "4"},       // left to right, not 48 ÷ 3
        {"48 / 6 * 2", "16"},      // ASCII signs, same precedence and order
        {"0.1 + 0.2", "3/10"},     // decimals are exact, unlike binary floating point
        {"1.25 × 0.8", "1"},       // a product of decimals
        {"1/3 + 1/6", "1/2"},      // fractions in lowest terms
        {"7 ÷ 3", "7/3"},          // no rounding, no truncation
        {"(1/2) ÷ (1/4)", "2"},    // dividing by a fraction
        {"1/2 ÷ 1/4", "1/8"},      // a bare fraction is a division, read left to right
        {"-3 + 5", "2"},           // unary minus
        {"-(2 - 7)", "5"},         // unary minus before a bracket
        {"3 × -2", "-6"},          // unary minus after a sign
        {"2 - -2", "4"},           // a minus and a negative number
        {"10 − 3 − 2", "5"},       // the minus sign of the documents, left to right
        {"−3 × (2 − 7)", "15"},    // and as a sign before a number
        {"  ( ( 6 ) ) ", "6"},     // spaces and nested brackets
        {"（12 + 35）× 2", "94"},  // full-width brackets
        {"(1 + 2） × 3", "9"},     // either bracket closes either
        {"0.125", "1/8"},          // a decimal expression
        {"2.50 × 4", "10"},        // trailing zeros of a decimal
        {"6", "6"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(shown(evaluate(c.expression, kDocumentChecks)), c.value) << c.expression;
}

TEST(Expression, ReportsWhatItCannotEvaluate) {
    struct ErrorCase {
        const char* expression;
        const char* error;  // part of the message
    };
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
        {"9223372036854775807 + 1", "too large"},
        {"1 = 1", "unexpected text"},  // a relation is no part of an expression
    };
    for (const ErrorCase& c : cases) {
        const Evaluation got = evaluate(c.expression, kDocumentChecks);
        EXPECT_FALSE(got.value) << c.expression << " gave " << shown(got);
        EXPECT_NE(got.error.find(c.error), std::string::npos)
            << c.expression << ": \"" << got.error << "\" does not say \"" << c.error << "\"";
    }
}

// Each notation reads only what its texts write: a sign another notation allows is a fault in
// this one, so a generator that slips one in is caught.
TEST(Expression, EachNotationRefusesWhatItsTextsNeverWrite) {
    struct Case {
        const char* expression;
        Notation notation;
        bool reads;
    };
    const Case cases[] = {
        {"6 * 2", kPageQuestions, false},
        {"6 / 2", kPageQuestions, false},
        {"1.5 + 1", kPageQuestions, false},
        {"-3 + 5", kPageQuestions, false},
        {"3 : 4", kDocumentChecks, false},
        {"2又1/3", kDocumentChecks, false},
        {"3x", kDocumentChecks, false},
        {"3 × -2", kWorkedExamples, false},
        {"6 * 2", kWorkedExamples, false},
        {"3x", kWorkedExamples, false},
        {"25%", kWorkedExamples, true},
        {"3 : 4", kWorkedExamples, true},
        {"3x", kPageQuestions, true},
        {"24 ÷ (4 - 2)", kPageQuestions, true},
        {"24 ÷ (4 − 2)", kPageQuestions, false},
        {"24 ÷ （4 - 2）", kPageQuestions, false},
        {"24 ÷ (4 − 2)", kWorkedExamples, false},
        {"24 ÷ （4 - 2）", kDocumentChecks, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.expression, c.notation).value.has_value(), c.reads) << c.expression;
}

// The page's questions: precedence, a number before x or a bracket multiplying it, and the
// steps a child would work, each checked for going below zero or leaving a remainder.
TEST(Expression, PageQuestionsNoteNegativeStepsAndRemainders) {
    struct Case {
        const char* expression;
        const char* value;
        bool negative, remainder;
    };
    const Case cases[] = {
        {" 2 +  3 ×  4", "14", false, false},
        {" (2 +  3) ×  4", "20", false, false},
        {" 20 - (6 -  4)", "18", false, false},
        {" 24 ÷  4 ÷  2", "3", false, false},
        {" 3 -  5 +  9", "7", true, false},   // 3 - 5 goes below zero on the way
        {" 7 ÷  2 ×  4", "14", false, true},  // 7 ÷ 2 leaves a remainder, though 14 is whole
        {" 100 -  33 ÷ (23 -  20)", "89", false, false},
        {" 12 × (25 +  35) ÷  15", "48", false, false},
        {" 3(2 +  5)", "21", false, false},  // a number before a bracket multiplies it
        {" 5 - (3 -  4) -  2", "4", true, false},
        {" 1 ÷  4 ×  4", "1", false, true},
        {" 0 ×  5 -  0", "0", false, false},  // zero is not below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const Evaluation e = evaluate(c.expression, kPageQuestions);
        EXPECT_EQ(shown(e), c.value);
        EXPECT_EQ(e.negativeStep, c.negative);
        EXPECT_EQ(e.remainder, c.remainder);
    }
    // With x left unknown a side is linear in it; with x given it is a number.
    EXPECT_EQ(shown(evaluate(" 3(x +  5)", kPageQuestions)), "15 + 3x");
    EXPECT_EQ(shown(evaluate(" 7x -  3x", kPageQuestions)), "0 + 4x");
    EXPECT_EQ(shown(evaluate(" x ÷  4", kPageQuestions)), "0 + 1/4x");
    EXPECT_EQ(shown(evaluate(" 30 - x", kPageQuestions)), "30 + -1x");
    EXPECT_EQ(shown(evaluate(" 30 - x", kPageQuestions, Rational{40, 1})), "-10");
    EXPECT_TRUE(evaluate(" 30 - x", kPageQuestions, Rational{40, 1}).negativeStep);
    EXPECT_FALSE(evaluate(" 30 - x", kPageQuestions).negativeStep) << "unknown is not negative";
    EXPECT_NE(evaluate(" x × x", kPageQuestions).error.find("x times x"), std::string::npos);
    EXPECT_NE(evaluate(" 6 ÷ x", kPageQuestions).error.find("division by x"), std::string::npos);
    // "x" after a sign is not multiplied by the number before the sign.
    EXPECT_EQ(shown(evaluate(" 2 + x", kPageQuestions, Rational{3, 1})), "5");
}

TEST(Expression, SolvesLinearEquations) {
    struct Case {
        const char* equation;
        std::optional<std::string> x;
    };
    const Case cases[] = {
        {" x +  15 =  32", "17"},
        {" 3(x +  5) =  36", "7"},
        {" 7x -  3x =  36", "9"},
        {" x ÷  4 =  9", "36"},
        {" 30 - x =  12", "18"},
        {" 20x -  12x =  120", "15"},
        {" 2x =  7", "7/2"},             // x exists, but is no whole number
        {" 36 =  3(x +  5)", "7"},       // x on the right
        {" x -  x =  3", std::nullopt},  // no single x
        {" 3 +  4 =  7", std::nullopt},  // no x at all
        {" x =  1 =  1", std::nullopt},
        {" x +  1", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Rational> x = solveForX(c.equation);
        EXPECT_EQ(x ? std::optional<std::string>(show(*x)) : std::nullopt, c.x) << c.equation;
    }
}

// The dictionary's examples: a fraction bar binds tighter than × and ÷, "%" is a hundredth,
// "又" joins a mixed number, "：" is a ratio, and a chain of relations holds link by link.
TEST(Expression, WorkedExamplesReadAsATextbookPrintsThem) {
    const ValueCase values[] = {
        {"6÷2/3", "9"},   {"2又1/3", "7/3"}, {"1000×2.25%×2", "45"},
        {"3：4", "3/4"},  {"3:4", "3/4"},    {"(10+3)%", "13/100"},
        {"1/2÷1/4", "2"}, {"2又1/3×3", "7"}, {"0.5", "1/2"},
    };
    for (const ValueCase& c : values)
        EXPECT_EQ(shown(evaluate(c.expression, kWorkedExamples)), c.value) << c.expression;

    struct ChainCase {
        const char* chain;
        const char* fault;  // "" when it holds; otherwise part of the fault
    };
    const ChainCase chains[] = {
        {"(27+36)+64=27+(36+64)=127", ""},
        {"2/3=8/12<9/12=3/4", ""},
        {"6÷2/3=6×3/2=9", ""},
        {"3：4=6：8", ""},
        {"5>3>1", ""},
        {"7", ""},                               // no relation: a value that reads
        {"2/3=8/12<9/12=3/5", "does not hold"},  // the last link is wrong
        {"1<1", "does not hold"},
        {"3>5", "does not hold"},
        {"1+1=3", "does not hold"},
        {"2=", "cannot evaluate"},
        {"(1+2=3", "cannot evaluate"},
    };
    for (const ChainCase& c : chains) {
        const std::string got = chainFault(c.chain, kWorkedExamples);
        if (std::string(c.fault).empty())
            EXPECT_EQ(got, "") << c.chain;
        else
            EXPECT_NE(got.find(c.fault), std::string::npos) << c.chain << ": " << got;
    }
}
