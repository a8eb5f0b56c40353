// The learner record against real SQLite files in a temporary folder: what is kept reads back
// as kept, a damaged or foreign file is moved aside and never lost, a newer one is left alone, a
// place that can't be written says so, and two Zorvels at once (or one killed mid-write) leave a
// whole record.

#include "store/record_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "record/keeper.h"
#include "record/notebook.h"

using namespace zorvel;
using record::Child;
using record::KeptRow;
using record::KeptSet;
using record::Mistake;
using record::Mode;
using record::StoreResult;
namespace fs = std::filesystem;

namespace {

// The store takes the time from the clock it is given. A fixed one makes the stored creation times
// and the names of files moved aside predictable, so the tests can compare them exactly.
class FixedClock final : public record::RecordClock {
public:
    explicit FixedClock(std::int64_t t) : t_(t) {}
    std::int64_t now() const override { return t_; }

private:
    std::int64_t t_;
};

// 2026-12-17 08:05:09 UTC
constexpr std::int64_t kNow = 1797494709;

// A folder of its own for each test object, deleted at the end even when a test has locked folders
// inside it. Stores and paths that use it should be gone by then.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
        // writable buffer and not a temporary's c_str().
        std::string pattern = (fs::temp_directory_path() / "zorvel-record-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // A test may have taken the write right away.
        std::error_code ec;
        // Deleting an entry needs write access to the folder around it, so each folder gets its
        // rights back first. The body runs on a folder before ++it descends into it, which lets
        // the walk enter one that was locked.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             it != fs::recursive_directory_iterator(); ++it)
            if (it->is_directory()) fs::permissions(it->path(), fs::perms::owner_all, ec);
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads in binary so that comparisons are byte for byte. A file that can't be opened gives an
// empty string, not an error; tests that depend on real content check for that first.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are written out before a store opens the file.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A connection of its own, as a teacher's SQLite tool would open the file.
std::vector<std::vector<std::string>> query(const fs::path& path, const std::string& sql) {
    // Runs the first statement of sql and ignores text after it, so several statements need
    // several calls. A missing file is created, which the fixtures below use to build databases
    // from nothing.
    sqlite3* db = nullptr;
    std::vector<std::vector<std::string>> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        // Another connection may hold the lock, as when the killed-writer test polls a file that
        // is being written. Waiting up to 5 seconds keeps such a query from failing at once.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    // SQL NULL becomes the text "NULL", so a row keeps its number of columns and a
                    // test can see the difference from an empty string.
                    row.emplace_back(t != nullptr ? reinterpret_cast<const char*>(t) : "NULL");
                }
                out.push_back(std::move(row));
            }
        } else {
            // A statement that does not compile comes back as a row of its own. That is why a test
            // that runs statements without results can check for success with empty().
            out.push_back({"error", sqlite3_errmsg(db)});
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::string scalar(const fs::path& path, const std::string& sql) {
    const auto rows = query(path, sql);
    return rows.empty() || rows[0].empty() ? "" : rows[0][0];
}

KeptSet makeSet(std::int64_t childId, std::string drawId, std::int64_t markedAt, int right = 7,
                Mode mode = Mode::Practice) {
    KeptSet s;
    s.childId = childId;
    s.drawId = std::move(drawId);
    s.markedAt = markedAt;
    s.mode = mode;
    s.tab = 3;
    s.tabCaption = "三年级";
    s.family = "乘法";
    s.topic = "一位数乘法";
    s.seconds = 95;
    // Rows 1 to `right` are answered correctly and the rest are one too high. With right = 7, row
    // 7 has answer 49 and key 49, while row 8 has answer 57 and key 56. The rows follow from
    // `right` alone, so a test can rebuild them later to compare.
    for (int n = 1; n <= 10; ++n)
        s.rows.push_back({n, std::to_string(n) + "×7=", std::to_string(n * 7 + (n > right)),
                          std::to_string(n * 7), n <= right});
    return s;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted by their bytes before they
    // are compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kGuest(record::kGuestName);

}  // namespace

// ---- where the record lives ----

TEST(RecordPath, FollowsXdgDataHomeElseTheHomeFolder) {
    // nullopt stands for a variable that is not set and an empty string for one set to nothing;
    // both must lead to the home folder.
    struct Case {
        std::optional<std::string> xdg;
        std::string path;
    };
    const Case cases[] = {
        {"/data/小明", "/data/小明/zorvel/record.sqlite"},
        {std::nullopt, "/home/ana/.local/share/zorvel/record.sqlite"},
        {"", "/home/ana/.local/share/zorvel/record.sqlite"},
        // Relative: ignored, as the base-directory rules say.
        {"share", "/home/ana/.local/share/zorvel/record.sqlite"},
    };
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv need not stay valid once setenv changes
    // the variable. The other tests run in this same process, so both variables are put back at
    // the end.
    const std::optional<std::string> xdgBefore =
        savedXdg != nullptr ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::string homeBefore = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/ana", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(defaultRecordPath(), c.path) << (c.xdg ? *c.xdg : "(unset)");
    }
    ::setenv("HOME", homeBefore.c_str(), 1);
    if (xdgBefore)
        ::setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(RecordStore, MakesNothingUntilOpenedThenAnOwnerOnlyFolderAndFile) {
    // 0277 takes the owner's own write right: the rights must not come from the umask.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        TempFolder tmp;
        // This folder does not exist yet, so opening has to create two levels, share and zorvel,
        // and give both the right permissions.
        const fs::path data = tmp.path() / "share";
        const fs::path file = data / "zorvel" / "record.sqlite";
        FixedClock clock(kNow);
        // The mask belongs to the whole process. Until it is put back, the block uses EXPECT
        // alone: an ASSERT would leave the test early and run the following ones under the changed
        // mask.
        const mode_t before = ::umask(mask);
        {
            // The inner block destroys the store, so the checks after it see the file as it is
            // once the record is closed.
            SqliteRecordStore store(file.string(), clock);
            EXPECT_FALSE(fs::exists(data)) << "the constructor opened the record";
            const StoreResult r = store.open();
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_EQ(r.message, "");
            EXPECT_EQ(store.children(), (std::vector<Child>{{1, kGuest}}));
        }
        ::umask(before);
        for (const fs::path& folder : {data, data / "zorvel"}) {
            struct stat s {};
            ASSERT_EQ(::stat(folder.c_str(), &s), 0);
            // 07777 keeps the set-id and sticky bits along with the nine permission bits, so an
            // extra special bit would fail the comparison too.
            EXPECT_EQ(s.st_mode & 07777, 0700u) << folder << " umask " << mask;
        }
        struct stat s {};
        ASSERT_EQ(::stat(file.c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, 0600u) << "umask " << mask;
        EXPECT_EQ(scalar(file, "PRAGMA user_version"), "2");
        // Closed, the record is one file: nothing a teacher copying it could leave behind.
        EXPECT_EQ(filesIn(data / "zorvel"), std::vector<std::string>{"record.sqlite"});
    }
}

// ---- what is kept ----

TEST(RecordStore, KeptSetsReadBackOldestFirstWithTheirRowsInOrder) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    std::vector<KeptSet> kept;
    std::int64_t ana = 0, bo = 0;
    {
        SqliteRecordStore store(file.string(), clock);
        ana = store.addChild("Ana", nullptr)->id;
        bo = store.addChild("王 小二", nullptr)->id;
        // Kept out of time order, and rows out of number order.
        KeptSet late = makeSet(ana, "draw-b", 2000, 10, Mode::Sprint);
        std::reverse(late.rows.begin(), late.rows.end());
        KeptSet early = makeSet(ana, "draw-a", 1000, 0, Mode::Redo);
        early.rows[2].question = "钟面：时针指向 3，分针指向 12；\"引号\", 逗号\n换行";
        early.rows[2].answer = "3:00";
        KeptSet sameTime = makeSet(ana, "draw-c", 2000, 5);
        // keepSet reports the id through its second argument. Storing it in the expected set
        // allows the comparison below to cover whole sets, ids included.
        for (KeptSet* s : {&late, &early, &sameTime}) {
            std::int64_t id = 0;
            const StoreResult r = store.keepSet(*s, &id);
            ASSERT_TRUE(r.ok) << r.message;
            EXPECT_GT(id, 0);
            s->id = id;
        }
        // Uses Ana's draw name "draw-a" for another child. A draw name identifies a set within one
        // child, so neither set replaces the other.
        ASSERT_TRUE(store.keepSet(makeSet(bo, "draw-a", 1500)).ok);
        // The rows went in reversed, but the store returns them by number, so the expected copy is
        // sorted to match.
        std::sort(late.rows.begin(), late.rows.end(),
                  [](const KeptRow& a, const KeptRow& b) { return a.number < b.number; });
        // Oldest first: 1000, then the two sets of time 2000 in the order they were kept.
        kept = {early, late, sameTime};
    }
    // A new store on the same file: everything came from the file.
    SqliteRecordStore store(file.string(), clock);
    EXPECT_EQ(store.sets(ana), kept);
    // The limit is inclusive: since 1000 still returns draw-a, marked at exactly 1000, and since
    // 1001 leaves it out.
    const struct {
        std::int64_t since;
        std::vector<std::string> draws;
    } cases[] = {
        {0, {"draw-a", "draw-b", "draw-c"}},
        {1000, {"draw-a", "draw-b", "draw-c"}},
        {1001, {"draw-b", "draw-c"}},
        {2001, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> draws;
        for (const KeptSet& s : store.sets(ana, c.since)) draws.push_back(s.drawId);
        EXPECT_EQ(draws, c.draws) << "since " << c.since;
    }
    ASSERT_EQ(store.sets(bo).size(), 1u);
    EXPECT_EQ(store.sets(bo)[0].childId, bo);
    // The columns a teacher reads: the mode as a word and the right count of each set.
    EXPECT_EQ(query(file, "SELECT draw_id, mode, right_count FROM sets WHERE child_id = " +
                              std::to_string(ana) + " ORDER BY draw_id"),
              (std::vector<std::vector<std::string>>{
                  {"draw-a", "重练", "0"}, {"draw-b", "挑战", "10"}, {"draw-c", "练习", "5"}}));
}

TEST(RecordStore, MarkingTheSameDrawAgainKeepsOneSetWithTheLatestMarks) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    const std::int64_t ana = store.addChild("Ana", nullptr)->id;
    ASSERT_TRUE(store.keepSet(makeSet(ana, "d1", 1000, 3)).ok);
    ASSERT_TRUE(store.keepSet(makeSet(ana, "d2", 1100, 4)).ok);
    // The child and the draw match the first set, so this one replaces it. Its new time, 1200,
    // also moves it behind d2, which was marked at 1100.
    KeptSet again = makeSet(ana, "d1", 1200, 8);
    again.rows.pop_back();  // fewer rows than before: none of the old ones may stay
    std::int64_t id = 0;
    ASSERT_TRUE(store.keepSet(again, &id).ok);
    // The guest's draw of the same name is another set.
    ASSERT_TRUE(store.keepSet(makeSet(1, "d1", 1300, 1)).ok);

    const std::vector<KeptSet> sets = store.sets(ana);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].drawId, "d2");
    again.id = id;
    EXPECT_EQ(sets[1], again);
    // Ten rows of d2, nine of the shortened d1 and ten of the guest's d1 make 29. A row left over
    // from the replaced set would make it 30.
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM rows"), "29");
    EXPECT_EQ(scalar(file, "SELECT right_count FROM sets WHERE id = " + std::to_string(id)), "8");
    EXPECT_EQ(store.sets(1).size(), 1u);
}

