#pragma once
// myframe1: every topic of the tab "时间换算", routed by its tables to the clock page, the
// single-answer page or the two-part page; and the markers of those three pages.

namespace zorvel {

class Form1;

void myframe1(Form1& form);
void installTimeDrills(Form1& form);

}  // namespace zorvel
