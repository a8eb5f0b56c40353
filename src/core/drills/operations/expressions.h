#pragma once
// The expression topics of the tab "四则运算", on page 2 and marked by its generic rule: simple
// equations in x of four kinds, and mixed operations worked in the textbook order (brackets
// first, then × and ÷, then + and -). Each topic is a row: its name and the forms its ten rows
// take in turn; a form is a pattern ("a-(b+c)+d", "a(x+b)=c") and how its numbers are drawn.
// Every form draws its numbers so that no value on the way is negative and every division is
// exact: nothing is ever drawn again.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

// The numbers a pattern's letters stand for; x is the unknown of an equation.
struct Tab6Numbers {
    long long a = 0, b = 0, c = 0, d = 0, x = 0;
};

struct Tab6Form {
    // Letters a to d are numbers, x the unknown; "+", "-", "×", "÷", "=", brackets; a letter
    // right before x or "(" multiplies it, as a textbook writes 3x and 3(x+5).
    std::string_view pattern;
    Tab6Numbers (*draw)(RandomSource& random);
};

struct Tab6Topic {
    std::string_view name;
    bool equation;                    // asks for x; otherwise for the value of the expression
    std::span<const Tab6Form> forms;  // row i takes form i modulo their count
};

struct Tab6Row {
    std::string question;
    std::string key;
};

std::span<const Tab6Topic> tab6Topics();
// Exact, whole-text lookup; nullptr when the name is not such a topic.
const Tab6Topic* findTab6Topic(std::string_view name);

// The pattern as the page writes it: numbers in spaced form (plain right after a bracket),
// operators with a space on each side.
std::string tab6Text(std::string_view pattern, const Tab6Numbers& numbers);
// The value of the pattern's expression (up to "=", if any), brackets first, then × and ÷, then
// + and -, each from left to right; nullopt when a step goes below zero or a division leaves a
// remainder.
std::optional<long long> tab6Value(std::string_view pattern, const Tab6Numbers& numbers);

// The question and the key of a form for given numbers.
Tab6Row tab6Row(const Tab6Topic& topic, const Tab6Form& form, const Tab6Numbers& numbers);
Tab6Row drawTab6Row(const Tab6Topic& topic, int row, RandomSource& random);

// Fills page 2 with a set of the topic.
void fillExpressionPage(Form1& form, const Tab6Topic& topic);

}  // namespace zorvel