TEST(RecordStore, ASetThatCannotBeKeptChangesNothing) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    const std::int64_t ana = store.addChild("Ana", nullptr)->id;
    const KeptSet first = makeSet(ana, "d1", 1000, 3);
    ASSERT_TRUE(store.keepSet(first).ok);

    KeptSet twice = makeSet(ana, "d1", 2000, 9);
    twice.rows[9].number = 9;  // two rows of one number: fails after the old set was deleted
    KeptSet nobody = makeSet(999, "d1", 2000);
    KeptSet unnumbered = makeSet(ana, "", 2000);
    // The three sets fail at different points: one while its rows are written, one for a child
    // that does not exist, and one for an empty draw id. All must leave the first set as it was.
    const struct {
        const KeptSet* set;
        const char* said;
    } cases[] = {
        {&twice, "学习记录无法保存："},
        {&nobody, "这个孩子已经不在学习记录里了"},
        {&unnumbered, "这组题没有编号"},
    };
    for (const auto& c : cases) {
        // -1 is a value the store does not give out. A failed keepSet must leave the variable
        // alone, so a caller never takes the id of a set that was not kept.
        std::int64_t id = -1;
        const StoreResult r = store.keepSet(*c.set, &id);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
        EXPECT_EQ(id, -1);
    }
    ASSERT_EQ(store.sets(ana).size(), 1u);
    // Just the rows are compared, since `first` was kept without asking for its id and so does not
    // know it.
    EXPECT_EQ(store.sets(ana)[0].rows, first.rows);
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM sets"), "1");
    EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok");
    // The store still writes afterwards: no transaction was left open.
    EXPECT_TRUE(store.keepSet(makeSet(ana, "d2", 3000)).ok);
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM sets"), "2");
}

