#pragma once
// Reading and writing large numbers (tab 7, page 0): how many "零" a reading says, and a number
// written in digits from its Chinese reading (chinese_numbers.h). The subject's one table.

#include <string_view>

#include "drills/page0_topics.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

const TopicTable<Page0Topic>& numberNamesSubject();

// Fills page 0 for a topic of the subject; false when the name is none of them.
bool fillNumberNamesPage(Form1& form, std::string_view name);

}  // namespace zorvel
