// The built documents beside the program against the real content database: every title of tabs
// 10 to 13 has its document, every document belongs to a title, and every link of every document
// (and of the start page) leads to a file of ours that the browser will follow.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/catalogue.h"
#include "content/documents.h"
#include "document_source.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "support/fakes.h"

using namespace zorvel;
namespace fs = std::filesystem;

namespace {

const std::string kFolder = ZORVEL_TEST_DATA_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The topic titles of tabs 10 to 13 as the tree shows them, by tab.
std::map<int, std::vector<std::string>> catalogueTitles() {
    test::ScriptedRandom random;
    test::FixedMetrics metrics;
    SqlCipherOpener opener{databasePassword()};
    Form1 form{Ports{random, metrics, opener}, kFolder};
    const StartupResult started = form.load();
    EXPECT_TRUE(started.ok) << started.message;
    std::map<int, std::vector<std::string>> titles;
    for (int tab = 10; tab <= 13; ++tab) {
        form.TabStrip1.select(tab);
        form.tabClick();
        for (const TreeNode& n : form.TreeView1.nodes())
            if (n.parent != 0) titles[tab].push_back(n.text);
    }
    return titles;
}

std::vector<fs::path> builtDocuments() {
    std::vector<fs::path> out;
    for (const fs::directory_entry& e : fs::directory_iterator(kFolder + "/123_files"))
        if (e.path().extension() == ".htm") out.push_back(e.path());
    return out;
}

// Every href and src of a page.
std::vector<std::string> links(const std::string& html) {
    static const std::regex attribute(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    std::vector<std::string> out;
    for (std::sregex_iterator it(html.begin(), html.end(), attribute), end; it != end; ++it)
        out.push_back((*it)[1].str());
    return out;
}

// The visible text of a page's body between its heading and its footer, in characters.
std::size_t storyLength(const std::string& html) {
    const std::size_t from = html.find("</h1>");
    const std::size_t to = html.find("<hr>", from);
    std::string text = html.substr(from + 5, to - from - 5);
    text = std::regex_replace(text, std::regex("<[^>]*>"), "");
    std::size_t chars = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80 && c != ' ' && c != '\n') ++chars;
    return chars;
}

}  // namespace

TEST(BuiltDocuments, EveryTitleOfTabs10To13HasItsDocument) {
    std::string missing;
    int titles = 0;
    for (const auto& [tab, names] : catalogueTitles()) {
        for (const std::string& title : names) {
            ++titles;
            const std::optional<std::string> path = documentPath(kFolder, title);
            ASSERT_TRUE(path) << "tab " << tab << ": a title that cannot name a file: " << title;
            if (!fs::is_regular_file(*path)) {
                missing += "\n  tab " + std::to_string(tab) + ": \"" + title + "\"";
                continue;
            }
            // The document is the title's own, not a copy of another's.
            EXPECT_NE(readFile(*path).find("<title>" + escapeHtml(title) + "</title>"),
                      std::string::npos)
                << *path;
        }
    }
    EXPECT_EQ(titles, 26 + 27 + 24 + 28);
    EXPECT_TRUE(missing.empty()) << "titles without a document in 123_files:" << missing;
}

// A source whose title line has a typo builds a document that no node can open.
TEST(BuiltDocuments, EveryDocumentBelongsToATitle) {
    std::set<std::string> titles;
    for (const auto& [tab, names] : catalogueTitles()) titles.insert(names.begin(), names.end());
    for (const fs::path& doc : builtDocuments())
        EXPECT_TRUE(titles.count(doc.stem().string())) << "no title opens " << doc;
}

TEST(BuiltDocuments, EveryLinkLeadsToOneOfOurFilesAndIsFollowed) {
    std::vector<fs::path> pages = builtDocuments();
    pages.push_back(kFolder + "/123.htm");
    int checked = 0;
    for (const fs::path& page : pages) {
        const std::string html = readFile(page);
        ASSERT_FALSE(html.empty()) << page;
        for (const std::string& link : links(html)) {
            if (link.starts_with("#")) continue;
            ++checked;
            const std::string decoded = percentDecode(link);
            EXPECT_EQ(decoded.find(':'), std::string::npos)
                << page << ": a link outside the content folder: " << link;
            const fs::path target = (page.parent_path() / decoded).lexically_normal();
            EXPECT_TRUE(fs::is_regular_file(target)) << page << ": " << decoded << " is missing";
            if (target.extension() == ".htm") {
                WebBrowser browser;
                EXPECT_TRUE(followLink(browser, kFolder, target.string()))
                    << page << ": the browser would not follow " << decoded;
            } else {
                // A picture sits beside the documents.
                EXPECT_EQ(target.parent_path(), fs::path(kFolder + "/123_files")) << decoded;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// Each puzzle "X" has an answer "X答案"; the puzzle links to it and the answer links back.
TEST(BuiltDocuments, EveryPuzzleLinksToItsAnswerAndBack) {
    const std::vector<std::string> titles = catalogueTitles()[10];
    const std::set<std::string> all(titles.begin(), titles.end());
    const std::string suffix = "答案";
    int puzzles = 0;
    for (const std::string& title : titles) {
        if (title.ends_with(suffix)) {
            EXPECT_TRUE(all.count(title.substr(0, title.size() - suffix.size())))
                << "an answer without its puzzle: " << title;
            continue;
        }
        ++puzzles;
        const std::string answer = title + suffix;
        ASSERT_TRUE(all.count(answer)) << "a puzzle without its answer: " << title;
        auto linksTo = [](const std::string& from, const std::string& to) {
            const std::string html = readFile(*documentPath(kFolder, from));
            for (const std::string& link : links(html))
                if (percentDecode(link) == to + ".htm") return true;
            return false;
        };
        EXPECT_TRUE(linksTo(title, answer)) << title;
        EXPECT_TRUE(linksTo(answer, title)) << answer;
    }
    EXPECT_EQ(puzzles, 13);
}

// Stories are short reads for children: a few minutes each, never a stub.
TEST(BuiltDocuments, StoriesAreShortReads) {
    const std::vector<std::string> stories = catalogueTitles()[11];  // kept alive for the loop
    for (const std::string& title : stories) {
        const std::optional<std::string> path = documentPath(kFolder, title);
        if (!path || !fs::is_regular_file(*path)) continue;  // reported by the title test
        const std::size_t length = storyLength(readFile(*path));
        EXPECT_GE(length, 380u) << title;
        EXPECT_LE(length, 1000u) << title;
    }
}

// Tab 11 opens on its first story: the title in the first row of the column.
TEST(BuiltDocuments, Tab11OpensOnTheFirstStoryOfTheCatalogue) {
    const std::vector<std::string> stories = catalogueTitles()[11];
    ASSERT_FALSE(stories.empty());
    EXPECT_EQ(stories.front(), kFirstStoryTitle);
    EXPECT_EQ(catalogueTitles()[12].front(), kFirstExamPaper);
}
