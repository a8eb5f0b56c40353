#pragma once
// The decimal page (tab 3): myframe14 and the page-4 marker behind "提交答案".

namespace zorvel {

class Form1;

void myframe14(Form1& form);
void markPage4(Form1& form);
void installDecimalDrills(Form1& form);

}  // namespace zorvel
