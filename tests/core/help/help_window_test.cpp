// Form4, the help window: its three buttons move it between the two pictures and the about text,
// and every opening starts on the start-screen picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help/form4.h"
#include "support/fakes.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

std::vector<std::string> aboutLines() {
    std::vector<std::string> lines;
    const std::string text = aboutText();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 4;
    }
}

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST(HelpWindow, OpensOnTheStartScreenPicture) {
    FixedMetrics metrics;
    Form4 f(metrics);
    EXPECT_EQ(f.shownPicture(), 1);
    EXPECT_TRUE(f.Frame3.visible());
    EXPECT_TRUE(f.Image1[0].visible());
    EXPECT_TRUE(f.Image1[1].visible());
    EXPECT_EQ(f.Image1[1].picture(), "help_start.png");
    EXPECT_EQ(f.Image1[0].picture(), "help_addition.png");
    // Which picture is seen while both are visible depends on the stacking: Image1(1) in front
    // of Image1(0), and Frame3 in front of the about text's Frame2.
    const std::vector<Control*>& order = f.controls();
    auto place = [&](const Control& c) {
        return std::find(order.begin(), order.end(), &c) - order.begin();
    };
    EXPECT_LT(place(f.Image1[0]), place(f.Image1[1]));
    EXPECT_LT(place(f.Frame2), place(f.Frame3));
    EXPECT_EQ(f.Image1[1].container(), &f.Frame3);
    EXPECT_EQ(f.Label1.container(), &f.Frame2);
}

// Every road between the three states; a click always leads to the same state, whatever the
// state before.
TEST(HelpWindow, ButtonsLeadBetweenPicturesAndAbout) {
    struct Case {
        std::vector<const char*> clicks;
        int shows;
        bool firstVisible, secondVisible;
    };
    const std::vector<Case> cases{
        {{"《"}, 0, true, false},
        {{"《", "》"}, 1, false, true},
        {{"关于"}, -1, true, true},
        {{"关于", "》"}, 1, false, true},
        {{"关于", "《"}, 0, true, false},
        {{"关于", "关于"}, -1, true, true},
        {{"《", "关于"}, -1, true, false},
        {{"《", "关于", "《"}, 0, true, false},
        {{"》", "》", "《", "《"}, 0, true, false},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        Form4 f(metrics);
        std::string road;
        for (const char* click : c.clicks) {
            road += std::string(click) + " ";
            for (const CommandButton* b : {&f.Command3, &f.Command5, &f.Command4})
                if (b->caption() == click) f.click(*b);
        }
        SCOPED_TRACE(road);
        EXPECT_EQ(f.shownPicture(), c.shows);
        EXPECT_EQ(f.Frame3.visible(), c.shows != -1);
        EXPECT_EQ(f.Image1[0].visible(), c.firstVisible);
        EXPECT_EQ(f.Image1[1].visible(), c.secondVisible);
        // The about text is always there behind the pictures.
        EXPECT_TRUE(f.Frame2.visible());
        EXPECT_TRUE(f.Label1.visible());
    }
}

TEST(HelpWindow, ANewWindowStartsAfreshWhateverTheLastOneShowed) {
    FixedMetrics metrics;
    {
        Form4 first(metrics);
        first.click(first.Command3);
        ASSERT_EQ(first.shownPicture(), -1);
    }
    Form4 second(metrics);
    EXPECT_EQ(second.shownPicture(), 1);
}

TEST(AboutText, IsTheTextWithTheProductNameInItsTwoPlaces) {
    std::string joined;
    for (const std::string& line : aboutLines()) joined += line;
    EXPECT_EQ(joined,
              "《Zorvel》内容覆盖小学数学1～6年级全部章节，深入浅出，内容丰富，模块包含了加减乘除，"
              "时间换算，小数运算，"
              "找规律，比例和分数，四则运算，倍数和约数，数学字典，数学游戏，趣味数学，名人故事，各"
              "年级试卷，"
              "小升初奥数精选试题......"
              "13个学习模块均以寓教于乐的方式进行。所有题目都严格筛选，并且类型丰富、"
              "难易适当，软件操作性相当人性化……整个软件的设计，真正从小朋友学习数学的兴趣出发，着重"
              "培养小朋友学"
              "数学的兴趣，锻炼数学逻辑思维、创新意识、速算能力、想象与推理......"
              "这些只有您真正使用时才会体会更深。"
              "软件分学习、娱乐、数学字典、趣味数学、精选试题等几大模块，以快乐灵活的学习模式引导小"
              "朋友学好数学并能"
              "掌握数学之外的有关知识。 "
              "软件自问世以来，得到了众多用户的支持和帮助，深受用户喜爱。经过多年的发展，"
              "《Zorvel》已经成为众多家长辅导孩子的必备数学软件，成为教师辅助教学的得力工具！我们会"
              "秉承我们的软件"
              "设计原则：用精心打造精品，为孩子的成长，用心做！");
}

TEST(AboutText, FourteenLinesOf32To36CharactersEachFollowedByAnEmptyLine) {
    const std::vector<std::string> lines = aboutLines();
    ASSERT_EQ(lines.size(), 14u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(codePoints(lines[i]), 32u) << lines[i];
        EXPECT_LE(codePoints(lines[i]), 36u) << lines[i];
        // Nothing but the breaks between lines: no stray CR or LF inside one.
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines.back(), "长，用心做！");
}

// The label sizes itself to its lines: as wide as the widest, one line pitch per line, the empty
// ones included.
TEST(AboutText, TheLabelIsAsLargeAsItsLines) {
    FixedMetrics metrics(100);
    Form4 f(metrics);
    EXPECT_EQ(f.Label1.caption(), aboutText());
    std::size_t widest = 0;
    for (const std::string& line : aboutLines()) widest = std::max(widest, codePoints(line));
    EXPECT_EQ(f.Label1.width(), static_cast<int>(widest) * 100);
    EXPECT_EQ(f.Label1.height(), 27 * metrics.lineHeightTwips(f.Label1.font()));
}
