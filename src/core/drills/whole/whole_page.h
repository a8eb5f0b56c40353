#pragma once

namespace zorvel {

class Form1;

// The whole-number page: myframe0 (tab 1) and the page-0 marker behind "提交答案", which also
// marks the sets of tab 7 (divisors, interest, number names) shown on this page.
void installWholeNumberDrills(Form1& form);

void myframe0(Form1& form);
void markPage0(Form1& form);

}  // namespace zorvel
