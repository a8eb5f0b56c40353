#pragma once
// Topics with worded rows on the whole-number page (page 0), under a caption of their own: the
// divisors, interest and number-name topics of the tab "倍数与约数". Each topic is a row: name,
// page caption and how one exercise is drawn; page 0's marker marks them.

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

struct Page0Topic {
    std::string_view name;
    std::string_view caption;
    Page0Exercise (*draw)(RandomSource& random);
    bool wide;  // its rows reach the page's decoration, which then makes room
};

// Fills page 0 with a set of the topic.
void fillPage0Topic(Form1& form, const Page0Topic& topic);

}  // namespace zorvel
