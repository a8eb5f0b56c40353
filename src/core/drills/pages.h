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
    .boxWidth = 900,
    .rowFontSize = 12,
    .rowLeft = 1620,
};
inline constexpr MarkTexts kPage0Marks{") √", ") × 正确答案是"};

// Page 1: clock faces. The time may be typed with either colon; the clock stops, the boxes are
// disabled, and the button stays for another look.
inline constexpr DrillPage kPage1{
    .frame = 1,
    .questions = nullptr,
    .boxes = &Form1::Text2,
    .secondBoxes = nullptr,
    .marks = &Form1::Label3,
    .summary = &Form1::Label4,
    .submit = &Form1::Command4,
    .answer = Answer::One,
    .summaryText = rightThenSeconds,
    .alternativeKey = &Form1::answerKey2,
    .stopsTimer = true,
    .disablesSubmit = false,
    .disablesBoxes = true,
};
// Fifteen spaces put the tick under the answer box.
inline constexpr MarkTexts kPage1Marks{"               √", "×正确答案是"};

// Page 2: one answer with a unit. Its marker picks the texts by the page caption; the clock keeps
// counting and the button stays.
inline constexpr DrillPage kPage2{
    .frame = 2,
    .questions = &Form1::Label5,
    .boxes = &Form1::Text3,
    .secondBoxes = nullptr,
    .marks = &Form1::Label6,
    .summary = &Form1::Label7,
    .submit = &Form1::Command6,
    .answer = Answer::One,
    .summaryText = rightThenSeconds,
    .stopsTimer = false,
    .disablesSubmit = false,
    .disablesBoxes = true,
    .boxWidth = 1275,
    .rowLeft = 540,
};

// Page 3: two answers a row, both must be right; the clock stops, the button stays.
inline constexpr DrillPage kPage3{
    .frame = 3,
    .questions = &Form1::Label8,
    .boxes = &Form1::Text4,
    .secondBoxes = &Form1::Text5,
    .marks = &Form1::Label10,
    .summary = &Form1::Label11,
    .submit = &Form1::Command8,
    .answer = Answer::TwoParts,
    .summaryText = secondsThenRight,
    .stopsTimer = true,
    .disablesSubmit = false,
    .disablesBoxes = true,
};

// Page 4: decimals, marked by value. The clock stops and the boxes are disabled; the button
// stays, and a second click marks the same again.
inline constexpr DrillPage kPage4{
    .frame = 4,
    .questions = &Form1::Label12,
    .boxes = &Form1::Text6,
    .secondBoxes = nullptr,
    .marks = &Form1::Label14,
    .summary = &Form1::Label13,
    .submit = &Form1::Command10,
    .answer = Answer::One,
    .summaryText = secondsThenRight,
    .stopsTimer = true,
    .disablesSubmit = false,
    .disablesBoxes = true,
    .decimalKeys = true,
    .boxWidth = 900,
    .rowFontSize = 12,
    .rowLeft = 1620,
};
inline constexpr MarkTexts kPage4Marks{"） √", "） × 正确答案是"};

// Page 5: a sequence with a gap. Either key counts; the clock stops and the set can be marked
// once: the boxes and the button stay disabled until "出题".
inline constexpr DrillPage kPage5{
    .frame = 5,
    .questions = &Form1::Label15,
    .boxes = &Form1::Text7,
    .secondBoxes = nullptr,
    .marks = &Form1::Label17,
    .summary = &Form1::Label18,
    .submit = &Form1::Command12,
    .answer = Answer::One,
    .summaryText = secondsThenRightJoined,
    .alternativeKey = &Form1::answerKey3,
    .stopsTimer = true,
    .disablesSubmit = true,
    .disablesBoxes = true,
    .afterBox = &Form1::Label16,
    .boxWidth = 400,
    .rowLeft = 360,
};
inline constexpr MarkTexts kPage5Marks{"√", "× 正确答案是："};

// The result of a fraction row as a wrong row shows it: « 1/ 36».
inline std::string spacedFraction(const Form1& form, int row) {
    const auto slot = static_cast<std::size_t>(row);
    return " " + form.answerKey[slot] + "/ " + form.answerKey2[slot];
}

// Page 7: stacked unit fractions; numerator and denominator must both be right. The rows never
// move. The clock stops at the first submit, and the set can be corrected and submitted again.
inline constexpr DrillPage kPage7{
    .frame = 7,
    .questions = nullptr,
    .boxes = &Form1::Text9,
    .secondBoxes = &Form1::Text10,
    .marks = &Form1::Label25,
    .summary = &Form1::Label26,
    .submit = &Form1::Command16,
    .answer = Answer::TwoParts,
    .summaryText = rightThenSecondsComma,
    .expected = spacedFraction,
    .stopsTimer = true,
    .disablesSubmit = false,
    .disablesBoxes = false,
};
inline constexpr MarkTexts kPage7Marks{"√", "×,正确答案是："};

// Page 8: text, box, text in two columns. The clock stops and the boxes are disabled; the
// button stays, and a second click counts the same texts again.
inline constexpr DrillPage kPage8{
    .frame = 8,
    .questions = &Form1::Label27,
    .boxes = &Form1::Text11,
    .secondBoxes = nullptr,
    .marks = &Form1::Label29,
    .summary = &Form1::Label30,
    .submit = &Form1::Command18,
    .answer = Answer::One,
    .summaryText = secondsThenRightShort,
    .stopsTimer = true,
    .disablesSubmit = false,
    .disablesBoxes = true,
    .afterBox = &Form1::Label28,
};
inline constexpr MarkTexts kPage8Marks{"√", "× 正确答案是："};

// The description of drill page `frame`; nullptr for the picture page and the pages that hold
// no drill.
inline const DrillPage* drillPage(int frame) {
    switch (frame) {
        case 0: return &kPage0;
        case 1: return &kPage1;
        case 2: return &kPage2;
        case 3: return &kPage3;
        case 4: return &kPage4;
        case 5: return &kPage5;
        case 7: return &kPage7;
        case 8: return &kPage8;
        default: return nullptr;
    }
}

}  // namespace zorvel
