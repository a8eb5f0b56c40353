#pragma once
// The number facts of the tab "找规律", beside its number patterns (patterns.h): remainders,
// comparing two numbers, ordering numbers, complements, averages, squares and cubes. Most fill the
// pattern page (page 5) and are marked by its marker; the easy "多多少" is a picture of puppies and
// birds (page 6), and the other comparisons are short rows of text, box, text in two columns (page
// 8). Each topic is a row: name, page and how its set is drawn.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"

namespace zorvel {

class Form1;

// One row: the text up to the box (ending with its opening bracket), the text after the box
// (the closing bracket and any rest), and the key in plain form.
struct Tab4Exercise {
    std::string question;
    std::string after;
    std::string key;  // digits only, so the keyboard filter lets it through
};

// A set: ten rows, or for the picture page one row whose key is puppies - birds.
struct Tab4Set {
    std::vector<Tab4Exercise> rows;
    int puppies = 0;
    int birds = 0;
};

struct Tab4Topic {
    std::string_view name;
    int page;  // 5, 6 or 8: Frame1(page)
    Tab4Set (*draw)(RandomSource& random);
    bool wide;  // page 5: the rows reach the decoration, which stays hidden for them
};

std::span<const Tab4Topic> tab4Topics();
const Tab4Topic* findTab4Topic(std::string_view name);

// Draws a set of the topic and fills the topic's page with it.
void fillNumberFactPage(Form1& form, const Tab4Topic& topic);

}  // namespace zorvel
