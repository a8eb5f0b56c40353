#pragma once
// The tab "找规律" (tab 4): myframe15, the subject's one table (number patterns and the number
// facts of number_facts.h) and the page-5 marker. Every pattern is a run of equally spaced whole
// numbers with one term left out.

#include <span>
#include <string>
#include <string_view>

#include "common/random.h"
#include "drills/patterns/number_facts.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

// What the terms grow by.
enum class PatternDifference {
    Step,   // the counters' step: 1, or the drawn step
    First,  // the first term itself: the multiples of a
};

struct PatternTopic {
    std::string_view name;
    long long stepLo, stepHi;  // the counters' step, drawn first unless it is fixed at 1
    long long aLo, aHi;        // the first term
    int counterStart;          // where the counters that produce the terms start
    PatternDifference difference;
    int markGap;  // twips between the terms after the gap and the mark
};

// One exercise: the terms before the gap ending with its opening bracket, the missing term in
// plain form, and the closing bracket with the terms after the gap.
struct PatternRow {
    std::string left;
    std::string key;
    std::string right;
};

std::span<const PatternTopic> patternTopics();
// Exact, whole-text lookup; nullptr when the name is not a topic.
const PatternTopic* findPatternTopic(std::string_view name);

// Draws the step (where the topic has one), a, then n, which decides where the gap falls.
PatternRow drawPatternRow(const PatternTopic& topic, RandomSource& random);

using PatternsSubject = SubjectTable<PatternTopic, Tab4Topic>;
// Every topic of the tab: the number patterns first, then the number facts.
const PatternsSubject& patternsSubject();

void myframe15(Form1& form);
void markPage5(Form1& form);
void installPatternDrills(Form1& form);

}  // namespace zorvel