TEST(RecordStore, AKeptSetIsInTheFileForAnyOtherConnection) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    std::int64_t id = 0;
    ASSERT_TRUE(store.keepSet(makeSet(1, "d1", 1000, 6), &id).ok);
    // The store stays open: nothing waits in memory or in a journal for a later commit.
    EXPECT_EQ(query(file,
                    "SELECT s.draw_id, count(r.number), sum(r.right) FROM sets s "
                    "JOIN rows r ON r.set_id = s.id GROUP BY s.id"),
              (std::vector<std::vector<std::string>>{{"d1", "10", "6"}}));
    EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(scalar(file, "PRAGMA foreign_key_check"), "");
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"record.sqlite"});
}

TEST(RecordStore, SettingsAreKeptAndReplaced) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    {
        SqliteRecordStore store(file.string(), clock);
        // A name that was not set gives nullopt, while one set to an empty string gives that
        // string back. Callers can rely on the difference.
        EXPECT_EQ(store.setting("child"), std::nullopt);
        ASSERT_TRUE(store.setSetting("child", "3").ok);
        ASSERT_TRUE(store.setSetting("child", "小明").ok);
        ASSERT_TRUE(store.setSetting("empty", "").ok);
    }
    SqliteRecordStore store(file.string(), clock);
    EXPECT_EQ(store.setting("child"), "小明");
    EXPECT_EQ(store.setting("empty"), "");
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM settings"), "2");
}

// ---- children ----

TEST(RecordStore, ChildrenAreTheGuestFirstThenByName) {
    TempFolder tmp;
    FixedClock clock(kNow);
    SqliteRecordStore store((tmp.path() / "record.sqlite").string(), clock);
    std::vector<std::int64_t> ids;
    for (const char* name : {"王小二", "小明", "Ana"}) {
        // Starts out as a failure, so that the check on r.ok shows addChild really wrote a result
        // and did not leave the default in place.
        StoreResult r{false, "unset"};
        const std::optional<Child> child = store.addChild(name, &r);
        ASSERT_TRUE(child.has_value()) << r.message;
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(child->name, name);
        ids.push_back(child->id);
    }
    // "访客" sorts after all three by its bytes: first by rule, not by chance.
    EXPECT_EQ(
        store.children(),
        (std::vector<Child>{{1, kGuest}, {ids[2], "Ana"}, {ids[1], "小明"}, {ids[0], "王小二"}}));
    EXPECT_EQ(
        scalar(tmp.path() / "record.sqlite", "SELECT created FROM children WHERE name = 'Ana'"),
        std::to_string(kNow));
}

TEST(RecordStore, NamesStayUniqueAndTheGuestStays) {
    TempFolder tmp;
    FixedClock clock(kNow);
    SqliteRecordStore store((tmp.path() / "record.sqlite").string(), clock);
    const std::int64_t ming = store.addChild("小明", nullptr)->id;
    const std::int64_t ana = store.addChild("Ana", nullptr)->id;

    const struct {
        const char* name;
        const char* said;
    } refusedAdds[] = {
        {"小明", "已经有叫“小明”的孩子了"},
        {"访客", "已经有叫“访客”的孩子了"},
        {"", "名字不能是空的"},
    };
    for (const auto& c : refusedAdds) {
        StoreResult r;
        EXPECT_EQ(store.addChild(c.name, &r), std::nullopt) << c.name;
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
    }

    // The cases run in this order on one store, and later ones depend on earlier ones leaving the
    // name alone. Renaming Ana to "Ana" must succeed, since a child's own name is no duplicate;
    // the last case then really changes it.
    const struct {
        std::int64_t id;
        const char* name;
        const char* said;  // empty: renamed
    } renames[] = {
        {ana, "小明", "已经有叫“小明”的孩子了"},
        {ana, "访客", "已经有叫“访客”的孩子了"},
        {ana, "", "名字不能是空的"},
        {1, "Guest", "“访客”不能改名"},
        {999, "Bo", "没有这个孩子"},
        {ana, "Ana", ""},
        {ana, "安娜", ""},
    };
    for (const auto& c : renames) {
        const StoreResult r = store.renameChild(c.id, c.name);
        EXPECT_EQ(r.ok, *c.said == '\0') << c.id << " " << c.name;
        if (*c.said != '\0') {
            EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
        }
    }
    // The guest stays in front, and 安娜 comes before 小明 because its first character has the smaller
    // UTF-8 bytes. The refused renames have left no trace.
    EXPECT_EQ(store.children(), (std::vector<Child>{{1, kGuest}, {ana, "安娜"}, {ming, "小明"}}));

    for (const std::int64_t id : {std::int64_t{1}, std::int64_t{999}}) {
        const StoreResult r = store.removeChild(id);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(id == 1 ? "“访客”不能删除" : "没有这个孩子"), std::string::npos)
            << r.message;
    }
    EXPECT_EQ(store.children().size(), 3u);
}

TEST(RecordStore, RemovingAChildRemovesItsSetsAndRowsOnly) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    const std::int64_t ana = store.addChild("Ana", nullptr)->id;
    const std::int64_t ming = store.addChild("小明", nullptr)->id;
    // The two children's sets are kept alternately, so their ids and rows are interleaved in the
    // tables. A removal that worked by a range of ids would take some of Ana's as well.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(store.keepSet(makeSet(ming, "m" + std::to_string(i), 1000 + i)).ok);
        ASSERT_TRUE(store.keepSet(makeSet(ana, "a" + std::to_string(i), 1000 + i)).ok);
    }
    ASSERT_TRUE(store.keepSet(makeSet(1, "g", 1000)).ok);
    ASSERT_TRUE(store.removeChild(ming).ok);
    EXPECT_EQ(store.children(), (std::vector<Child>{{1, kGuest}, {ana, "Ana"}}));
    EXPECT_TRUE(store.sets(ming).empty());
    EXPECT_EQ(store.sets(ana).size(), 3u);
    EXPECT_EQ(
        query(file, "SELECT child_id, count(*) FROM sets GROUP BY child_id ORDER BY child_id"),
        (std::vector<std::vector<std::string>>{{"1", "1"}, {std::to_string(ana), "3"}}));
    // Ana's three sets and the guest's one have ten rows apiece, which makes 40. The 30 rows of
    // the removed child must be gone, not just unreachable.
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM rows"), "40");
    // A new child never gets the removed child's number, even the newest one's.
    EXPECT_GT(store.addChild("小红", nullptr)->id, ming);
}

// ---- a damaged, foreign or newer file ----

