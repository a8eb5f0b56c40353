/*
 * Checks how topics are found in the loaded tree and how sets are drawn from a seed. A drawer is
 * loaded once, a topic is looked up by name, and each draw moves the drawer's random sequence on,
 * so results depend on the seed and on the draws made before.
 */
#include "sheets/topic_drawer.h"

#include <gtest/gtest.h>

#include "support/catalogue_fixture.h"
#include "support/fakes.h"

namespace zorvel::sheets {
namespace {

struct Drawer {
    explicit Drawer(std::uint64_t seed)
        : opener(test::tab4Columns()), drawer(opener, metrics, "/zorvel", seed) {
        const StartupResult started = drawer.load();
        EXPECT_TRUE(started.ok) << started.message;
    }
    test::MemoryOpener opener;
    test::FixedMetrics metrics;
    TopicDrawer drawer;
};

TEST(TopicDrawer, ListsTheTreesTopicsWithTheirTabAndFamily) {
    Drawer d(1);
    const std::vector<DrillTopic> found = d.drawer.find("20以内加法");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].tab, 1);
    EXPECT_EQ(found[0].family, "加法");
    EXPECT_FALSE(found[0].tabCaption.empty());
    EXPECT_TRUE(d.drawer.find("没有这个题目").empty());
    for (const DrillTopic& t : d.drawer.topics()) {
        EXPECT_GE(t.tab, kFirstDrillTab);
        EXPECT_LE(t.tab, kLastDrillTab);
    }
}

TEST(TopicDrawer, DrawsTheTopicsPageAndTheSameSeedDrawsTheSameSets) {
    Drawer a(42), b(42), c(43);
    // The topic found through one drawer serves the others too, as they load the same fixture.
    const DrillTopic topic = a.drawer.find("20以内加法").at(0);
    const ExerciseSet first = a.drawer.draw(topic);
    ASSERT_EQ(first.rows.size(), 10u);
    EXPECT_EQ(first.topic, "20以内加法");
    EXPECT_EQ(first.tab, 1);
    for (const ExerciseRow& row : first.rows) EXPECT_FALSE(row.key.empty());
    const ExerciseSet second = a.drawer.draw(topic);
    EXPECT_NE(first.rows, second.rows) << "each draw is fresh";
    EXPECT_EQ(b.drawer.draw(topic).rows, first.rows);
    EXPECT_NE(c.drawer.draw(topic).rows, first.rows);
    // This drawer has already drawn once; reseeding takes it back to the start of the sequence, so
    // its first set comes again.
    b.drawer.reseed(42);
    EXPECT_EQ(b.drawer.draw(topic).rows, first.rows);
}

}  // namespace
}  // namespace zorvel::sheets
