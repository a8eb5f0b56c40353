#pragma once
// Interest on savings (tab 7, page 0): a current account and fixed terms from three months to
// five years, the interest worked out to the fen. The subject's one table.

#include <string_view>

#include "drills/page0_topics.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

const TopicTable<Page0Topic>& interestSubject();

// Interest in fen, rounded half up: principal (yuan) × yearly rate (hundredths of a percent)
// × months / 12.
long long interestFen(long long principalYuan, long long rateBasisPoints, long long months);

// Fills page 0 for a topic of the subject; false when the name is none of them.
bool fillInterestPage(Form1& form, std::string_view name);

}  // namespace zorvel
