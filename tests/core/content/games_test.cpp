// Tab 9: every game title opens its HTML5 game through the launcher, "退出" brings the start
// document back, and nothing else (family nodes, unsafe or missing titles) opens anything.

#include "content/games.h"

#include <gtest/gtest.h>

#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

const std::vector<std::string> kGameTitles{
    "10以内的加减法", "小熊分饼",     "智取礼物",        "数字大小顺序",
    "一步计算应用题", "有余数除法",   "青蛙数学问答赛",  "小时、分、秒综合练习",
    "计算应用题",     "棱柱体的体积", "5位数读法比大小", "复合应用题",
    "求未知数x",      "倍数",         "解一元方程",
};

Columns tab9Columns() {
    Columns c = tab1Columns();
    c["适合一年级的游戏"] = splitList("10以内的加减法,小熊分饼,智取礼物,数字大小顺序");
    c["适合二年级的游戏"] = splitList("一步计算应用题,有余数除法,青蛙数学问答赛");
    c["适合三年级的游戏"] = splitList("小时、分、秒综合练习,计算应用题");
    c["适合四年级的游戏"] = splitList("5位数读法比大小,复合应用题");
    c["适合五六年级的游戏"] = splitList("求未知数x,倍数,棱柱体的体积,解一元方程");
    return c;
}

const std::string kFolder = "/opt/zorvel";

std::string gameFile(const std::string& title) {
    return kFolder + "/games/" + title + ".html";
}

class Tab9 : public StartedWindow {
protected:
    Tab9() : StartedWindow(tab9Columns()) {}
    void SetUp() override {
        StartedWindow::SetUp();
        for (const std::string& t : kGameTitles) rig.launcher.files.insert(gameFile(t));
        rig.selectTab(9);
        startLocation = rig.form.WebBrowser1.location();
        startNavigations = rig.form.WebBrowser1.navigations();
    }
    // Selects a node and runs the games procedure directly, as if dispatch had matched it.
    void runOn(const std::string& text) {
        const int index = rig.nodeIndex(text);
        ASSERT_NE(index, 0) << text;
        rig.form.TreeView1.select(index);
        rig.form.call("myframe110");
    }
    void expectBrowserUntouched() const {
        EXPECT_EQ(rig.form.WebBrowser1.location(), startLocation);
        EXPECT_EQ(rig.form.WebBrowser1.navigations(), startNavigations);
        EXPECT_TRUE(rig.form.Frame1[10].visible());
    }
    std::string startLocation;
    int startNavigations = 0;
};

}  // namespace

TEST_F(Tab9, EveryGameTitleOpensItsOwnGameAndLeavesTheBrowser) {
    ASSERT_EQ(startLocation, kFolder + "/123.htm");
    for (const std::string& title : kGameTitles) {
        SCOPED_TRACE(title);
        rig.launcher.opened.clear();
        ASSERT_TRUE(rig.clickTopic(title));
        EXPECT_EQ(rig.launcher.opened, std::vector<std::string>{gameFile(title)});
        expectBrowserUntouched();
    }
}

TEST_F(Tab9, QuitShowsTheStartDocumentAgainAndOpensNothing) {
    rig.form.WebBrowser1.navigate("/elsewhere.htm");
    // Even a file named after "退出" is not a game.
    rig.launcher.files.insert(gameFile("退出"));
    ASSERT_TRUE(rig.clickTopic("退出"));
    EXPECT_EQ(rig.form.WebBrowser1.location(), kFolder + "/123.htm");
    EXPECT_TRUE(rig.launcher.opened.empty());
    EXPECT_TRUE(rig.launcher.asked.empty());
}

TEST_F(Tab9, FamilyNodesOpenNothingEvenWhenCalledDirectly) {
    for (const std::string family : {"适合一年级的游戏", "适合二年级的游戏", "适合三年级的游戏",
                                     "适合四年级的游戏", "适合五六年级的游戏", "退出游戏"}) {
        SCOPED_TRACE(family);
        rig.launcher.files.insert(gameFile(family));
        ASSERT_TRUE(rig.clickTopic(family));
        runOn(family);
        EXPECT_TRUE(rig.launcher.opened.empty());
        expectBrowserUntouched();
    }
}

TEST_F(Tab9, AMissingGameFileOpensNothingAndLeavesTheWindowAsItWas) {
    rig.launcher.files.erase(gameFile("小熊分饼"));
    ASSERT_TRUE(rig.clickTopic("小熊分饼"));
    EXPECT_EQ(rig.launcher.asked, std::vector<std::string>{gameFile("小熊分饼")});
    EXPECT_TRUE(rig.launcher.opened.empty());
    expectBrowserUntouched();
}

