#pragma once
// The drill pages, each described once (see drill_page.h).

#include "drills/drill_page.h"

namespace zorvel {

// Page 0: whole numbers and greatest common divisors. Marking disables the boxes and the button;
// the clock keeps counting.
inline constexpr DrillPage kPage0{
    .frame = 0,
    .questions = &Form1::Label33,
    .boxes = &Form1::Text1,
    .secondBoxes = nullptr,
    .marks = &Form1::Label34,
    .summary = &Form1::Label2,
    .submit = &Form1::Command2,
    .answer = Answer::One,
    .summaryText = rightThenSeconds,
    .expected = nullptr,
    .stopsTimer = false,
    .disablesSubmit = true,
    .disablesBoxes = true,
};
inline constexpr MarkTexts kPage0Marks{") √", ") × 正确答案是"};

}  // namespace zorvel