namespace {

// A real record of long questions, so that the file spans many pages.
std::string realRecordBytes(const fs::path& folder) {
    // Each of the 600 rows gets 5 × 36 = 180 extra bytes of UTF-8 text, about 108,000 in all. This
    // keeps the file above the 64 KiB the damage test asserts, so that cutting or overwriting it
    // hits real data.
    const fs::path file = folder / "source.sqlite";
    FixedClock clock(kNow);
    {
        SqliteRecordStore store(file.string(), clock);
        for (int i = 0; i < 60; ++i) {
            KeptSet set = makeSet(1, "d" + std::to_string(i), i);
            for (KeptRow& row : set.rows)
                for (int k = 0; k < 5; ++k) row.question += "（图：三个苹果和四个梨）";
            store.keepSet(set);
        }
    }
    // Read after the inner block has closed the store, when the whole record is in the one file.
    // The file is then deleted so that the caller can use the same folder for its own record.
    std::string bytes = readFile(file);
    fs::remove(file);
    return bytes;
}

std::string foreignDatabaseBytes(const fs::path& folder) {
    // A sound SQLite database that has none of the record's tables. It shows that a file is judged
    // by its contents as well, not just by whether SQLite can read it.
    const fs::path file = folder / "foreign.sqlite";
    query(file, "CREATE TABLE addresses (name TEXT, street TEXT)");
    std::string bytes = readFile(file);
    fs::remove(file);
    return bytes;
}

// Sets the time zone for the life of the object and then restores it, or unsets it if it was not
// set. The names of files moved aside carry a time of day, and kNow reads 08:05:09 only in UTC.
struct TimeZone {
    explicit TimeZone(const char* zone) {
        const char* before = std::getenv("TZ");
        if (before != nullptr) saved = before;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (saved)
            ::setenv("TZ", saved->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> saved;
};

}  // namespace

TEST(RecordStore, ADamagedOrForeignFileIsMovedAsideAndANewRecordStarted) {
    TempFolder fixtures;
    const std::string real = realRecordBytes(fixtures.path());
    ASSERT_GT(real.size(), 64u * 1024);
    std::string random(8192, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 bits(24);
    for (char& c : random) c = static_cast<char>(bits());
    std::string scribbled = real;
    // Starts at the second block of 4096 bytes and overwrites 200 bytes at offset 100 of each one,
    // for example 4196 to 4395. The first block with the file header stays intact, so the file
    // still looks like a database until its other pages are read.
    for (std::size_t i = 4096; i < scribbled.size(); i += 4096)
        std::fill_n(scribbled.begin() + static_cast<std::ptrdiff_t>(i) + 100, 200, '\x5a');
    std::string badVersion = real;  // a user_version no Zorvel writes
    // SQLite keeps user_version as four big-endian bytes at offset 60 of the header. Setting the
    // top byte turns version 2 into 0xff000002, which as a signed number is -16777214.
    badVersion[60] = '\xff';

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", random},
        {"text", "孩子们的成绩\n"},
        {"a record cut in half", real.substr(0, real.size() / 2)},
        {"a record cut inside its header", real.substr(0, 60)},
        {"a record written over", scribbled},
        {"a negative version", badVersion},
        {"another program's database", foreignDatabaseBytes(fixtures.path())},
    };
    const TimeZone utc("UTC");
    for (const auto& c : cases) {
        TempFolder tmp;
        const fs::path file = tmp.path() / "record.sqlite";
        writeFile(file, c.bytes);
        FixedClock clock(kNow);
        SqliteRecordStore store(file.string(), clock);
        // Moving a file aside counts as a successful open: ok is true because a new record is
        // ready, and the message is there to tell the user what happened to the old one.
        const StoreResult r = store.open();
        EXPECT_TRUE(r.ok) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find("学习记录文件已损坏，已改名为“record.sqlite.damaged-20261217-"
                                 "080509”"),
                  std::string::npos)
            << c.what << ": " << r.message;
        // The old file must survive byte for byte under its new name, since something may still be
        // recovered from it.
        EXPECT_EQ(readFile(tmp.path() / "record.sqlite.damaged-20261217-080509"), c.bytes)
            << c.what;
        // A fresh, working record in its place.
        EXPECT_EQ(store.children(), (std::vector<Child>{{1, kGuest}})) << c.what;
        EXPECT_TRUE(store.keepSet(makeSet(1, "d", 1)).ok) << c.what;
        EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok") << c.what;
    }
}

TEST(RecordStore, AMovedAsideFileNeverReplacesAnotherAndTakesItsJournalAlong) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    const std::string stamped = "record.sqlite.damaged-20261217-080509";
    writeFile(tmp.path() / stamped, "first");
    // There is a journal for the name ending in -2 but no such file. The name must count as taken
    // all the same: a file moved there would be paired with a journal that is not its own. So the
    // next free name ends in -3.
    writeFile(tmp.path() / (stamped + "-2-journal"), "someone's journal");
    writeFile(file, "second, not a database, not a database at all, nothing like one");
    // A journal left by a crash: played back into the new record it would damage it.
    writeFile(tmp.path() / "record.sqlite-journal", "the damaged file's journal");
    const TimeZone utc("UTC");
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    const StoreResult r = store.open();
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NE(r.message.find(stamped + "-3"), std::string::npos) << r.message;
    EXPECT_EQ(readFile(tmp.path() / stamped), "first");
    EXPECT_EQ(readFile(tmp.path() / (stamped + "-2-journal")), "someone's journal");
    EXPECT_EQ(readFile(tmp.path() / (stamped + "-3")),
              "second, not a database, not a database at all, nothing like one");
    EXPECT_EQ(readFile(tmp.path() / (stamped + "-3-journal")), "the damaged file's journal");
    ASSERT_TRUE(store.keepSet(makeSet(1, "d", 1)).ok);
    // Keeping a set has left no journal behind for the new record, and all the files that were
    // there before are still present.
    EXPECT_EQ(filesIn(tmp.path()),
              (std::vector<std::string>{"record.sqlite", stamped, stamped + "-2-journal",
                                        stamped + "-3", stamped + "-3-journal"}));
}

TEST(RecordStore, AFileFromANewerZorvelIsLeftAsItIs) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    {
        SqliteRecordStore store(file.string(), clock);
        ASSERT_TRUE(store.keepSet(makeSet(1, "d", 1)).ok);
    }
    // The record itself is sound; just its version is one above the 2 this program writes. The
    // bytes and the time are taken after this change, so they describe the file the store then
    // finds.
    query(file, "PRAGMA user_version = 3");
    const std::string bytes = readFile(file);
    const auto written = fs::last_write_time(file);

    SqliteRecordStore store(file.string(), clock);
    const StoreResult r = store.open();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("学习记录无法打开，练习的结果不会保存："), std::string::npos)
        << r.message;
    EXPECT_NE(r.message.find("来自更新版本的 Zorvel（格式 3）"), std::string::npos) << r.message;
    // Every later call says the same and touches nothing.
    const StoreResult kept = store.keepSet(makeSet(1, "e", 2));
    EXPECT_FALSE(kept.ok);
    // The store remembers why it could not open and repeats that message, so a caller that skips
    // open() still learns the cause.
    EXPECT_EQ(kept.message, r.message);
    EXPECT_TRUE(store.children().empty());
    EXPECT_TRUE(store.sets(1).empty());
    EXPECT_FALSE(store.setSetting("child", "1").ok);
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), written);
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"record.sqlite"});
}

