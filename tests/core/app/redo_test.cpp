// A redo of the 错题本 shows the kept rows exactly as they were shown, fresh rows of the topic
// after them, and the page's own marker marks them.

#include "app/redo.h"

#include <gtest/gtest.h>

#include "drills/pages.h"
#include "procedures.h"
#include "support/catalogue_fixture.h"
#include "support/fakes.h"
#include "support/scripted_random.h"

namespace zorvel {
namespace {

struct Window {
    explicit Window(std::uint64_t seed)
        : random(seed), opener(test::tab2Columns()), form(Ports{random, metrics, opener}, "/z") {
        installProcedures(form);
        const StartupResult started = form.load();
        EXPECT_TRUE(started.ok) << started.message;
    }
    test::SeededRandom random;
    test::FixedMetrics metrics;
    test::MemoryOpener opener;
    Form1 form;
};

struct Case {
    int tab;
    const char* family;
    const char* topic;
    int page;
};

TEST(Redo, ThePageShowsTheKeptRowsExactlyAndItsMarkerMarksThem) {
    const Case cases[] = {
        {1, "加法", "20以内加法", 0},
        {2, "时间转换", "看表读时间（下午）", 1},
        {2, "时间转换", "分转时（简单）", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // The set the child got wrong, drawn in one run of the program ...
        Window before(11);
        ASSERT_EQ(redoTopic(before.form, c.tab, c.family, c.topic, "", {}), c.page);
        const ExerciseSet first = before.form.sets[static_cast<std::size_t>(c.page)];
        const std::vector<std::size_t> wrong{2, 5, 7};
        std::vector<ExerciseRow> kept;
        for (std::size_t i : wrong) kept.push_back(first.rows[i]);

        // ... and its wrong rows redone in another, whose own draws differ.
        Window after(12);
        Form1& f = after.form;
        ASSERT_EQ(redoTopic(f, c.tab, c.family, c.topic, first.caption, kept), c.page);
        const ExerciseSet& redo = f.sets[static_cast<std::size_t>(c.page)];
        ASSERT_EQ(redo.rows.size(), first.rows.size());
        EXPECT_EQ(redo.caption, first.caption);
        EXPECT_EQ(redo.family, c.family);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(redo.rows[i], kept[i]) << "row " << i;
            const std::size_t was = wrong[i];
            const int row = static_cast<int>(i);
            switch (c.page) {
                case 0:
                    EXPECT_EQ(f.Label33[row].caption(),
                              before.form.Label33[static_cast<int>(was)].caption());
                    break;
                case 1:
                    // The same hands on the face.
                    EXPECT_EQ(f.Line1[row].x2(), before.form.Line1[static_cast<int>(was)].x2());
                    EXPECT_EQ(f.Line1[row].y2(), before.form.Line1[static_cast<int>(was)].y2());
                    EXPECT_EQ(f.Line2[row].x2(), before.form.Line2[static_cast<int>(was)].x2());
                    EXPECT_EQ(f.Line2[row].y2(), before.form.Line2[static_cast<int>(was)].y2());
                    break;
                case 3:
                    EXPECT_EQ(f.Label8[row].caption(),
                              before.form.Label8[static_cast<int>(was)].caption());
                    EXPECT_EQ(f.answerKey2[i], before.form.answerKey2[was]);
                    break;
            }
            EXPECT_EQ(f.answerKey[i], before.form.answerKey[was]);
        }
        EXPECT_NE(redo.rows[kept.size()], first.rows[kept.size()]) << "fresh rows after them";

        // The kept rows answered right are marked right by the page's own marker.
        const DrillPage* page = drillPage(c.page);
        ASSERT_NE(page, nullptr);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            (f.*(page->boxes))[static_cast<int>(i)].setText(kept[i].key);
            if (page->secondBoxes != nullptr)
                (f.*(page->secondBoxes))[static_cast<int>(i)].setText(kept[i].key2);
        }
        f.click(f.*(page->submit));
        ASSERT_TRUE(redo.marked());
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(redo.marks[i], Mark::Right) << i;
        EXPECT_EQ(redo.marks[kept.size()], Mark::Wrong);

        // The next draw of the topic is fresh again.
        f.TreeView1.select(f.TreeView1.selectedIndex());
        f.treeClick();
        EXPECT_NE(f.sets[static_cast<std::size_t>(c.page)].rows[0], kept[0]);
    }
}

TEST(Redo, ATopicTheTreeDoesNotHaveLeavesTheWindowAsItWas) {
    Window w(3);
    const std::uint64_t drawn = w.form.setsDrawn;
    EXPECT_EQ(redoTopic(w.form, 1, "加法", "没有这个题目", "", {}), -1);
    EXPECT_EQ(redoTopic(w.form, 40, "加法", "20以内加法", "", {}), -1);
    EXPECT_EQ(w.form.setsDrawn, drawn);
    EXPECT_FALSE(w.form.rowsToShow.has_value());
}

}  // namespace
}  // namespace zorvel
