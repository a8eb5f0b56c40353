// Number texts: whole numbers, decimals held as scaled integers, and one-decimal text.

#include "common/numbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zorvel;

// The value is scaled divided by ten to the power of places: 210 with 2 places is 2.10, written
// "2.1", while 7 with 2 places needs padding to "0.07".
TEST(NumberTexts, ShortestDecimalDropsTrailingZerosAndAWholeValuesPoint) {
    struct Case {
        long long scaled;
        int places;
        const char* plain;
    };
    const Case cases[] = {
        {70, 1, "7"},          {123, 1, "12.3"},   {100, 1, "10"},     {5, 1, "0.5"},
        {0, 1, "0"},           {2385, 2, "23.85"}, {1035, 2, "10.35"}, {210, 2, "2.1"},
        {1000000, 2, "10000"}, {7, 2, "0.07"},     {-35, 1, "-3.5"},   {-70, 1, "-7"},
        {-5, 2, "-0.05"},      {42, 0, "42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainDecimal(c.scaled, c.places), c.plain) << c.scaled << "/" << c.places;
        // The leading space stands before a minus sign too: -35 with 1 place gives " -3.5".
        EXPECT_EQ(spacedDecimal(c.scaled, c.places), std::string(" ") + c.plain);
    }
}

TEST(NumberTexts, OneDecimalTextKeepsExactlyOneDigitAfterThePoint) {
    struct Case {
        long long tenths;
        const char* text;
    };
    // For -5 the whole part is 0, which carries no sign, so the minus has to come from the value
    // itself.
    const Case cases[] = {{70, "7.0"}, {123, "12.3"}, {100, "10.0"}, {5, "0.5"},
                          {0, "0.0"},  {30, "3.0"},   {-5, "-0.5"},  {10000, "1000.0"}};
    for (const Case& c : cases) EXPECT_EQ(oneDecimal(c.tenths), c.text) << c.tenths;
}

TEST(NumberTexts, TheSmallestValueHasAMagnitudeToo) {
    // Its magnitude, 9223372036854775808, is one more than the largest long long, so simply
    // negating it would overflow.
    const long long smallest = std::numeric_limits<long long>::min();
    EXPECT_EQ(plainDecimal(smallest, 0), std::to_string(smallest));
    EXPECT_EQ(oneDecimal(smallest), "-922337203685477580.8");
}

TEST(WrittenNumbers, TheSameValueWhateverZerosSurroundIt) {
    struct Case {
        const char* typed;
        const char* key;
        bool same;        // by value
        bool samePlaces;  // by value with as many places
    };
    // Malformed text on either side equals nothing: a point needs digits both before and after it,
    // and spaces, full-width digits or a second point are refused. Leading zeros do not count as
    // places, so "05.0" matches "5.0" even in the strict comparison.
    const Case cases[] = {
        {"5", "5.0", true, false},
        {"5.0", "5.0", true, true},
        {"05.0", "5.0", true, true},
        {"8.80", "8.8", true, false},
        {"8.8", "8.80", true, false},
        {"0.50", "0.50", true, true},
        {"0", "0", true, true},
        {"0.0", "0", true, false},
        {"-0", "0", true, true},
        {"-2.5", "-2.50", true, false},
        {"2.5", "-2.5", false, false},
        {"50", "5.0", false, false},
        {"5.01", "5.0", false, false},
        {".5", "0.5", false, false},
        {"5.", "5", false, false},
        {"", "0", false, false},
        {"-", "0", false, false},
        {" 5", "5", false, false},
        {"５", "5", false, false},
        {"5:0", "5.0", false, false},
        {"1.2.3", "1.2", false, false},
        {"5", "x", false, false},
        {"123456789012", "123456789012.0", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameValue(c.typed, c.key), c.same) << c.typed << " / " << c.key;
        // The third argument only narrows the result: "8.80" and "8.8" are equal in value but fail
        // here, with two places against one.
        EXPECT_EQ(sameValue(c.typed, c.key, true), c.samePlaces) << c.typed << " / " << c.key;
    }
}

TEST(WrittenNumbers, TheUsualFormDropsZerosAfterThePoint) {
    EXPECT_EQ(usualForm("5.0"), "5");
    EXPECT_EQ(usualForm("8.80"), "8.8");
    EXPECT_EQ(usualForm("10.35"), "10.35");
    EXPECT_EQ(usualForm("0.0"), "0");
    // The sign goes along with the zeros, so no "-0" is left.
    EXPECT_EQ(usualForm("-0.0"), "0");
    EXPECT_EQ(usualForm("-2.50"), "-2.5");
    EXPECT_EQ(usualForm("17"), "17");
    EXPECT_EQ(usualForm("9:05"), "9:05") << "not a number: as it is";
    EXPECT_TRUE(isDecimalText("0.75"));
    // A decimal text must contain a point; "75" lacks one, yet still passes as a written number
    // below.
    EXPECT_FALSE(isDecimalText("75"));
    EXPECT_FALSE(isDecimalText("0.7.5"));
    EXPECT_TRUE(isWrittenNumber("75"));
    EXPECT_FALSE(isWrittenNumber("7 5"));
}
