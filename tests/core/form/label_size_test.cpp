// An auto-sizing label works its size out when it is read. Whatever order captions, fonts,
// settings and explicit sizes come in, what is read must be what measuring at every change
// would give, and nothing is measured for a label nobody reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/controls.h"
#include "form/ports.h"
#include "support/fakes.h"

namespace zorvel {
namespace {

// Width: 100 twips a character in a regular font, 150 in a bold one; lines 240 and 300 twips
// tall; every call is counted.
test::FixedMetrics countingMetrics() {
    return test::FixedMetrics{100, 150, 240, 300};
}

const Font kRegular{"Tahoma", 9.75, false};
const Font kBold{"Tahoma", 9.75, true};

TEST(LabelSize, NothingIsMeasuredUntilTheSizeIsReadAndThenOnce) {
    test::FixedMetrics m = countingMetrics();
    Label l;
    l.setFont(kRegular);
    l.setAutoSize(true, &m);
    l.setCaption("abc");
    l.setCaption("abcd");
    EXPECT_EQ(m.calls, 0);
    EXPECT_EQ(l.width(), 400);
    EXPECT_EQ(l.width(), 400);
    EXPECT_EQ(m.calls, 1);
}

// Each step changes the label; after all of them the size is read.
struct Case {
    const char* name;
    void (*steps)(Label&, const TextMetrics&);
    int width;
    int height;
};

const Case kCases[] = {
    {"a caption", [](Label& l, const TextMetrics&) { l.setCaption("abc"); }, 300, 285},
    {"the label's font after its caption",
     [](Label& l, const TextMetrics&) {
         l.setCaption("abc");
         l.setFont(kBold);
     },
     450, 285},
    // Seen as any control, a font change does not size the label again: the caption keeps the
    // width it was measured with.
    {"a control's font after the caption",
     [](Label& l, const TextMetrics&) {
         l.setCaption("abc");
         static_cast<Control&>(l).setFont(kBold);
     },
     300, 285},
    {"an explicit width after the caption",
     [](Label& l, const TextMetrics&) {
         l.setCaption("abc");
         l.setWidth(777);
     },
     777, 285},
    {"an explicit height after the caption keeps the measured width",
     [](Label& l, const TextMetrics&) {
         l.setCaption("abc");
         l.setHeight(500);
     },
     300, 500},
    {"a move after the caption",
     [](Label& l, const TextMetrics&) {
         l.setCaption("abc");
         l.move(1, 2, 30, 40);
     },
     30, 40},
    {"the caption again after an explicit width",
     [](Label& l, const TextMetrics&) {
         l.setCaption("abc");
         l.setWidth(777);
         l.setCaption("abc");
     },
     300, 285},
    {"auto-size turned off after the caption keeps the measured width",
     [](Label& l, const TextMetrics& m) {
         l.setCaption("abcdef");
         l.setAutoSize(false, &m);
         l.setCaption("a");
     },
     600, 285},
    {"auto-size turned on later measures the caption then",
     [](Label& l, const TextMetrics& m) {
         l.setAutoSize(false, &m);
         l.setCaption("ab");
         l.setAutoSize(true, &m);
     },
     200, 285},
    {"lines: the widest, and a line pitch each",
     [](Label& l, const TextMetrics&) { l.setCaption("ab\r\nabcd\nabc"); }, 400, 720},
};

TEST(LabelSize, ReadLateIsWhatMeasuringAtEveryChangeGives) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::FixedMetrics m = countingMetrics();
        Label l;
        l.move(0, 0, 1000, 285);
        l.setFont(kRegular);
        l.setAutoSize(true, &m);
        c.steps(l, m);
        EXPECT_EQ(l.width(), c.width);
        EXPECT_EQ(l.height(), c.height);
    }
}

TEST(LabelSize, AnyCaptionSetCountsAsAChangeForTheViewer) {
    // The view reads a control again when its revision moved: a caption set again after an
    // explicit width must bring the measured width back to the screen.
    test::FixedMetrics m = countingMetrics();
    Label l;
    l.setAutoSize(true, &m);
    l.setCaption("abc");
    l.setWidth(777);
    const auto seen = l.revision();
    l.setCaption("abc");
    EXPECT_NE(l.revision(), seen);
    EXPECT_EQ(l.width(), 450);
}

}  // namespace
}  // namespace zorvel
