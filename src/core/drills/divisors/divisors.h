#pragma once
// The other topics of the tab "倍数与约数", on the whole-number page and marked by its marker:
// harder common divisors, least common multiples, prime factors, interest, and reading and
// writing large numbers. Each topic is a row: name, page caption and how one exercise is drawn.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"

namespace zorvel {

class Form1;

struct Page0Exercise {
    std::string question;  // ends where the answer box goes
    std::string closing;   // after the box, where the mark goes later
    std::string key;       // typable: digits and "."
};

struct Tab7Topic {
    std::string_view name;
    std::string_view caption;
    Page0Exercise (*draw)(RandomSource& random);
    bool wide;  // its rows reach the page's decoration, which then makes room
};

std::span<const Tab7Topic> tab7Topics();
const Tab7Topic* findTab7Topic(std::string_view name);

// Interest in fen, rounded half up: principal (yuan) × yearly rate (hundredths of a percent)
// × months / 12.
long long interestFen(long long principalYuan, long long rateBasisPoints, long long months);

// Fills page 0 for such a topic; false when the name is none of them.
bool fillTab7Page(Form1& form, std::string_view name);

}  // namespace zorvel
