// Every box is wide enough for the longest key of its topic, and every text of a row, the mark of
// a wrong answer included, stays inside its page: swept over many seeds of every topic of tabs 1
// to 7, with widths as a real font has them. And the fit, pinned on the rows that needed it.

#include <gtest/gtest.h>

#include <string>

#include "drills/pages.h"
#include "support/every_topic.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// Widths as the window's bold fonts draw them, a little on the wide side: a Chinese character or
// a full-width sign is an em, a digit or a letter 0.7 of one, a space 0.35, and any other sign
// (×, √, the dashes) 0.85; a label keeps a pixel on either side.
class FontLikeMetrics final : public TextMetrics {
public:
    int widthTwips(std::string_view text, const Font& font) const override {
        if (text.empty()) return 0;
        const double em = font.size * 20;
        double w = 0;
        for (std::size_t k = 0; k < text.size();) {
            const auto c = static_cast<unsigned char>(text[k]);
            const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t cp = c;
            if (n > 1) {
                cp = c & (0xFF >> (n + 1));
                for (std::size_t j = 1; j < n; ++j) cp = (cp << 6) | (text[k + j] & 0x3F);
            }
            if (cp == ' ')
                w += 0.35 * em;
            else if (cp < 0x80)
                w += 0.7 * em;
            else if (cp >= 0x2E80)
                w += em;
            else
                w += 0.85 * em;
            k += n;
        }
        return static_cast<int>(w) + 30;
    }
};

// A box shows its whole text when the text and the box's own margins fit: two pixels a side.
constexpr int kShownMargin = 60;

}  // namespace

TEST(RowFit, EveryBoxHoldsItsKeyAndEveryMarkStaysOnItsPage) {
    const std::vector<DrillTopic> topics = everyDrillTopic();
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        MtRandom random(seed);
        FontLikeMetrics metrics;
        MemoryOpener opener(tab1Columns());
        Form1 f(Ports{random, metrics, opener}, "/opt/zorvel");
        installProcedures(f);
        ASSERT_TRUE(f.load().ok);
        for (const DrillTopic& topic : topics) {
            SCOPED_TRACE(topic.name + " seed " + std::to_string(seed));
            chooseTopic(f, topic);
            const int frame = f.frontPage();
            const DrillPage* page = drillPage(frame);
            if (page == nullptr) continue;  // one picture exercise
            const int pageWidth = f.Frame1[static_cast<std::size_t>(frame)].width();
            for (int i = 0; i < kRows; ++i) {
                const auto slot = static_cast<std::size_t>(i);
                const TextBox& box = (f.*page->boxes)[i];
                ASSERT_GE(box.width(),
                          metrics.widthTwips(f.answerKey[slot], box.font()) + kShownMargin)
                    << "row " << i << " key " << f.answerKey[slot];
                if (page->secondBoxes != nullptr) {
                    const TextBox& second = (f.*page->secondBoxes)[i];
                    ASSERT_GE(second.width(),
                              metrics.widthTwips(f.answerKey2[slot], second.font()) + kShownMargin)
                        << "row " << i << " key " << f.answerKey2[slot];
                }
                EXPECT_GE(box.left(), 0);
                if (page->questions != nullptr) {
                    EXPECT_GE((f.*page->questions)[i].left(), 0);
                }
            }
            // Nothing typed: every row is wrong and its mark shows the expected answer.
            f.pressPageButton(Form1::PageButton::Submit);
            for (int i = 0; i < kRows; ++i) {
                const Label& mark = (f.*page->marks)[i];
                EXPECT_LE(mark.left() + mark.width(), pageWidth)
                    << "row " << i << ": " << mark.caption();
            }
        }
    }
}

// The longest number to write, 12 digits, read as a long Chinese number: the boxes grow for it,
// the rows move left, and a wrong row's mark still ends inside the page.
TEST(RowFit, TheLongestNumbersFitAndAnOrdinarySetKeepsItsDesign) {
    Rig rig(tab1Columns());
    ASSERT_TRUE(rig.form.load().ok);
    Form1& f = rig.form;
    f.Frame1[0].show();
    for (int i = 0; i < kRows; ++i) {
        f.Label33[i].setCaption(" 九千九百九十九亿九千九百九十九万九千九百九十九 写作：(");
        f.Label34[i].setCaption(")");
        f.answerKey[static_cast<std::size_t>(i)] = "999999999999";
        placeAfterQuestion(f, kPage0, i);
    }
    fitRows(f, kPage0, kPage0Marks);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_GE(f.Text1[i].width(), 13 * 100) << "thirteen digits of the rig's 100 twips";
        EXPECT_EQ(f.Text1[i].left(), f.Label33[i].left() + f.Label33[i].width());
        EXPECT_EQ(f.Label34[i].left(), f.Text1[i].left() + f.Text1[i].width());
    }
    // An ordinary set afterwards: the design's box, font and left edge come back.
    for (int i = 0; i < kRows; ++i) {
        f.Label33[i].setCaption(" 13  +  5 = (");
        f.answerKey[static_cast<std::size_t>(i)] = "18";
        placeAfterQuestion(f, kPage0, i);
    }
    fitRows(f, kPage0, kPage0Marks);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(f.Text1[i].width(), 900);
        EXPECT_EQ(f.Label33[i].left(), 1620);
        EXPECT_EQ(f.Label33[i].font().size, 12);
        EXPECT_EQ(f.Label34[i].left(), 1620 + f.Label33[i].width() + 900);
    }
}

// With a font's real widths, a row too long for the page first moves left, then gets a smaller
// font; its mark never runs past the page's edge.
TEST(RowFit, ARowTooLongMovesLeftThenShrinks) {
    FontLikeMetrics metrics;
    ScriptedRandom random;
    MemoryOpener opener(tab1Columns());
    Form1 f(Ports{random, metrics, opener}, "/opt/zorvel");
    installProcedures(f);
    ASSERT_TRUE(f.load().ok);
    f.Frame1[0].show();
    struct Case {
        const char* question;
        const char* key;
        bool moves, shrinks;
    };
    const Case cases[] = {
        {" 13  +  5 = (", "18", false, false},
        {" 三千零四亿零五十万六千零七十 写作：(", "300400506070", true, false},
        {" 九千九百九十九亿九千九百九十九万九千九百九十九 写作：(", "999999999999", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        for (int i = 0; i < kRows; ++i) {
            f.Label33[i].setCaption(c.question);
            f.Label34[i].setCaption(")");
            f.answerKey[static_cast<std::size_t>(i)] = c.key;
            placeAfterQuestion(f, kPage0, i);
        }
        fitRows(f, kPage0, kPage0Marks);
        EXPECT_EQ(f.Label33[0].left() < 1620, c.moves);
        EXPECT_EQ(f.Label33[0].font().size < 12, c.shrinks);
        EXPECT_EQ(f.Text1[0].font().size, f.Label33[0].font().size);
        for (int i = 0; i < kRows; ++i) f.Text1[i].setText({});
        f.Command2.setEnabled(true);
        f.click(f.Command2);
        EXPECT_LE(f.Label34[0].left() + f.Label34[0].width(), 11340) << f.Label34[0].caption();
        EXPECT_GE(f.Text1[0].width(), metrics.widthTwips(c.key, f.Text1[0].font()) + kShownMargin);
    }
}
