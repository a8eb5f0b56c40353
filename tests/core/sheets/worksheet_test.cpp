/*
 * Checks the path from a typed request to a printed sheet. A request is parsed into a name and a
 * count, the drawer fills that count from as many sets as it takes, and the items are grouped into
 * sections and split into printable pieces with their keys. The seed given to a sheet settles its
 * content, which lets a sheet or a single copy be drawn again.
 */
#include "sheets/worksheet.h"

#include <gtest/gtest.h>

#include "support/catalogue_fixture.h"
#include "support/fakes.h"

namespace zorvel::sheets {
namespace {

struct Drawer {
    explicit Drawer(std::uint64_t seed = 1)
        : opener(test::tab4Columns()), drawer(opener, metrics, "/zorvel", seed) {
        const StartupResult started = drawer.load();
        EXPECT_TRUE(started.ok) << started.message;
    }
    // Takes the first topic found under the name; at(0) makes a misspelt name fail the test.
    TopicCount wants(const std::string& name, int count) {
        return {findTopics(drawer, name).at(0), count};
    }
    test::MemoryOpener opener;
    test::FixedMetrics metrics;
    TopicDrawer drawer;
};

TEST(TopicRequest, ReadsTheNameAndTheCountOrSaysWhatIsWrong) {
    // The name is checked even when the count is bad, while the count is compared for good
    // requests only. A negative number and one of 24 digits are still numbers, so they get the
    // range message and not the one for text that is no count.
    const struct {
        std::string_view argument;
        std::string name;
        int count;
        std::string_view error;  // a part of the message; empty: none
    } cases[] = {
        {"20以内加法", "20以内加法", kDefaultCount, ""},
        {"20以内加法=1", "20以内加法", 1, ""},
        {"20以内加法=500", "20以内加法", 500, ""},
        {" 小数加法/一位数加一位数 =35", "小数加法/一位数加一位数", 35, ""},
        {"20以内加法=0", "20以内加法", kDefaultCount, "1 到 500"},
        {"20以内加法=501", "20以内加法", kDefaultCount, "1 到 500"},
        {"20以内加法=-3", "20以内加法", kDefaultCount, "1 到 500"},
        {"20以内加法=123456789012345678901234", "20以内加法", kDefaultCount, "1 到 500"},
        {"20以内加法=", "20以内加法", kDefaultCount, "不是题数"},
        {"20以内加法=2x", "20以内加法", kDefaultCount, "不是题数"},
        {"=20", "", kDefaultCount, "没有给题目的名字"},
        {"", "", kDefaultCount, "没有给题目的名字"},
    };
    for (const auto& c : cases) {
        const TopicRequest r = parseTopicRequest(c.argument);
        EXPECT_EQ(r.name, c.name) << c.argument;
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "") << c.argument;
            EXPECT_EQ(r.count, c.count) << c.argument;
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.argument << ": " << r.error;
        }
    }
    // From 1 to 60 copies are allowed, both ends included; an empty text means no problem.
    EXPECT_EQ(copiesProblem(1), "");
    EXPECT_EQ(copiesProblem(60), "");
    EXPECT_NE(copiesProblem(61), "");
    EXPECT_NE(copiesProblem(0), "");
}

