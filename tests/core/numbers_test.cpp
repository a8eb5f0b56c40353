// Number texts: whole numbers, decimals held as scaled integers, and one-decimal text.

#include "common/numbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zorvel;

TEST(NumberTexts, ShortestDecimalDropsTrailingZerosAndAWholeValuesPoint) {
    // Both forms are checked from one table, since spacedDecimal is expected to be plainDecimal
    // with a blank in front, even before a minus sign.
    struct Case {
        long long scaled;
        int places;
        const char* plain;
    };
    // Only zeros after the point may go: 210 with two places is 2.1, but 1000000 with two places
    // keeps the zeros of 10000. The sign must survive a whole part of zero, as in -5 with two
    // places, -0.05.
    const Case cases[] = {
        {70, 1, "7"},          {123, 1, "12.3"},   {100, 1, "10"},     {5, 1, "0.5"},
        {0, 1, "0"},           {2385, 2, "23.85"}, {1035, 2, "10.35"}, {210, 2, "2.1"},
        {1000000, 2, "10000"}, {7, 2, "0.07"},     {-35, 1, "-3.5"},   {-70, 1, "-7"},
        {-5, 2, "-0.05"},      {42, 0, "42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainDecimal(c.scaled, c.places), c.plain) << c.scaled << "/" << c.places;
        EXPECT_EQ(spacedDecimal(c.scaled, c.places), std::string(" ") + c.plain);
    }
}

TEST(NumberTexts, OneDecimalTextKeepsExactlyOneDigitAfterThePoint) {
    struct Case {
        long long tenths;
        const char* text;
    };
    // The zero after the point stays here: 70 tenths is 7.0, where plainDecimal gives 7.
    const Case cases[] = {{70, "7.0"}, {123, "12.3"}, {100, "10.0"}, {5, "0.5"},
                          {0, "0.0"},  {30, "3.0"},   {-5, "-0.5"},  {10000, "1000.0"}};
    for (const Case& c : cases) EXPECT_EQ(oneDecimal(c.tenths), c.text) << c.tenths;
}

// The smallest long long has no positive counterpart, so simply negating it to get the digits
// would overflow.
TEST(NumberTexts, TheSmallestValueHasAMagnitudeToo) {
    const long long smallest = std::numeric_limits<long long>::min();
    EXPECT_EQ(plainDecimal(smallest, 0), std::to_string(smallest));
    EXPECT_EQ(oneDecimal(smallest), "-922337203685477580.8");
}