// ---- a place that can't be written ----

TEST(RecordStore, APathThatCannotBeMadeFailsWithAMessageOnEveryCall) {
    TempFolder tmp;
    writeFile(tmp.path() / "notes", "a file where the folder would be");
    // The plain file `notes` stands in for a folder, first two levels above the record and then
    // directly above it. In the last case the record's own path is an existing folder.
    const struct {
        fs::path file;
        const char* said;
    } cases[] = {
        {tmp.path() / "notes" / "zorvel" / "record.sqlite", "路径中有一个同名的文件，而不是文件夹"},
        {tmp.path() / "notes" / "record.sqlite", "路径中有一个同名的文件，而不是文件夹"},
        {tmp.path(), "那里是一个文件夹，而不是文件"},
    };
    for (const auto& c : cases) {
        FixedClock clock(kNow);
        SqliteRecordStore store(c.file.string(), clock);
        // Never opened: the first call opens, and says why it can't.
        StoreResult added;
        // There has been no open() call, so addChild has to open the record itself and pass on the
        // reason for the failure. The functions that return data have no place for a message and
        // give empty results instead.
        EXPECT_EQ(store.addChild("Ana", &added), std::nullopt);
        EXPECT_FALSE(added.ok);
        EXPECT_NE(added.message.find("学习记录无法打开，练习的结果不会保存："), std::string::npos)
            << added.message;
        EXPECT_NE(added.message.find(c.said), std::string::npos) << added.message;
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(store.keepSet(makeSet(1, "d", 1)).message, added.message);
        EXPECT_FALSE(store.renameChild(1, "Bo").ok);
        EXPECT_FALSE(store.removeChild(1).ok);
        EXPECT_TRUE(store.children().empty());
        EXPECT_EQ(store.setting("child"), std::nullopt);
        EXPECT_FALSE(store.open().ok);
    }
    EXPECT_EQ(readFile(tmp.path() / "notes"), "a file where the folder would be");
}

TEST(RecordStore, AReadOnlyFileOrFolderFailsWithAMessage) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the permissions say";
    // afterOpen opens the store before the rights are taken away, so that the failure comes at the
    // write and not at the opening. The last two columns are therefore tied: afterOpen goes with
    // the words for saving, the others with those for opening.
    const struct {
        const char* what;
        bool lockFile, lockFolder, afterOpen;
        const char* said;
    } cases[] = {
        {"read-only file", true, false, false, "是只读的"},
        {"read-only folder", false, true, false, "是只读的"},
        {"folder made read-only while open", false, true, true, "学习记录无法保存："},
        {"new record in a read-only folder", false, true, false, "没有权限"},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        const fs::path folder = tmp.path() / "zorvel";
        const fs::path file = folder / "record.sqlite";
        FixedClock clock(kNow);
        // The case is recognised by the start of its label, so rewording that label would change
        // what is tested. A fresh case has a folder but no record in it; the others start from a
        // record with one set.
        const bool fresh = std::string_view(c.what).starts_with("new");
        if (fresh) {
            fs::create_directory(folder);
        } else {
            SqliteRecordStore store(file.string(), clock);
            ASSERT_TRUE(store.keepSet(makeSet(1, "d", 1)).ok);
        }
        SqliteRecordStore store(file.string(), clock);
        if (c.afterOpen) {
            ASSERT_TRUE(store.open().ok);
        }
        if (c.lockFile) fs::permissions(file, fs::perms::owner_read);
        // The folder can still be listed and entered, but nothing can be created in it. SQLite
        // needs to create its journal beside the file, so writing fails even though the file
        // itself allows it.
        if (c.lockFolder) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const StoreResult opened = store.open();
        const StoreResult kept = store.keepSet(makeSet(1, "e", 2));
        EXPECT_FALSE(kept.ok) << c.what;
        // A store that was opened before the lock still reports success here, because it is
        // already open. Its failure shows up in keepSet alone, which is why the message is picked
        // by afterOpen below.
        EXPECT_EQ(opened.ok, c.afterOpen) << c.what << ": " << opened.message;
        const std::string& message = c.afterOpen ? kept.message : opened.message;
        EXPECT_NE(message.find(c.said), std::string::npos) << c.what << ": " << message;
        // The rights have to come back before the checks: query opens the file for writing, and
        // TempFolder must be able to delete it.
        fs::permissions(folder, fs::perms::owner_all);
        if (!fresh) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(scalar(file, "SELECT group_concat(draw_id) FROM sets"), "d") << c.what;
            EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok") << c.what;
        }
    }
}

// ---- two Zorvels, and one killed ----

