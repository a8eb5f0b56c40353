#pragma once

namespace zorvel {

class Form1;

// The whole-number page: myframe0 (tab 1), myframe18 (greatest common divisors, tab 7) and the
// page-0 marker behind "提交答案".
void installWholeNumberDrills(Form1& form);

void myframe0(Form1& form);
void myframe18(Form1& form);
void markPage0(Form1& form);

}  // namespace zorvel
