#pragma once
// The tab "比例与分数" (tab 5): myframe17, the subject's one table and the page-7 marker. Its
// topics are unit fractions and pairs of proper fractions on page 7 (unit_fractions.h,
// fraction_pairs.h), and proportions and fraction-to-decimal conversions on page 2 (ratios.h).

#include "drills/fractions/fraction_pairs.h"
#include "drills/fractions/ratios.h"
#include "drills/fractions/unit_fractions.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

using FractionsSubject = SubjectTable<FractionTopic, FractionPairTopic, Tab5Page2Topic>;
// Every topic of the tab: unit fractions, then pairs of proper fractions, then the page-2 topics.
const FractionsSubject& fractionsSubject();

void myframe17(Form1& form);
void markPage7(Form1& form);
void installFractionDrills(Form1& form);

}  // namespace zorvel
