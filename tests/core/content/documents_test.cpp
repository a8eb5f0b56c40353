// The document procedures of tabs 10 to 13, the titles that may name a file, the links the browser
// follows and the missing-document page.

#include "content/documents.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/catalogue.h"
#include "app/dispatch_table.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

namespace {

// The names of a tab's topic lists, each once, in the order of the dispatch table.
std::vector<std::optional<std::string>> titlesOfTab(int tab) {
    std::vector<std::optional<std::string>> out;
    for (const DispatchRow& row : dispatchRows())
        if (row.tab == tab)
            for (auto& name : splitList(row.topics))
                if (std::find(out.begin(), out.end(), name) == out.end())
                    out.push_back(std::move(name));
    return out;
}

Columns documentColumns() {
    Columns cols = tab1Columns();
    cols["趣味数学"] = titlesOfTab(10);
    cols["名人故事"] = titlesOfTab(11);
    cols["各年纪数学试卷"] = titlesOfTab(12);
    cols["小升初奥数试题及答案"] = titlesOfTab(13);
    return cols;
}

class Documents : public StartedWindow {
protected:
    Documents() : StartedWindow(documentColumns()) {}
    // Selects a node by its text, as a click would, and runs a procedure directly.
    void selectAndCall(const std::string& text, const std::string& procedure) {
        rig.form.TreeView1.select(rig.nodeIndex(text));
        rig.form.call(procedure);
    }
};

struct TitleCase {
    int tab;
    std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.tab << " " << c.title;
}

class DocumentTitle : public Documents, public ::testing::WithParamInterface<TitleCase> {};

}  // namespace