// Counts cross set boundaries: 23 items of a ten-row page are three sets, a picture topic
// draws one row a set; each topic's items come in order under its own caption.
TEST(Worksheet, DrawsEachTopicsCountSetAfterSet) {
    Drawer d;
    // Filled beforehand to show that a successful draw clears it.
    std::string error = "not cleared";
    const Worksheet sheet = drawWorksheet(
        d.drawer,
        {d.wants("20以内加法", 23), d.wants("多多少（简单）", 3), d.wants("20以内加法", 2)}, 99,
        &error);
    EXPECT_EQ(error, "");
    // 23 + 3 + 2 items; the rows left over from the third set of the first topic are dropped.
    ASSERT_EQ(sheet.items.size(), 28u);
    EXPECT_EQ(sheet.seed, 99u);
    // The title names a topic once, although the sheet has two sections of it.
    EXPECT_EQ(sheet.title, "20以内加法、多多少（简单）");
    const std::vector<Section> sections = sectionsOf(sheet);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ((std::vector<int>{sections[0].count, sections[1].count, sections[2].count}),
              (std::vector<int>{23, 3, 2}));
    // Items 23 to 25 are the picture topic's, directly after the 23 sums.
    for (int i = 23; i < 26; ++i) EXPECT_TRUE(sheet.items[static_cast<std::size_t>(i)].row.picture);
    for (const SheetItem& item : sheet.items) EXPECT_FALSE(keyText(item.row).empty());
    // The same seed draws the same sheet; the next seed another.
    EXPECT_EQ(drawWorksheet(d.drawer,
                            {d.wants("20以内加法", 23), d.wants("多多少（简单）", 3),
                             d.wants("20以内加法", 2)},
                            99),
              sheet);
    const std::vector<Worksheet> copies = drawCopies(d.drawer, {d.wants("20以内加法", 10)}, 4, 7);
    ASSERT_EQ(copies.size(), 4u);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        // Copy k is drawn from the first seed plus k, here 7 to 10.
        EXPECT_EQ(copies[k].seed, 7 + k);
        for (std::size_t j = 0; j < k; ++j)
            EXPECT_NE(copies[k].items, copies[j].items) << k << " " << j;
    }
    // Seed 9 is 7 + 2, so the third copy can be drawn again by itself.
    EXPECT_EQ(drawWorksheet(d.drawer, {d.wants("20以内加法", 10)}, 9).items, copies[2].items);
}

// A row prints as its texts and blanks, a run of spaces as one; the key is what the marker
// takes, both parts of a two-part answer with its units.
TEST(Worksheet, ItemPiecesAndKeys) {
    const ExerciseRow sum{.question = "12  +  1 = (", .closing = ")", .key = "13"};
    EXPECT_EQ(itemPieces(sum),
              (std::vector<ItemPiece>{{false, "12 + 1 = ("}, {true, ""}, {false, ")"}}));
    EXPECT_EQ(keyText(sum), "13");
    const ExerciseRow time{.question = "706分=（",
                           .between = "）小时（",
                           .closing = "）分",
                           .key = "11",
                           .key2 = "46"};
    EXPECT_EQ(
        itemPieces(time),
        (std::vector<ItemPiece>{
            {false, "706分=（"}, {true, ""}, {false, "）小时（"}, {true, ""}, {false, "）分"}}));
    EXPECT_EQ(keyText(time), "11小时46分");
    // With no text around it, a clock row is a single blank. Its key prints in the main form, not
    // the alternative one.
    const ExerciseRow clock{.key = "9:05", .alternative = "9：05", .clock = ClockTime{9, 5}};
    EXPECT_EQ(itemPieces(clock), (std::vector<ItemPiece>{{true, ""}}));
    EXPECT_EQ(keyText(clock), "9:05");
    // The two keys of a fraction are numerator and denominator, joined by a slash.
    const ExerciseRow fraction{
        .key = "5", .key2 = "12", .fractions = StackedFractions{{1, 1}, {4, 6}, "+", {}, {}, {}}};
    EXPECT_EQ(keyText(fraction), "5/12");
}

// Rows handed in keep their captions and their order, and have no draw number.
TEST(Worksheet, HandedInRowsPrintUnderTheirCaptions) {
    const ExerciseRow a{.question = "1 + 1 = (", .closing = ")", .key = "2"};
    // Sections are runs of equal captions. The last row starts a new section at index 3 and does
    // not join the first two, since that would change the order.
    const Worksheet sheet = sheetOf("错题", {{a, "加法"}, {a, "加法"}, {a, "减法"}, {a, "加法"}});
    EXPECT_EQ(sheet.seed, 0u);
    EXPECT_EQ(sectionsOf(sheet),
              (std::vector<Section>{{"加法", 0, 2}, {"减法", 2, 1}, {"加法", 3, 1}}));
}

}  // namespace
}  // namespace zorvel::sheets