namespace {

// Runs `work` in a child process, as another running Zorvel; its exit status is the result.
pid_t runElsewhere(const std::function<bool()>& work) {
    // The parent sees nothing but the exit status, so `work` returns a bool and must not rely on
    // EXPECT. An SQLite connection must not be carried across fork, so each `work` in these tests
    // opens its own. _exit ends the child without running the test program's exit handlers a
    // second time.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work() ? 0 : 1);
    return pid;
}

// Waits for the process to end. Being killed by a signal counts as a failure, just like a status
// other than 0.
bool exitedWell(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(RecordStore, TwoZorvelsAtOnceBothKeepTheirSets) {
    TempFolder tmp;
    // Neither has made the record yet: both start it at once, too.
    const fs::path file = tmp.path() / "zorvel" / "record.sqlite";
    constexpr int kEach = 40;
    // Runs once in each process. The prefix in `who` keeps the draw names apart, so that the two
    // writers add sets to the same child and do not replace each other's.
    auto keepMany = [&](const std::string& who) {
        FixedClock clock(kNow);
        SqliteRecordStore store(file.string(), clock);
        if (!store.open().ok) return false;
        for (int i = 0; i < kEach; ++i) {
            if (!store.keepSet(makeSet(1, who + std::to_string(i), i)).ok) return false;
            // Reads between writes, as the record window would.
            if (store.sets(1, i).empty()) return false;
        }
        return true;
    };
    const pid_t other = runElsewhere([&] { return keepMany("other-"); });
    // Runs before the wait for the other process, so that the two overlap. Waiting first would
    // turn the test into two writers in turn.
    const bool mine = keepMany("mine-");
    EXPECT_TRUE(exitedWell(other));
    EXPECT_TRUE(mine);
    // Two writers with 40 sets of ten rows give 80 sets and 800 rows. The single child shows that
    // starting the record from both sides did not create the guest twice.
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM sets"), std::to_string(2 * kEach));
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM rows"), std::to_string(20 * kEach));
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM children"), "1");
    EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok");
}

TEST(RecordStore, AWriteWaitsForAnotherZorvelAndGivesUpWithAMessage) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    ASSERT_TRUE(store.open().ok);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first change, so the other
    // connection is sure to hold it when the lambda returns.
    auto hold = [&] {
        ASSERT_EQ(sqlite3_exec(
                      other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', '1');",
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
    };
    // Held briefly: the set waits, then is kept.
    hold();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const StoreResult waited = store.keepSet(makeSet(1, "d1", 1));
    // The thread uses the `other` connection, so it must be finished before the test uses that
    // connection again to take the lock a second time.
    release.join();
    EXPECT_TRUE(waited.ok) << waited.message;

    // Held past the wait: a message, nothing half-written, and the next write works.
    hold();
    // No thread releases the lock this time; the ROLLBACK follows on this same thread. The call
    // can therefore return only when the store gives up waiting by itself.
    const StoreResult gaveUp = store.keepSet(makeSet(1, "d2", 2));
    EXPECT_FALSE(gaveUp.ok);
    EXPECT_EQ(gaveUp.message, "学习记录无法保存：另一个正在运行的 Zorvel 占用学习记录文件太久了。");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.keepSet(makeSet(1, "d3", 3)).ok);
    std::vector<std::string> draws;
    for (const KeptSet& s : store.sets(1)) draws.push_back(s.drawId);
    // d2 is absent although its write was tried, and d3, written after the lock was gone, is
    // there.
    EXPECT_EQ(draws, (std::vector<std::string>{"d1", "d3"}));
}

TEST(RecordStore, KillingZorvelWhileItWritesLeavesWholeSetsAndAGoodFile) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    {
        // This store is closed before the fork, so the new process inherits no open connection. It
        // also makes sure that the record exists before the writer starts.
        FixedClock clock(kNow);
        SqliteRecordStore store(file.string(), clock);
        ASSERT_TRUE(store.open().ok);
    }
    const pid_t writer = runElsewhere([&] {
        FixedClock clock(kNow);
        SqliteRecordStore store(file.string(), clock);
        // Fifty draw names are used over and over, so from the 51st write on each one replaces an
        // older set. The time i also fixes the number of right answers as i % 11, which the final
        // check uses. The loop does not end; the process is killed in it.
        for (int i = 0;; ++i) store.keepSet(makeSet(1, "d" + std::to_string(i % 50), i, i % 11));
        return true;
    });
    // Killed once it has replaced sets, at whatever it is doing then.
    for (int tries = 0; tries < 2000; ++tries) {
        // An empty table gives "NULL", and "0NULL" converts to 0, so the poll simply goes on. At
        // time 120 all 50 names exist and each has been replaced at least once. After 2000 tries
        // the test goes on without waiting further.
        if (std::stoi("0" + scalar(file, "SELECT max(marked_at) FROM sets")) >= 120) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(writer, SIGKILL);
    // The wait makes sure the process is gone and its locks are released before the file is opened
    // again.
    int status = 0;
    ::waitpid(writer, &status, 0);

    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    const StoreResult r = store.open();
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "");  // played back, not moved aside
    EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok");
    const std::vector<KeptSet> sets = store.sets(1);
    EXPECT_EQ(sets.size(), 50u);
    for (const KeptSet& s : sets) {
        EXPECT_EQ(s.rows.size(), 10u) << s.drawId;
        // The expected rows are rebuilt from the set's own time. At time 137 the draw is d37 and
        // 137 % 11 = 5, so rows 1 to 5 must be right. A set mixed from two writes would not match.
        EXPECT_EQ(s.rows, makeSet(1, s.drawId, s.markedAt, static_cast<int>(s.markedAt % 11)).rows)
            << s.drawId;
    }
}

// ---- reading only, as an export does ----

TEST(RecordStore, ReadingARecordChangesNothingInIt) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    std::int64_t ana = 0;
    std::vector<KeptSet> kept;
    {
        SqliteRecordStore store(file.string(), clock);
        ana = store.addChild("Ana", nullptr)->id;
        for (const KeptSet& s : {makeSet(ana, "d1", 1000, 3), makeSet(ana, "d2", 2000, 9)}) {
            ASSERT_TRUE(store.keepSet(s).ok);
            kept.push_back(s);
        }
    }
    // Opening for writing puts the guest back; reading must not.
    query(file, "DELETE FROM children WHERE name = '" + kGuest + "'");
    const std::string bytes = readFile(file);
    const auto written = fs::last_write_time(file);

    SqliteRecordStore store(file.string(), clock);
    const StoreResult r = store.openForReading();
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(store.children(), (std::vector<Child>{{ana, "Ana"}}));
    std::vector<KeptSet> read = store.sets(ana);
    // The sets were kept without asking for their ids, so the expected ones do not know them.
    // Clearing the ids lets the comparison cover everything else.
    for (KeptSet& s : read) s.id = 0;
    for (KeptSet& s : kept) s.childId = ana;
    EXPECT_EQ(read, kept);
    // The store is open for reading and stays that way: a write is refused and does not quietly
    // reopen the file for writing.
    EXPECT_FALSE(store.keepSet(makeSet(ana, "d3", 3000)).ok);
    EXPECT_FALSE(store.setSetting("child", "2").ok);
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), written);
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"record.sqlite"});
}