// Dispatch reaches each tab's procedure, which opens programfolder/123_files/<title>.htm.
TEST_P(DocumentTitle, OpensItsDocumentInTheBrowser) {
    const TitleCase c = GetParam();
    rig.selectTab(c.tab);
    ASSERT_TRUE(rig.clickTopic(c.title));
    EXPECT_EQ(rig.form.WebBrowser1.location(), "/opt/zorvel/123_files/" + c.title + ".htm");
    EXPECT_EQ(rig.form.WebBrowser1.title(), c.title);
    EXPECT_TRUE(rig.form.Frame1[10].visible());
    EXPECT_FALSE(rig.form.Picture14.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Tabs10To13, DocumentTitle,
    ::testing::Values(TitleCase{10, "捉迷藏智力题"}, TitleCase{10, "捉迷藏智力题答案"},
                      // In both lists of the tab: two rows run, the same document shows.
                      TitleCase{10, "泰勒斯测量金字塔"}, TitleCase{10, "出售水果和图书答案"},
                      TitleCase{11, "华罗庚自学成才"}, TitleCase{11, "“半截人”磨练成电脑学校校长"},
                      TitleCase{11, "牙刷卖出4.75亿美元"},
                      // The trailing space is part of the file name.
                      TitleCase{11, "因为矮小所以高大 "}, TitleCase{12, "一年纪数学上册期中考试卷"},
                      TitleCase{12, "三年纪数学下册期末考试卷"},
                      TitleCase{13, "小升初奥数试题及答案⑴"},
                      TitleCase{13, "小升初奥数试题及答案⑿"}));

TEST_F(Documents, TheFirstExamPaperIsTheDocumentTheTabOpensOn) {
    rig.selectTab(12);
    const std::string onSelection = rig.form.WebBrowser1.location();
    ASSERT_TRUE(rig.clickTopic(std::string(kFirstExamPaper)));
    EXPECT_EQ(rig.form.WebBrowser1.location(), onSelection);
    rig.selectTab(11);
    EXPECT_EQ(rig.form.WebBrowser1.location(),
              "/opt/zorvel/123_files/" + std::string(kFirstStoryTitle) + ".htm");
}

// A family node is no title: the start document (or the last one) stays. In tab 13 the family's
// text occurs in both dispatch lists, so myframe114 does run for it.
TEST_F(Documents, AFamilyNodeOpensNothing) {
    for (const auto& [tab, family] :
         {std::pair{10, "趣味数学"}, std::pair{11, "名人故事"}, std::pair{12, "各年纪数学试卷"},
          std::pair{13, "小升初奥数试题及答案"}}) {
        rig.selectTab(tab);
        const std::string shown = rig.form.WebBrowser1.location();
        const int navigations = rig.form.WebBrowser1.navigations();
        ASSERT_TRUE(rig.clickTopic(family));
        EXPECT_EQ(rig.form.WebBrowser1.navigations(), navigations) << family;
        EXPECT_EQ(rig.form.WebBrowser1.location(), shown) << family;
    }
}

// A title that would leave 123_files, or could not be a file name, opens nothing: the browser
// shows the missing-document page naming it.
TEST_F(Documents, AnUnsafeTitleShowsTheMissingPageAndOpensNoFile) {
    const std::string unsafe[] = {
        "../data.dll",
        "../../etc/passwd",
        "子目录/故事",
        "a\\b",
        "..",
        "故事..",
        "换行\n标题",
        "制表\t",
        "删除\x7F",
        std::string("空\0字符", 10),
        "\xC2\x85下一行" /* U+0085, a C1 control */,
        "\xFF\xFE",
        "\xC0\xAF" /* overlong "/" */,
    };
    rig.selectTab(11);
    for (const std::string& title : unsafe) {
        ASSERT_TRUE(
            rig.form.TreeView1.addChild("a1", "unsafe " + std::to_string(&title - unsafe), title));
        const int navigations = rig.form.WebBrowser1.navigations();
        for (const char* procedure : {"myframe111", "myframe112", "myframe113", "myframe114"}) {
            selectAndCall(title, procedure);
            EXPECT_EQ(rig.form.WebBrowser1.location(), "") << procedure << " " << title;
            EXPECT_EQ(rig.form.WebBrowser1.title(), title) << procedure;
        }
        EXPECT_EQ(rig.form.WebBrowser1.navigations(), navigations + 4);
    }
}

TEST(DocumentPath, KeepsTheTitleWhole) {
    EXPECT_EQ(documentPath("/opt/zorvel", "因为矮小所以高大 "),
              "/opt/zorvel/123_files/因为矮小所以高大 .htm");
    EXPECT_EQ(documentPath("/opt/zorvel", "牙刷卖出4.75亿美元"),
              "/opt/zorvel/123_files/牙刷卖出4.75亿美元.htm");
    EXPECT_EQ(documentPath("/opt/zorvel", "."), "/opt/zorvel/123_files/..htm");
    EXPECT_EQ(documentPath("/opt/zorvel", ""), std::nullopt);
    // A file name holds at most 255 bytes, ".htm" included.
    EXPECT_TRUE(documentPath("/d", std::string(251, 'x')));
    EXPECT_FALSE(documentPath("/d", std::string(252, 'x')));
    // A three-byte character cut in half is no title.
    EXPECT_FALSE(documentPath("/d", std::string("故事").substr(0, 4)));
}

struct LinkCase {
    std::string target;
    std::string location;  // empty: not followed
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.target;
}

class FollowLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(FollowLink, OnlyOurOwnDocumentsAreFollowed) {
    const LinkCase c = GetParam();
    WebBrowser browser;
    browser.navigate("/opt/zorvel/123_files/捉迷藏智力题.htm", "捉迷藏智力题");
    const bool followed = followLink(browser, "/opt/zorvel", c.target);
    EXPECT_EQ(followed, !c.location.empty());
    EXPECT_EQ(browser.location(),
              c.location.empty() ? "/opt/zorvel/123_files/捉迷藏智力题.htm" : c.location);
    EXPECT_EQ(browser.navigations(), followed ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Links, FollowLink,
    ::testing::Values(LinkCase{"/opt/zorvel/123_files/捉迷藏智力题答案.htm",
                               "/opt/zorvel/123_files/捉迷藏智力题答案.htm"},
                      LinkCase{"/opt/zorvel/123.htm", "/opt/zorvel/123.htm"},
                      LinkCase{"/opt/zorvel/123_files/../123.htm", "/opt/zorvel/123.htm"},
                      LinkCase{"/opt/zorvel//123_files/./因为矮小所以高大 .htm",
                               "/opt/zorvel/123_files/因为矮小所以高大 .htm"},
                      LinkCase{"/opt/zorvel/123_files/../data.dll", ""},
                      LinkCase{"/opt/zorvel/123_files/../games/小熊分饼.html", ""},
                      LinkCase{"/opt/zorvel/123_files/../../etc/passwd", ""},
                      LinkCase{"/etc/passwd", ""}, LinkCase{"/opt/zorvel/123_files/sub/a.htm", ""},
                      LinkCase{"/opt/zorvel/123_filesX/a.htm", ""},
                      LinkCase{"/opt/zorvel/123_files.htm", ""},
                      LinkCase{"/opt/zorvel/123_files/thales-pyramid.svg", ""},
                      LinkCase{"/opt/zorvel/123_files/.htm", ""},
                      LinkCase{"/opt/zorvel/123_files/a..b.htm", ""},
                      LinkCase{"https://example.org/123_files/a.htm", ""},
                      LinkCase{"mailto:someone@example.org", ""},
                      LinkCase{"捉迷藏智力题答案.htm", ""}, LinkCase{"", ""}));

TEST(MissingDocumentPage, NamesTheTitleAndShowsItSafely) {
    const std::string page = missingDocumentPage("计算年龄");
    EXPECT_NE(page.find("找不到《计算年龄》"), std::string::npos) << page;

    const std::string hostile = missingDocumentPage("<b>粗</b> & \"引号\"");
    EXPECT_NE(hostile.find("&lt;b&gt;粗&lt;/b&gt; &amp; &quot;引号&quot;"), std::string::npos)
        << hostile;
    EXPECT_EQ(hostile.find("<b>"), std::string::npos);

    // Control characters, NUL and broken UTF-8 show as U+FFFD, never raw.
    const std::string damaged = missingDocumentPage(std::string("a\nb\0c\xFF", 6));
    EXPECT_NE(damaged.find("a\xEF\xBF\xBD"
                           "b\xEF\xBF\xBD"
                           "c\xEF\xBF\xBD》"),
              std::string::npos);
}

namespace {

std::string nested(std::string_view open, std::string_view close, int depth,
                   std::string_view inside = "x") {
    std::string html;
    for (int k = 0; k < depth; ++k) html += open;
    html += inside;
    for (int k = 0; k < depth; ++k) html += close;
    return html;
}

std::string table(std::string_view inside) {
    return "<table><tr><td>" + std::string(inside) + "</td></tr></table>";
}

}  // namespace

// What the text browser lays out slowly (tables in tables, tens of thousands of nested elements,
// megabytes of text) is refused before it reaches it; what our documents and ordinary HTML writers
// do is not.
TEST(DocumentLayout, RefusesWhatCannotBeLaidOutQuickly) {
    std::string fourTables = "y";
    for (int k = 0; k < 4; ++k) fourTables = table(fourTables);
    const struct {
        const char* what;
        std::string html;
        std::optional<DocumentProblem> problem;
    } cases[] = {
        {"a plain page",
         "<html><body><h1>标题</h1><p>一<br>二<img src=\"a.png\"></p></body></html>", std::nullopt},
        {"64 nested divs", nested("<div>", "</div>", 64), std::nullopt},
        {"65 nested divs", nested("<div>", "</div>", 65), DocumentProblem::TooComplex},
        {"20,000 nested divs", nested("<div>", "</div>", 20000), DocumentProblem::TooComplex},
        {"100,000 nested b", nested("<b>", "</b>", 100000), DocumentProblem::TooComplex},
        {"nested b in upper case", nested("<B>", "</B>", 100), DocumentProblem::TooComplex},
        {"unclosed nested b", nested("<b>", "", 100), DocumentProblem::TooComplex},
        {"four tables deep", fourTables, std::nullopt},
        {"five tables deep", table(fourTables), DocumentProblem::TooComplex},
        {"twenty tables deep", nested("<table><tr><td>", "</td></tr></table>", 20),
         DocumentProblem::TooComplex},
        // Closed siblings never add up, however many.
        {"many tables side by side",
         [] {
             std::string s;
             for (int k = 0; k < 500; ++k) s += table("z");
             return s;
         }(),
         std::nullopt},
        {"10,000 sibling divs",
         [] {
             std::string s;
             for (int k = 0; k < 10000; ++k) s += "<div>z</div>";
             return s;
         }(),
         std::nullopt},
        // Elements HTML closes by themselves: a list of unclosed items is flat.
        {"unclosed list items and paragraphs",
         [] {
             std::string s = "<ul>";
             for (int k = 0; k < 200; ++k) s += "<li><p>item";
             return s + "</ul>";
         }(),
         std::nullopt},
        {"unclosed cells",
         [] {
             std::string s = "<table>";
             for (int k = 0; k < 200; ++k) s += "<tr><td>a<td>b";
             return s + "</table>";
         }(),
         std::nullopt},
        {"tags inside a comment or a style",
         "<!--" + nested("<div>", "", 100) + "--><style>" + nested("<b>", "", 100) +
             "</style><p>ok</p>",
         std::nullopt},
        {"self-closed elements", nested("<div/>", "", 1000), std::nullopt},
        {"over a megabyte", "<p>" + std::string(kMaxDocumentBytes, 'a') + "</p>",
         DocumentProblem::TooLarge},
        {"a stray bracket", "1 < 2 and <", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(layoutProblem(c.html), c.problem) << c.what;
}

TEST(DocumentLayout, EachProblemHasItsOwnReasonNamingTheTitle) {
    const std::pair<DocumentProblem, const char*> reasons[] = {
        {DocumentProblem::Missing, "找不到《题》"},
        {DocumentProblem::Outside, "《题》指向程序的内容文件夹以外"},
        {DocumentProblem::NotAFile, "《题》不是一个普通的文件"},
        {DocumentProblem::TooLarge, "《题》太大了"},
        {DocumentProblem::TooComplex, "套得太深"},
    };
    for (const auto& [problem, reason] : reasons) {
        const std::string page = missingDocumentPage("题", problem);
        EXPECT_NE(page.find(reason), std::string::npos) << page;
        EXPECT_NE(page.find("请在左边的目录里换一个题目看看"), std::string::npos);
    }
}