// When the system cannot open a game, now or when its opener answers later, the window says so,
// naming the game and what to do; a game that opens says nothing.
TEST_F(Tab9, AGameTheSystemCannotOpenIsToldAbout) {
    using Outcome = LaunchRecorder::Outcome;
    const Outcome outcomes[] = {Outcome::Opens, Outcome::Refused, Outcome::FailsLater};
    for (const Outcome outcome : outcomes) {
        SCOPED_TRACE(static_cast<int>(outcome));
        rig.notices.told.clear();
        rig.launcher.opens = outcome;
        ASSERT_TRUE(rig.clickTopic("小熊分饼"));
        EXPECT_EQ(rig.launcher.opened.back(), gameFile("小熊分饼"));
        EXPECT_EQ(rig.notices.told.size(), outcome == Outcome::Refused ? 1u : 0u);
        rig.launcher.reportFailures();
        if (outcome == Outcome::Opens) {
            EXPECT_TRUE(rig.notices.told.empty());
            continue;
        }
        ASSERT_EQ(rig.notices.told.size(), 1u);
        EXPECT_EQ(rig.notices.told[0].title, "游戏打不开");
        const std::string& text = rig.notices.told[0].text;
        EXPECT_NE(text.find("《小熊分饼》"), std::string::npos) << text;
        EXPECT_NE(text.find("安装一个网页浏览器"), std::string::npos) << text;
        EXPECT_NE(text.find("默认浏览器"), std::string::npos) << text;
        expectBrowserUntouched();
    }
}

// A game whose page is not there (or no games folder at all) is not handed to the opener: the
// window says which game is missing and where it belongs, as for a missing document.
TEST_F(Tab9, AMissingGameIsToldAbout) {
    rig.launcher.files.clear();
    for (const std::string title : {"倍数", "小熊分饼"}) {
        rig.notices.told.clear();
        rig.launcher.opened.clear();
        ASSERT_TRUE(rig.clickTopic(title));
        EXPECT_TRUE(rig.launcher.opened.empty());
        ASSERT_EQ(rig.notices.told.size(), 1u);
        EXPECT_EQ(rig.notices.told[0].title, "游戏打不开");
        const std::string& text = rig.notices.told[0].text;
        EXPECT_NE(text.find("找不到游戏《" + title + "》"), std::string::npos) << text;
        EXPECT_NE(text.find("“games”文件夹"), std::string::npos) << text;
        expectBrowserUntouched();
    }
}

TEST(GamePath, KeepsTitlesInsideTheGamesFolder) {
    struct Case {
        std::string title;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"小熊分饼", "/p/games/小熊分饼.html"},
        {"小时、分、秒综合练习", "/p/games/小时、分、秒综合练习.html"},
        {"因为矮小所以高大 ", "/p/games/因为矮小所以高大 .html"},  // a trailing space is kept
        {"", std::nullopt},
        {"..", std::nullopt},
        {"../data", std::nullopt},
        {"a..b", std::nullopt},
        {"common/game", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"..\\data", std::nullopt},
        {"a\\b", std::nullopt},
        {"a\nb", std::nullopt},
        {"\t", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"a\x7f", std::nullopt},
        {"a\xff", std::nullopt},  // not UTF-8
        {std::string(250, 'a'), "/p/games/" + std::string(250, 'a') + ".html"},
        {std::string(251, 'a'), std::nullopt},  // no file name with ".html" is that long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(gamePath("/p", c.title), c.path);
    }
}

class Tab9Unsafe : public StartedWindow {
protected:
    Tab9Unsafe() : StartedWindow(unsafeColumns()) {}
    static Columns unsafeColumns() {
        Columns c = tab9Columns();
        c["适合一年级的游戏"] = splitList("../data,a\\..\\b,games/小熊分饼");
        return c;
    }
};

TEST_F(Tab9Unsafe, AnUnsafeTitleIsNeverAskedForNorOpened) {
    rig.selectTab(9);
    for (const std::string title : {"../data", "a\\..\\b", "games/小熊分饼"}) {
        SCOPED_TRACE(title);
        const int index = rig.nodeIndex(title);
        ASSERT_NE(index, 0);
        // Whatever the file system holds under that name.
        rig.launcher.files.insert(kFolder + "/games/" + title + ".html");
        rig.form.TreeView1.select(index);
        rig.form.call("myframe110");
    }
    EXPECT_TRUE(rig.launcher.asked.empty());
    EXPECT_TRUE(rig.launcher.opened.empty());
}