TEST(RecordStore, ReadingRefusesWhatOpeningWouldChangeAndLeavesItAsItIs) {
    TempFolder fixtures;
    const std::string real = realRecordBytes(fixtures.path());
    std::string newer = real;
    newer[63] = '\x03';  // user_version 3
    std::string random(8192, '\0');
    std::mt19937 bits(7);
    for (char& c : random) c = static_cast<char>(bits());
    const struct {
        const char* what;
        // An empty string is a file of length zero, which is a different case from no file at all.
        std::optional<std::string> bytes;  // nullopt: no file, nor its folder
        const char* said;
    } cases[] = {
        {"no record", std::nullopt, "没有这个文件或文件夹"},
        {"an empty file", "", "文件不是 Zorvel 的学习记录"},
        {"random bytes", random, "学习记录文件已损坏"},
        {"a record cut in half", real.substr(0, real.size() / 2), "学习记录文件已损坏"},
        {"another program's database", foreignDatabaseBytes(fixtures.path()),
         "文件不是 Zorvel 的学习记录"},
        {"a record from a newer Zorvel", newer, "来自更新版本的 Zorvel（格式 3）"},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        const fs::path folder = tmp.path() / "zorvel";
        const fs::path file = folder / "record.sqlite";
        if (c.bytes) {
            fs::create_directory(folder);
            writeFile(file, *c.bytes);
        }
        FixedClock clock(kNow);
        SqliteRecordStore store(file.string(), clock);
        const StoreResult r = store.openForReading();
        EXPECT_FALSE(r.ok) << c.what;
        // Reading has its own opening words, unlike the ones used when the record can't be opened
        // for practice.
        EXPECT_TRUE(r.message.starts_with("学习记录无法读取：")) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find(c.said), std::string::npos) << c.what << ": " << r.message;
        EXPECT_TRUE(store.children().empty()) << c.what;
        if (c.bytes) {
            EXPECT_EQ(readFile(file), *c.bytes) << c.what;
            // Nothing was renamed and nothing was created. open() moves files with damage like
            // this aside and starts a new record, which an export has no business doing.
            EXPECT_EQ(filesIn(folder), std::vector<std::string>{"record.sqlite"}) << c.what;
        } else {
            // open() creates missing folders on the way to the record; reading must not, even when
            // it fails.
            EXPECT_FALSE(fs::exists(folder)) << c.what;
        }
    }
}

TEST(RecordStore, ReadingLeavesAnInterruptedWriteForTheWindowToPlayBack) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    // Built in the same folder, but realRecordBytes deletes its source file, so just the copy
    // written next is left there.
    const std::string before = realRecordBytes(tmp.path());
    writeFile(file, before);
    // Another Zorvel dies in the middle of a write that was already changing the file (a cache
    // this small spills the changed pages into it): its journal stays beside the file, and the
    // file holds half a write until the journal is played back.
    const pid_t writer = runElsewhere([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        if (sqlite3_exec(db,
                         "PRAGMA cache_size = 2; BEGIN IMMEDIATE; "
                         "UPDATE rows SET question = question || '!';",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        ::raise(SIGKILL);
        return false;
    });
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // Ending by a signal proves that the process reached the raise. If opening or updating had
    // failed, it would have exited normally with status 1.
    ASSERT_TRUE(WIFSIGNALED(status));
    const fs::path journal = tmp.path() / "record.sqlite-journal";
    const std::string journalBytes = readFile(journal);
    ASSERT_FALSE(journalBytes.empty());
    // SQLite plays a journal back only when its header is in place, and a first byte of zero means
    // that it isn't. The check makes sure the situation is really an interrupted write.
    ASSERT_NE(journalBytes[0], '\0') << "the journal is not one SQLite plays back";
    const std::string halfWritten = readFile(file);
    // Shows that changed pages did reach the file. If they were all still in memory when the
    // process died, the rest of the test would prove nothing.
    ASSERT_NE(halfWritten, before);

    FixedClock clock(kNow);
    SqliteRecordStore reader(file.string(), clock);
    const StoreResult r = reader.openForReading();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("上次写入学习记录时被打断了"), std::string::npos) << r.message;
    EXPECT_TRUE(reader.sets(1).empty());
    // Neither file may change: playing the journal back is itself a write, and half of the pair
    // without the other could no longer be repaired.
    EXPECT_EQ(readFile(file), halfWritten);
    EXPECT_EQ(readFile(journal), journalBytes);

    // The window's open plays the journal back; the record then reads as it was.
    SqliteRecordStore window(file.string(), clock);
    const StoreResult opened = window.open();
    ASSERT_TRUE(opened.ok) << opened.message;
    EXPECT_EQ(opened.message, "");
    SqliteRecordStore again(file.string(), clock);
    ASSERT_TRUE(again.openForReading().ok);
    const std::vector<KeptSet> sets = again.sets(1);
    EXPECT_EQ(sets.size(), 60u);
    // The original questions end with a bracket and the interrupted update added an exclamation
    // mark, so one such ending would reveal a page that was not restored.
    for (const KeptSet& s : sets)
        for (const KeptRow& row : s.rows) EXPECT_FALSE(row.question.ends_with('!')) << s.drawId;
}

// ---- the 错题本 and the tables' versions ----

namespace {

// A page-0 set of three rows, the second and third answered wrong.
ExerciseSet shownSet(std::uint64_t draw) {
    // `draw` is the one thing that varies, so two calls give the same questions as if they had
    // come up in different draws. The third answer is empty and still marked wrong.
    ExerciseSet s{.topic = "一位数乘法",
                  .caption = "一位数乘法",
                  .page = 0,
                  .tab = 3,
                  .family = "乘法",
                  .draw = draw};
    for (int n : {2, 3, 4})
        s.rows.push_back({.topic = "一位数乘法",
                          .page = 0,
                          .question = " " + std::to_string(n) + " × 7 = (",
                          .closing = ")",
                          .key = std::to_string(n * 7)});
    s.answers = {"14", "20", ""};
    s.marks = {Mark::Right, Mark::Wrong, Mark::Wrong};
    s.expected = {"14", "21", "28"};
    return s;
}

KeptSet keptOf(const ExerciseSet& shown, std::int64_t child, const std::string& draw,
               std::int64_t at) {
    // Builds the set as the program would and then replaces the child and the draw name. An empty
    // `draw` gives a set that the store refuses, which one of the tests below needs.
    KeptSet k = record::keptSetOf(shown, "run", "三年级", at, Mode::Practice);
    k.childId = child;
    k.drawId = draw;
    return k;
}

}  // namespace

