#pragma once
// Common divisors, least common multiples and prime factors (tab 7, page 0): the subject's one
// table. The easy common divisors draw two numbers and keep a pair that shares a divisor
// (gcd.h); the other topics have worded rows of their own (page0_topics.h).

#include <span>
#include <string_view>

#include "drills/divisors/gcd.h"
#include "drills/page0_topics.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

// The worded topics: the hard common divisors, least common multiples, prime factors.
std::span<const Page0Topic> divisorWordedTopics();

using DivisorsSubject = SubjectTable<GcdTopic, Page0Topic>;
// Every topic of the subject: the drawn common divisors first, then the worded topics.
const DivisorsSubject& divisorsSubject();

// Fills page 0 for a topic of the subject; false when the name is none of them.
bool fillDivisorsPage(Form1& form, std::string_view name);

}  // namespace zorvel
