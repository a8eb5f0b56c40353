#pragma once
// The page-2 marker. Page 2 holds one answer a row for three subjects (time and money, ratios and
// fraction-to-decimal conversions, chained and mixed operations); a set is marked by the rule of
// its caption, or by the generic rule when the flag label says so.

#include <span>
#include <string_view>

#include "drills/drill_page.h"

namespace zorvel {

class Form1;

// How the page-2 marker writes a row, chosen by the page caption.
struct Page2Rule {
    std::string_view name;  // the page caption it serves
    std::string_view right;
    std::string_view wrongPrefix;
    std::string_view wrongSuffix;
};

std::span<const Page2Rule> page2Rules();

void markPage2(Form1& form);
// The marks page 2 writes for the set on it: its caption's rule, or the generic rule.
MarkTexts page2Marks(const Form1& form);

}  // namespace zorvel
