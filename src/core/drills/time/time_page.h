#pragma once
// myframe1: every topic of the tab "时间换算", found in the subject's one table, whose rows say
// which page they fill: the clock page, the single-answer page or the two-part page; and the
// markers of those three pages.

#include "drills/time/clock.h"
#include "drills/time/single_answer.h"
#include "drills/time/two_part.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

using TimeSubject = SubjectTable<ClockTopic, SingleTopic, TwoPartTopic>;
// Every topic of the tab, clock faces first, then the single answers, then the two-part answers.
const TimeSubject& timeSubject();

void myframe1(Form1& form);
void installTimeDrills(Form1& form);

}  // namespace zorvel