TEST(RecordStore, TheNotebookChangesWithItsSetAndReadsBackEveryField) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "record.sqlite";
    FixedClock clock(kNow);
    SqliteRecordStore store(file.string(), clock);
    const std::int64_t ming = store.addChild("小明", nullptr)->id;
    const ExerciseSet shown = shownSet(1);
    ASSERT_TRUE(record::keepWithNotebook(store, keptOf(shown, ming, "a", kNow), shown).ok);
    std::vector<Mistake> book = store.mistakes(ming);
    // The right answer 2 × 7 makes no entry; the two wrong ones do, in the order of their rows.
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].question, "3 × 7 = (____)");
    EXPECT_EQ(book[0].answer, "20");
    EXPECT_EQ(book[0].key, "21");
    EXPECT_EQ(book[0].misses, 1);
    EXPECT_EQ(book[0].firstMissedAt, kNow);
    EXPECT_EQ(book[0].tabCaption, "三年级");
    EXPECT_EQ(book[0].family, "乘法");
    // The entry keeps enough to rebuild the row as it was shown, not just its printed text, so
    // that the question can be asked again.
    EXPECT_EQ(record::rowOf(book[0]), std::optional<ExerciseRow>(shown.rows[1]));
    EXPECT_EQ(book[1].answer, "");

    // The same question wrong in another draw is the same entry, one miss more; a set that
    // cannot be kept changes no entry.
    ExerciseSet again = shownSet(2);
    // 3 × 7 is wrong once more, now with 22, and 4 × 7 is right this time, so one entry should
    // gain a miss and the other a day with a right answer.
    again.answers = {"14", "22", "28"};
    again.marks = {Mark::Right, Mark::Wrong, Mark::Right};
    ASSERT_TRUE(record::keepWithNotebook(store, keptOf(again, ming, "b", kNow + 60), again).ok);
    KeptSet broken = keptOf(again, ming, "", kNow + 120);
    EXPECT_FALSE(record::keepWithNotebook(store, broken, again).ok);
    book = store.mistakes(ming);
    ASSERT_EQ(book.size(), 2u);
    // The count and the latest answer move on, while the time of the first miss stays at kNow. Had
    // the refused set counted, there would be three misses.
    EXPECT_EQ(book[0].misses, 2);
    EXPECT_EQ(book[0].answer, "22");
    EXPECT_EQ(book[0].firstMissedAt, kNow);
    EXPECT_EQ(book[0].lastMissedAt, kNow + 60);
    // One right answer does not remove the entry; it is noted with its time and its draw, and the
    // entry stays in the notebook.
    EXPECT_EQ(book[1].rightDays, 1);
    EXPECT_EQ(book[1].lastRightAt, kNow + 60);
    EXPECT_EQ(book[1].lastDrawId, "b");
    EXPECT_TRUE(store.mistakes(1).empty()) << "the guest's notebook is its own";
    // The tab and the topic must both match: the right topic under tab 4 finds nothing, and
    // neither does another topic under tab 3.
    EXPECT_EQ(store.mistakes(ming, 3, "一位数乘法").size(), 2u);
    EXPECT_TRUE(store.mistakes(ming, 3, "两位数乘法").empty());
    EXPECT_TRUE(store.mistakes(ming, 4, "一位数乘法").empty());

    ASSERT_TRUE(store.removeChild(ming).ok);
    // Counted in the table itself, since mistakes(ming) could be empty while rows of the removed
    // child were still in the file.
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM mistakes"), "0");
}

TEST(RecordStore, AVersion1RecordGainsTheNewTablesAndKeepsEverything) {
    TempFolder tmp;
    // The statements are passed one at a time because query runs just the first one of its text.
    // An empty result shows success, as a statement that does not compile returns an error row.
    const fs::path file = tmp.path() / "record.sqlite";
    // The tables as the first Zorvel with a record made them, with one set in them.
    for (const char* sql : {
             "CREATE TABLE children (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL "
             "UNIQUE CHECK (name <> ''), created INTEGER NOT NULL)",
             "CREATE TABLE sets (id INTEGER PRIMARY KEY AUTOINCREMENT, child_id INTEGER NOT NULL "
             "REFERENCES children (id) ON DELETE CASCADE, draw_id TEXT NOT NULL, marked_at "
             "INTEGER NOT NULL, mode TEXT NOT NULL, tab INTEGER NOT NULL, tab_caption TEXT NOT "
             "NULL, family TEXT NOT NULL, topic TEXT NOT NULL, seconds INTEGER NOT NULL, "
             "right_count INTEGER NOT NULL, UNIQUE (child_id, draw_id))",
             "CREATE INDEX sets_by_time ON sets (child_id, marked_at)",
             "CREATE TABLE rows (set_id INTEGER NOT NULL REFERENCES sets (id) ON DELETE CASCADE, "
             "number INTEGER NOT NULL, question TEXT NOT NULL, answer TEXT NOT NULL, key TEXT NOT "
             "NULL, right INTEGER NOT NULL CHECK (right IN (0, 1)), PRIMARY KEY (set_id, number))",
             "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
             "INSERT INTO children (name, created) VALUES ('访客', 0)",
             "INSERT INTO sets VALUES (1, 1, 'old', 1000, '练习', 1, '一年级', '加法', "
             "'10以内加法', 30, 1)",
             "INSERT INTO rows VALUES (1, 1, '3 + 4 = (____)', '7', '7', 1)",
             "PRAGMA user_version = 1",
         })
        ASSERT_TRUE(query(file, sql).empty()) << sql;
    ::chmod(file.c_str(), 0600);
    FixedClock clock(kNow);
    {
        // Read as it is (an export): the set is there, with no length, and no 错题本.
        SqliteRecordStore reader(file.string(), clock);
        ASSERT_TRUE(reader.openForReading().ok);
        const std::vector<KeptSet> sets = reader.sets(1);
        ASSERT_EQ(sets.size(), 1u);
        // Version 1 has no column for the length and no table of mistakes. The reader gives empty
        // values for both and does not fail on the missing parts.
        EXPECT_EQ(sets[0].length, "");
        EXPECT_EQ(sets[0].rows.size(), 1u);
        EXPECT_TRUE(reader.mistakes(1).empty());
    }
    // The upgrade to version 2 is left to open(), so an export works on an old record and leaves
    // it readable for the program that wrote it.
    EXPECT_EQ(scalar(file, "PRAGMA user_version"), "1") << "reading changes nothing";
    SqliteRecordStore store(file.string(), clock);
    const StoreResult opened = store.open();
    ASSERT_TRUE(opened.ok) << opened.message;
    EXPECT_TRUE(opened.message.empty()) << "nothing was moved aside";
    EXPECT_EQ(scalar(file, "PRAGMA user_version"), "2");
    ASSERT_EQ(store.sets(1).size(), 1u);
    EXPECT_EQ(store.sets(1)[0].topic, "10以内加法");
    KeptSet sprint = makeSet(1, "s", kNow);
    sprint.mode = Mode::Sprint;
    sprint.length = "1分钟";
    const ExerciseSet shown = shownSet(3);
    // Both sets carry the time kNow, so the order of keeping decides between them. The sprint has
    // to be kept second for back() to return it below.
    ASSERT_TRUE(record::keepWithNotebook(store, keptOf(shown, 1, "n", kNow), shown).ok);
    ASSERT_TRUE(store.keepSet(sprint).ok);
    EXPECT_EQ(store.sets(1).back().length, "1分钟");
    // Both entries come from keepWithNotebook. The sprint has three wrong rows of its own, but
    // keepSet alone adds nothing to the notebook.
    EXPECT_EQ(store.mistakes(1).size(), 2u);
    EXPECT_EQ(scalar(file, "PRAGMA integrity_check"), "ok");
}
