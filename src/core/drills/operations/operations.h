#pragma once
// The tab "四则运算" (tab 6): myframe16 and the subject's one table. Its topics are chained sums
// and differences (chained.h) and written expressions, equations in x and mixed operations
// (expressions.h), all on page 2.

#include "drills/operations/chained.h"
#include "drills/operations/expressions.h"
#include "drills/topic_table.h"

namespace zorvel {

class Form1;

using OperationsSubject = SubjectTable<ChainTopic, Tab6Topic>;
// Every topic of the tab: the chained topics, then the expressions.
const OperationsSubject& operationsSubject();

void myframe16(Form1& form);
void installOperationDrills(Form1& form);

}  // namespace zorvel
