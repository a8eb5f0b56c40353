// The document builder run on small sources of its own: what a good source becomes, and which
// sources fail the build.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test writes small sources, runs the builder on them as a separate process through the
// shell, and judges it by exit status, error output and the files left behind. source() puts a
// file under dir_/src, build() turns the paths into one command line, and out() names what should
// have appeared. Every test starts with an empty directory of its own, but builds within one test
// share the output folder.
struct BuildResult {
    int exitCode;
    std::string errors;
};

class BuildDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zorvel_docs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left its output here, and an old page would
        // satisfy the existence checks.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "src");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path source(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / "src" / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a build starts. Writing a name again replaces the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    BuildResult build(const std::vector<fs::path>& inputs) {
        // ZORVEL_BUILD_DOCUMENTS must be a string literal, as it is joined to its neighbours at
        // compile time. The single quotes carry spaces in a path through the shell; a path must
        // not hold a single quote itself.
        std::string command = "'" ZORVEL_BUILD_DOCUMENTS "' '" + (dir_ / "out").string() + "'";
        for (const fs::path& p : inputs) command += " '" + p.string() + "'";
        command += " 2>'" + (dir_ / "errors.txt").string() + "'";
        // This is a wait status, not the exit code: on Linux, exit code 1 arrives as 256, and
        // WEXITSTATUS turns it back into 1.
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), read(dir_ / "errors.txt")};
    }
    static std::string read(const fs::path& path) {
        // A file that cannot be opened reads as an empty string, so callers check for emptiness
        // themselves.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Pages and pictures lie together one level below the output folder, hence the "../" in a
    // page's link back to 123.htm.
    fs::path out(const std::string& file) const { return dir_ / "out" / "123_files" / file; }

    fs::path dir_;
};

}  // namespace

TEST_F(BuildDocuments, AGoodSourceBecomesAStyledPageNamedByItsTitle) {
    const fs::path md = source("story.md",
                               "title: \"因为矮小所以高大 \"\n"
                               "\n"
                               "第一段，**加粗**。\n"
                               "\n"
                               "1 + 2 = 3\n"
                               "<!-- check: 1 + 2 = 3 -->\n"
                               "\n"
                               "[看答案](计算年龄答案.htm)\n"
                               "\n"
                               "<table><tr><td>格子</td></tr></table>\n"
                               "\n"
                               "![图](pic.svg)\n");
    // The picture is an input of its own and must land beside the page, since the page refers to
    // it by bare file name.
    const fs::path svg = source("pic.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    const BuildResult run = build({md, svg});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The trailing space of the title stays in the file name.
    const std::string html = read(out("因为矮小所以高大 .htm"));
    // Stop on an empty page: the check below that a text is absent would pass on it.
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<title>因为矮小所以高大 </title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>因为矮小所以高大 </h1>"), std::string::npos);
    EXPECT_NE(html.find("<style>"), std::string::npos);
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(html.find("<strong>加粗</strong>"), std::string::npos);
    EXPECT_NE(html.find("<table><tr><td>格子</td></tr></table>"), std::string::npos);
    EXPECT_NE(html.find("<img src=\"pic.svg\""), std::string::npos);
    EXPECT_NE(html.find("href=\"../123.htm\""), std::string::npos);
    // The link keeps its target, percent-encoded as a URL.
    EXPECT_NE(html.find("href=\"%E8%AE%A1%E7%AE%97%E5%B9%B4%E9%BE%84%E7%AD%94%E6%A1%88.htm\""),
              std::string::npos);
    EXPECT_EQ(html.find("check:"), std::string::npos) << "the check lines are for the tests only";
    EXPECT_TRUE(fs::is_regular_file(out("pic.svg")));
}

TEST_F(BuildDocuments, ASourceWithItsOwnHeadingKeepsIt) {
    const BuildResult run = build({source("a.md", "title: \"试卷\"\n\n# 试卷\n\n一、填空\n")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string html = read(out("试卷.htm"));
    EXPECT_EQ(html.find("<h1>"), html.rfind("<h1>")) << "one heading, not two";
}

TEST_F(BuildDocuments, JsonEscapesInTheTitleAreDecoded) {
    const BuildResult run = build({source("a.md", "title: \"\\u534e\\\"\\u7f57\\\"\"\n\nx\n")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(out("华\"罗\".htm")));
}

// Each source fails the build on its own, naming the file.
TEST_F(BuildDocuments, ABadSourceFailsTheBuild) {
    // The titles fail for path separators, control characters, emptiness or missing quotes; two
    // sources lack the title line or the blank line after it. The backslash title reaches the file
    // as a\\b, which decodes to one backslash.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"slash.md", "title: \"a/b\"\n\nx\n"},       {"backslash.md", "title: \"a\\\\b\"\n\nx\n"},
        {"dots.md", "title: \"../outside\"\n\nx\n"}, {"control.md", "title: \"a\\u0001b\"\n\nx\n"},
        {"nul.md", "title: \"a\\u0000b\"\n\nx\n"},   {"newline.md", "title: \"a\\nb\"\n\nx\n"},
        {"empty.md", "title: \"\"\n\nx\n"},          {"unquoted.md", "title: 华罗庚\n\nx\n"},
        {"no-title.md", "# 华罗庚\n\nx\n"},          {"no-blank.md", "title: \"华罗庚\"\nx\n"},
        {"open-quote.md", "title: \"华罗庚\n\nx\n"},
    };
    // One build per source, so the exit code and the message belong to that source alone.
    for (const auto& [name, text] : bad) {
        const BuildResult run = build({source(name, text)});
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_NE(run.errors.find(name), std::string::npos) << name << ": " << run.errors;
    }
    // Nothing was written outside the documents' folder.
    EXPECT_FALSE(fs::exists(dir_ / "out" / "outside.htm"));
    // From out/123_files, "../outside" would land in out; this looks one level higher still.
    EXPECT_FALSE(fs::exists(dir_ / "outside.htm"));
}

// Both sources would become 计算年龄.htm, so neither can win, and the message must name the two of
// them.
TEST_F(BuildDocuments, TwoSourcesWithOneTitleFailTheBuild) {
    const BuildResult run = build({source("one.md", "title: \"计算年龄\"\n\n一\n"),
                                   source("two.md", "title: \"计算年龄\"\n\n二\n")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("one.md"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("two.md"), std::string::npos) << run.errors;
}

// A renamed source leaves no document of its old title behind.
TEST_F(BuildDocuments, ADocumentWhoseSourceIsGoneIsRemoved) {
    // The second build runs on the same path and output folder, with only the title changed, so
    // the old page can vanish only if the builder removes it.
    const fs::path md = source("a.md", "title: \"旧题目\"\n\nx\n");
    ASSERT_EQ(build({md}).exitCode, 0);
    ASSERT_TRUE(fs::exists(out("旧题目.htm")));
    source("a.md", "title: \"新题目\"\n\nx\n");
    ASSERT_EQ(build({md}).exitCode, 0);
    EXPECT_FALSE(fs::exists(out("旧题目.htm")));
    EXPECT_TRUE(fs::exists(out("新题目.htm")));
}
