// The real zorvel program on the command line, started without a display (no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM: a window would abort it), against a real record in a
// temporary XDG_DATA_HOME; the CSV it writes is read back by Python's csv module.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"
#include "store/record_store.h"
#include "version.h"

// POSIX leaves the declaration of environ to the program. run() reads it to build a new
// environment for the child process and never changes it, so the test process keeps its own
// variables.
extern char** environ;

using namespace zorvel;
using record::KeptRow;
using record::KeptSet;
using record::Mode;
namespace fs = std::filesystem;

namespace {

// The store needs a clock, but the times the tests expect don't come from it: each set carries its
// own markedAt, given in makeRecord, so a constant 0 is enough.
class FixedClock final : public record::RecordClock {
public:
    std::int64_t now() const override { return 0; }
};

// 2026-12-17 08:05:09 UTC; the program runs with TZ=UTC.
constexpr std::int64_t kNow = 1797494709;

// The UTF-8 byte order mark. readCsv drops it while decoding, so the CSV's first bytes are
// compared with it separately, on the raw file.
const std::string kBom = "\xEF\xBB\xBF";
// The twelve column names as parsed cells. Each row in kMingRows and kAnaRows must hold twelve
// cells in this same order.
const std::vector<std::string> kHeader = {"孩子",   "时间", "方式", "标签",     "类别", "题目",
                                          "第几题", "题",   "答案", "正确答案", "对错", "用时秒"};

// Returns the raw bytes, with no newline translation, so two results can be compared to prove that
// a file did not change. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// program started next finds the complete file. The folder must already exist.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lists names one level deep, folders included, so a stray file of any kind breaks a comparison
// with the expected list. A folder that doesn't exist makes the iterator throw.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of its own for each run: the record's XDG_DATA_HOME, a HOME, and the folder the
// program runs in, where it writes the CSV.
class Place {
public:
    // mkdtemp replaces the six X in place, so it needs a writable string, and it returns a pointer
    // into that string, which root_ copies before the string goes. The record's own folder,
    // data()/zorvel, is not made here: the tests without a record expect data() to stay empty.
    Place() {
        std::string pattern = (fs::temp_directory_path() / "zorvel-cli-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        fs::create_directories(data());
        fs::create_directories(home());
        fs::create_directories(work());
    }
    ~Place() {
        // The error_code overloads report failure without throwing, which matters in a destructor.
        // Write permission comes back first, because remove_all cannot delete out.csv from a work
        // folder that is still read-only when a test ends early.
        std::error_code ec;
        fs::permissions(work(), fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    fs::path data() const { return root_ / "data"; }
    fs::path home() const { return root_ / "home"; }
    fs::path work() const { return root_ / "work"; }
    fs::path record() const { return data() / "zorvel" / "record.sqlite"; }
    fs::path root() const { return root_; }

private:
    fs::path root_;
};

// exit stays -1 when waitpid fails. Otherwise it is the program's exit code, or 128 plus the
// signal number if a signal ended it: an abort, signal 6 on Linux, gives 134, which no expected
// code matches.
struct Finished {
    int exit = -1;
    std::string out, err;
};

// Starts the program in `place`'s work folder with the environment it would have in a terminal
// without a display.
Finished run(const Place& place, const std::vector<std::string>& args) {
    // Copies the environment without the three display variables, and without the three that are
    // set anew below. Leaving the old XDG_DATA_HOME in would put two entries of that name in the
    // list, and the program could then open the record of whoever runs the tests.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        // An entry without an equals sign makes find return npos, and the whole entry is then
        // taken as the name.
        const std::string_view name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
            name == "XDG_DATA_HOME" || name == "HOME" || name == "TZ")
            continue;
        env.emplace_back(entry);
    }
    env.push_back("XDG_DATA_HOME=" + place.data().string());
    env.push_back("HOME=" + place.home().string());
    env.push_back("TZ=UTC");
    // The pointers are taken once env is complete: a later push_back could move the strings and
    // leave them dangling. execve needs the closing null pointer to find the end of the list.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZORVEL_PROGRAM;
    // execve takes pointers to non-const characters, so the arguments are copied into strings of
    // this function. They reach the program as they are, with no shell between, so spaces, quotes
    // and an empty argument survive.
    std::vector<std::string> argStrings = args;
    std::vector<char*> argv{program.data()};
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Both files lie in the root, not in the work folder, so filesIn(work()) shows what the
    // program left there and nothing of the harness. Files instead of pipes also mean that the
    // program never blocks on a full pipe while the parent waits.
    const fs::path out = place.root() / "stdout.txt", err = place.root() / "stderr.txt";

    // The strings and pointer lists are ready before the fork, so the child makes only system
    // calls before execve.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Relative names such as out.csv resolve against the work folder because of the chdir. A
        // failed setup ends the child with 126 and a failed execve with 127. _exit is used so that
        // the child doesn't run the test process's exit handlers or flush its copied buffers.
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 ||
            ::chdir(place.work().c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Finished r;
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid)
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read after waitpid, when the program has ended and its output is complete.
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

// The file as a spreadsheet reads it: Python's csv module, strict about quoting, hands back each
// cell as it is.
std::vector<std::vector<std::string>> readCsv(const fs::path& file, const fs::path& scratch) {
    // Python writes the cells here with byte 0x1E between rows and 0x1F between cells. Commas,
    // quotes and line breaks inside a cell then need no escaping, so the clock question with its
    // line break comes back as one cell.
    const fs::path cells = scratch / "cells.txt";
    const std::string command =
        "python3 -c \"import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),strict=True))\n"
        "open(sys.argv[2],'w',encoding='utf-8',newline='').write("
        "'\\x1e'.join('\\x1f'.join(r) for r in rows))\" " +
        file.string() + " " + cells.string();
    // A failure, strict mode's complaint about bad quoting included, comes back as a single cell
    // that equals no expected table, so the comparison in the test fails and prints this text.
    if (std::system(command.c_str()) != 0) return {{"python could not read the file"}};
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(readFile(cells));
    std::string line;
    while (std::getline(text, line, '\x1e')) {
        std::vector<std::string> row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\x1f')) row.push_back(field);
        // getline gives no field after a final separator, so an empty last cell would be lost. For
        // the cell "a", a separator and nothing more, the loop yields one field and this line adds
        // the second, empty one.
        if (!line.empty() && line.back() == '\x1f') row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

// Fills a set from positional values. The tab has both a number and a caption, and it is the
// caption that appears in the expected CSV rows.
KeptSet setOf(std::int64_t child, const std::string& draw, std::int64_t at, Mode mode, int tab,
              const std::string& caption, const std::string& family, const std::string& topic,
              int seconds, std::vector<KeptRow> rows) {
    KeptSet s;
    s.childId = child;
    s.drawId = draw;
    s.markedAt = at;
    s.mode = mode;
    s.tab = tab;
    s.tabCaption = caption;
    s.family = family;
    s.topic = topic;
    s.seconds = seconds;
    s.rows = std::move(rows);
    return s;
}

// These two must stay above kMingRows and kAnaRows: globals of one file are built in the order
// they are defined, and those tables copy the names.
const std::string kMing = "小明";
const std::string kAna = "Ana, \"A\"";  // a comma and quotes, which the CSV must quote

// Two children and three sets, the guest with none.
void makeRecord(const Place& place) {
    // The store is local to this function, so it is destroyed before the program is started on the
    // same file.
    FixedClock clock;
    SqliteRecordStore store(place.record().string(), clock);
    ASSERT_TRUE(store.open().ok);
    // 小明 is added first, yet the full export is expected to list Ana first, so an export in the
    // order of adding would fail the test.
    const std::int64_t ming = store.addChild(kMing, nullptr)->id;
    const std::int64_t ana = store.addChild(kAna, nullptr)->id;
    // The offsets from kNow show in the time column: 3600 seconds turn 08:05:09 into 09:05:09, and
    // 60 seconds into 08:06:09. Together the sets hold 2 + 1 + 2 = 5 rows, the figure in the
    // summary of the full export.
    const KeptSet sets[] = {
        setOf(ming, "m1", kNow, Mode::Practice, 3, "三年级", "乘法", "一位数乘法", 95,
              {{1, "3×7=", "21", "21", true}, {2, "4×8=", "-32", "32", false}}),
        setOf(ming, "m2", kNow + 3600, Mode::Redo, 2, "二年级", "时间", "认识钟表", 40,
              {{1, "（钟面：3 时 15 分）\n现在几点？", "3:15", "3:15", true}}),
        setOf(ana, "a1", kNow + 60, Mode::Sprint, 1, "一年级", "加法", "10以内加法", 12,
              {{1, "2+3=", "5", "5", true}, {2, "4+4=", "9", "8", false}}),
    };
    for (const KeptSet& s : sets) ASSERT_TRUE(store.keepSet(s).ok);
}

using Rows = std::vector<std::vector<std::string>>;

// The set's values repeat on each of its rows: both answers of the first set carry its 95 seconds.
// Practice, Redo and Sprint are expected as 练习, 重练 and 挑战.
const Rows kMingRows = {
    {kMing, "2026-12-17 08:05:09", "练习", "三年级", "乘法", "一位数乘法", "1", "3×7=", "21", "21",
     "√", "95"},
    // A leading minus would be a formula in a spreadsheet: kept as text.
    {kMing, "2026-12-17 08:05:09", "练习", "三年级", "乘法", "一位数乘法", "2", "4×8=", "'-32",
     "32", "×", "95"},
    {kMing, "2026-12-17 09:05:09", "重练", "二年级", "时间", "认识钟表", "1",
     "（钟面：3 时 15 分）\n现在几点？", "3:15", "3:15", "√", "40"},
};
const Rows kAnaRows = {
    {kAna, "2026-12-17 08:06:09", "挑战", "一年级", "加法", "10以内加法", "1", "2+3=", "5", "5",
     "√", "12"},
    {kAna, "2026-12-17 08:06:09", "挑战", "一年级", "加法", "10以内加法", "2", "4+4=", "9", "8",
     "×", "12"},
};

// Joins the parts in the order given, so the caller decides which child comes first. An empty list
// leaves the header row alone, as expected for a child without sets.
Rows withHeader(const std::vector<const Rows*>& parts) {
    Rows all{kHeader};
    for (const Rows* part : parts) all.insert(all.end(), part->begin(), part->end());
    return all;
}

}  // namespace

TEST(ExportCommand, WritesEveryChildsRowsOrOnlyTheNamedChilds) {
    // The summary counts children who have rows, not children in the record: the full export says
    // 2 although the guest exists too, and an export of the guest alone says 0 and still succeeds.
    const struct {
        const char* what;
        std::vector<std::string> args;
        Rows rows;
        std::string summary;
    } cases[] = {
        {"every child, the guest first, then by name",
         {"--export-record", "out.csv"},
         withHeader({&kAnaRows, &kMingRows}),
         "已导出 5 行（2 个孩子，3 组题）到“out.csv”。\n"},
        {"one child",
         {"--export-record", "out.csv", "--child", kMing},
         withHeader({&kMingRows}),
         "已导出 3 行（1 个孩子，2 组题）到“out.csv”。\n"},
        {"one child, options the other way round, its name as typed with spaces",
         {"--child=  " + kAna + " ", "--export-record=out.csv"},
         withHeader({&kAnaRows}),
         "已导出 2 行（1 个孩子，1 组题）到“out.csv”。\n"},
        {"a child without sets: the header only",
         {"--export-record", "out.csv", "--child", std::string(record::kGuestName)},
         withHeader({}),
         "已导出 0 行（0 个孩子，0 组题）到“out.csv”。\n"},
    };
    for (const auto& c : cases) {
        Place place;
        makeRecord(place);
        // Taken before the run, to be compared byte for byte with the file afterwards.
        const std::string record = readFile(place.record());
        // An earlier export of the same name is replaced.
        writeFile(place.work() / "out.csv", "an earlier export");

        const Finished r = run(place, c.args);
        EXPECT_EQ(r.exit, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.what;
        EXPECT_EQ(r.out, c.summary) << c.what;
        const std::string csv = readFile(place.work() / "out.csv");
        // Checks on the raw bytes what the parsed comparison cannot see: the byte order mark and
        // the header line's CRLF ending.
        EXPECT_TRUE(csv.starts_with(kBom + std::string(record::kCsvHeader) + "\r\n")) << c.what;
        EXPECT_EQ(readCsv(place.work() / "out.csv", place.root()), c.rows) << c.what;
        // A temporary file left beside the CSV would show up here.
        EXPECT_EQ(filesIn(place.work()), std::vector<std::string>{"out.csv"}) << c.what;
        // Read, never written: the record is as it was, one file.
        EXPECT_EQ(readFile(place.record()), record) << c.what;
        // SQLite may keep journal or write-ahead files next to a database; none may remain after
        // the run.
        EXPECT_EQ(filesIn(place.record().parent_path()), std::vector<std::string>{"record.sqlite"})
            << c.what;
    }
}

TEST(ExportCommand, RefusesWithAMessageAndLeavesEveryFileAsItWas) {
    // The state of the record before the run: as makeRecord left it, absent, cut in half, or
    // marked with a higher format number.
    enum class Record { Kept, None, Damaged, Newer };
    struct Case {
        const char* what;
        Record record;
        std::vector<std::string> args;
        int exit;
        std::string said;
    };
    // The expected exit codes fall into two groups: 1 when the command is well formed but the
    // record, the child or the target file prevents the export, and 2 when the command line itself
    // is wrong.
    std::vector<Case> cases = {
        {"an unknown child",
         Record::Kept,
         {"--export-record", "out.csv", "--child", "小刚"},
         1,
         "学习记录里没有叫“小刚”的孩子"},
        {"no record yet", Record::None, {"--export-record", "out.csv"}, 1, "还没有学习记录"},
        {"a damaged record",
         Record::Damaged,
         {"--export-record", "out.csv"},
         1,
         "学习记录文件已损坏"},
        {"a record from a newer Zorvel",
         Record::Newer,
         {"--export-record", "out.csv"},
         1,
         "来自更新版本的 Zorvel（格式 3）"},
        {"a folder that is not there",
         Record::Kept,
         {"--export-record", "missing/out.csv"},
         1,
         "无法写入“missing/out.csv”：文件夹"},
        {"a file where the folder would be",
         Record::Kept,
         {"--export-record", "out.csv/x.csv"},
         1,
         "不是文件夹"},
        {"a folder where the file would be",
         Record::Kept,
         {"--export-record", "."},
         1,
         "那里是一个文件夹，而不是文件"},
        {"the record itself",
         Record::Kept,
         {"--export-record", "../data/zorvel/record.sqlite"},
         1,
         "是学习记录本身"},
        {"a child without an export",
         Record::Kept,
         {"--child", kMing},
         2,
         "--child 只能和 --export-record 一起用"},
        {"no file name", Record::Kept, {"--export-record"}, 2, "--export-record"},
        {"an empty file name",
         Record::Kept,
         {"--export-record", ""},
         2,
         "--export-record 要跟一个文件名"},
        {"an unknown option", Record::Kept, {"--export-record", "out.csv", "--all"}, 2, "all"},
        {"a word left over",
         Record::Kept,
         {"--export-record", "out.csv", "extra"},
         2,
         "不认识的参数：extra"},
    };
    // Root writes into a read-only folder regardless.
    if (::geteuid() != 0)
        cases.push_back({"a read-only folder",
                         Record::Kept,
                         {"--export-record", "out.csv"},
                         1,
                         "是只读的，没有写入权限"});

    // The order of the steps matters: the record is made and then spoiled, its bytes are noted,
    // out.csv is written, and only then may the folder become read-only, since no new file could
    // be created in it afterwards.
    for (const Case& c : cases) {
        Place place;
        if (c.record != Record::None) makeRecord(place);
        if (c.record == Record::Damaged) {
            std::string bytes = readFile(place.record());
            // The first half keeps the SQLite header, so the file still begins like a database but
            // lacks part of its pages.
            bytes.resize(bytes.size() / 2);
            writeFile(place.record(), bytes);
        }
        if (c.record == Record::Newer) {
            std::string bytes = readFile(place.record());
            // SQLite stores user_version as four big-endian bytes at offsets 60 to 63, so the byte
            // at 63 is the lowest one. Setting it to 3 gives version 3 as long as the other three
            // are zero, and the message is expected to name format 3.
            bytes[63] = '\x03';  // user_version 3
            writeFile(place.record(), bytes);
        }
        // Read after the damage, so the comparison below is with the bytes the program found.
        // nullopt stands for no file at all, which an empty string could not tell from an empty
        // file.
        const std::optional<std::string> record =
            c.record == Record::None ? std::nullopt : std::optional(readFile(place.record()));
        writeFile(place.work() / "out.csv", "an earlier export");
        // string_view compares the text; two plain char pointers would compare addresses. Read and
        // execute rights let the program enter and list the folder, while creating, renaming or
        // deleting a file in it fails.
        if (std::string_view(c.what) == "a read-only folder")
            fs::permissions(place.work(), fs::perms::owner_read | fs::perms::owner_exec);

        const Finished r = run(place, c.args);
        EXPECT_EQ(r.exit, c.exit) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_TRUE(r.err.starts_with("Zorvel: ")) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
        // One line for the parent, and no other child's name in it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        // Looking for Ana without the comma and quotes finds the name however the message would
        // quote the rest of it.
        if (std::string_view(c.what) == "an unknown child") {
            EXPECT_EQ(r.err.find(kMing), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("Ana"), std::string::npos) << r.err;
        }
        fs::permissions(place.work(), fs::perms::owner_all);
        // The earlier export must be the only entry: a refused run may leave neither a partial
        // file nor a new folder such as missing.
        EXPECT_EQ(filesIn(place.work()), std::vector<std::string>{"out.csv"}) << c.what;
        EXPECT_EQ(readFile(place.work() / "out.csv"), "an earlier export") << c.what;
        if (record) {
            // A damaged record is left for the window to move aside, and nothing else is made.
            EXPECT_EQ(readFile(place.record()), *record) << c.what;
            EXPECT_EQ(filesIn(place.record().parent_path()),
                      std::vector<std::string>{"record.sqlite"})
                << c.what;
        } else {
            // With no record to begin with, the run may not create one, nor the zorvel folder it
            // would lie in.
            EXPECT_EQ(filesIn(place.data()), std::vector<std::string>{}) << c.what;
        }
    }
}

TEST(ExportCommand, HelpAndVersionNeedNoRecord) {
    const std::string version =
        std::string(kProductName) + " " + std::string(kVersion) + "\n";  // "Zorvel 5.20.43"
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> said;
    } cases[] = {
        {{"--help"}, {"--export-record <FILE.csv>", "--child <NAME>", "-v, --version"}},
        {{"-h"}, {"--export-record <FILE.csv>"}},
        {{"--version"}, {version}},
        {{"-v"}, {version}},
        // Asked for along with an export, help wins and nothing is written.
        {{"--export-record", "out.csv", "--help"}, {"--export-record <FILE.csv>"}},
    };
    // makeRecord is not called, so data() starts empty and must still be empty at the end.
    for (const auto& c : cases) {
        Place place;
        const Finished r = run(place, c.args);
        EXPECT_EQ(r.exit, 0) << c.args[0] << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.args[0];
        for (const std::string& said : c.said)
            EXPECT_NE(r.out.find(said), std::string::npos) << c.args[0] << ": " << r.out;
        // Help text is searched for fragments, but the version output must be exactly this one
        // line. The first expected string tells the two kinds of case apart.
        if (c.said[0] == version) {
            EXPECT_EQ(r.out, version);
        }
        EXPECT_EQ(filesIn(place.work()), std::vector<std::string>{}) << c.args[0];
        EXPECT_EQ(filesIn(place.data()), std::vector<std::string>{}) << c.args[0];
    }
}

namespace {

// The text goes beside the PDF, a.pdf giving a.pdf.txt. The failure message contains the file's
// name, so two PDFs that both fail to convert still compare as different.
std::string pdfText(const fs::path& file) {
    const fs::path text = file.string() + ".txt";
    const std::string command = "pdftotext -layout '" + file.string() + "' '" + text.string() + "'";
    if (std::system(command.c_str()) != 0) return "pdftotext could not read " + file.string();
    return readFile(text);
}

}  // namespace

TEST(WorksheetCommand, WritesTheSheetsWithoutADisplayAndTheSeedMakesThemAgain) {
    Place place;
    // The file name must stay last, because the second run replaces the last argument. Three
    // copies from seed 500 are numbered 500, 501 and 502, one seed for each copy.
    const std::vector<std::string> args = {"--worksheet", "加法/20以内加法=30",
                                           "--worksheet", "看表读时间（上午）=4",
                                           "--copies",    "3",
                                           "--seed",      "500",
                                           "--output",    "a.pdf"};
    const Finished r = run(place, args);
    // A fatal check, because what follows reads the PDF this run should have written.
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("练习编号 500 到 502"), std::string::npos) << r.out;
    const std::string text = pdfText(place.work() / "a.pdf");
    EXPECT_NE(text.find("20以内加法、看表读时间（上午）"), std::string::npos);
    EXPECT_NE(text.find("练习编号 502"), std::string::npos);
    std::vector<std::string> again = args;
    again.back() = "b.pdf";
    ASSERT_EQ(run(place, again).exit, 0);
    // The extracted text is compared rather than the files, since a PDF can also hold details such
    // as its creation time.
    EXPECT_EQ(pdfText(place.work() / "b.pdf"), text);
    // The third copy alone, from the number on its footer; the name the decimals tab shares
    // means the first tab's topic, and the program says so.
    const Finished third =
        run(place, {"--worksheet", "20以内加法=30", "--worksheet", "看表读时间（上午）=4", "--seed",
                    "502", "--output", "c.pdf"});
    ASSERT_EQ(third.exit, 0) << third.err;
    // The notice goes to stderr although the run succeeds with exit code 0. The first run named
    // the topic with its tab, 加法/20以内加法, and so had to leave stderr empty.
    EXPECT_NE(third.err.find("这里用的是“加法/20以内加法”"), std::string::npos) << third.err;
    const std::string alone = pdfText(place.work() / "c.pdf");
    // Compares the part before the first 第 1, which must appear word for word in the text of the
    // three copies. If that mark is missing, find returns npos and substr takes the whole text.
    EXPECT_NE(text.find(alone.substr(0, alone.find("第 1"))), std::string::npos);
}

TEST(WorksheetCommand, RefusesWithAMessageAndWritesNothing) {
    // The numbers sit just outside the accepted ranges, 0 and 501 for questions, 0 and 61 for
    // copies. The twenty-digit count is too large for 64 bits and must get the same range message,
    // not wrap round to some accepted number.
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--worksheet", "没有这个题目", "--output", "x.pdf"}, "没有叫“没有这个题目”的题目"},
        {{"--worksheet", "加法", "--output", "x.pdf"}, "名字相近的有"},
        {{"--worksheet", "20以内加法=0", "--output", "x.pdf"}, "1 到 500"},
        {{"--worksheet", "20以内加法=501", "--output", "x.pdf"}, "1 到 500"},
        {{"--worksheet", "20以内加法=99999999999999999999", "--output", "x.pdf"}, "1 到 500"},
        {{"--worksheet", "20以内加法=十", "--output", "x.pdf"}, "不是题数"},
        {{"--worksheet", "=5", "--output", "x.pdf"}, "没有给题目的名字"},
        {{"--worksheet", "20以内加法", "--copies", "61", "--output", "x.pdf"}, "1 到 60"},
        {{"--worksheet", "20以内加法", "--copies", "0", "--output", "x.pdf"}, "1 到 60"},
        {{"--worksheet", "20以内加法", "--seed", "abc", "--output", "x.pdf"}, "--seed"},
        {{"--worksheet", "20以内加法"}, "--output"},
        {{"--worksheet", "20以内加法", "--output", "no/such/folder/x.pdf"}, "不存在"},
        {{"--worksheet", "20以内加法", "--output", "."}, "文件夹"},
        {{"--worksheet", "20以内加法", "--export-record", "x.csv", "--output", "x.pdf"},
         "不能一起用"},
        {{"--copies", "3"}, "只能和 --worksheet"},
    };
    for (const auto& c : cases) {
        Place place;
        const Finished r = run(place, c.args);
        // Any code but 0 will do here; the message tells the cases apart. Each case needs at least
        // two arguments, because the second one labels its failures.
        EXPECT_NE(r.exit, 0) << c.args[1];
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args[1] << ": " << r.err;
        // The work folder starts empty, so even an empty PDF or a newly made folder would fail
        // this.
        EXPECT_EQ(filesIn(place.work()), std::vector<std::string>{}) << c.args[1];
    }
}
