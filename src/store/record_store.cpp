#include "store/record_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "record/notebook.h"
#include "store/sqlite_library.h"

namespace zorvel {

using record::StoreResult;

std::string defaultRecordPath() {
    // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/zorvel/record.sqlite";
    std::string home;
    if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
        home = env;
    } else {
        char buffer[4096];
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr)
            home = found->pw_dir;
    }
    if (home.empty()) return {};
    return home + "/.local/share/zorvel/record.sqlite";
}

namespace {

// The tables as docs/record.md describes them. AUTOINCREMENT: a removed child's or set's number is
// never given to a new one, so a number the window still holds can't point at someone else.
constexpr const char* kSchema = R"sql(
CREATE TABLE children (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE CHECK (name <> ''),
    created INTEGER NOT NULL
);
CREATE TABLE sets (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    child_id INTEGER NOT NULL REFERENCES children (id) ON DELETE CASCADE,
    draw_id TEXT NOT NULL,
    marked_at INTEGER NOT NULL,
    mode TEXT NOT NULL,
    tab INTEGER NOT NULL,
    tab_caption TEXT NOT NULL,
    family TEXT NOT NULL,
    topic TEXT NOT NULL,
    seconds INTEGER NOT NULL,
    right_count INTEGER NOT NULL,
    length TEXT NOT NULL DEFAULT '',
    UNIQUE (child_id, draw_id)
);
CREATE INDEX sets_by_time ON sets (child_id, marked_at);
CREATE TABLE rows (
    set_id INTEGER NOT NULL REFERENCES sets (id) ON DELETE CASCADE,
    number INTEGER NOT NULL,
    question TEXT NOT NULL,
    answer TEXT NOT NULL,
    key TEXT NOT NULL,
    right INTEGER NOT NULL CHECK (right IN (0, 1)),
    PRIMARY KEY (set_id, number)
);
CREATE TABLE settings (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)sql";

// The 错题本, in a new record and in one brought up from version 1.
constexpr const char* kMistakesTable = R"sql(
CREATE TABLE mistakes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    child_id INTEGER NOT NULL REFERENCES children (id) ON DELETE CASCADE,
    tab INTEGER NOT NULL,
    tab_caption TEXT NOT NULL,
    family TEXT NOT NULL,
    topic TEXT NOT NULL,
    question TEXT NOT NULL,
    page INTEGER NOT NULL,
    caption TEXT NOT NULL,
    exercise TEXT NOT NULL,
    answer TEXT NOT NULL,
    key TEXT NOT NULL,
    misses INTEGER NOT NULL,
    first_missed_at INTEGER NOT NULL,
    last_missed_at INTEGER NOT NULL,
    right_days INTEGER NOT NULL,
    last_right_at INTEGER NOT NULL,
    last_draw_id TEXT NOT NULL,
    mastered_at INTEGER NOT NULL,
    UNIQUE (child_id, tab, topic, question)
);
)sql";

constexpr const char* kVersion2 = "PRAGMA user_version = 2;";

// A record of version 1 (before sprints and the 错题本) gains what version 2 added; nothing in it
// changes.
constexpr const char* kFromVersion1 =
    "ALTER TABLE sets ADD COLUMN length TEXT NOT NULL DEFAULT '';";

// The steps that make a record's tables: for a new file, and up from version 1.
constexpr const char* kNewTables[] = {kSchema, kMistakesTable, kVersion2};
constexpr const char* kUpFromVersion1[] = {kFromVersion1, kMistakesTable, kVersion2};

// Every column this program reads or writes: a file of our version whose tables lack one is not
// ours.
constexpr const char* kSchemaProbe[] = {
    "SELECT id, name, created FROM children LIMIT 0",
    "SELECT id, child_id, draw_id, marked_at, mode, tab, tab_caption, family, topic, seconds, "
    "right_count, length FROM sets LIMIT 0",
    "SELECT set_id, number, question, answer, key, right FROM rows LIMIT 0",
    "SELECT name, value FROM settings LIMIT 0",
    "SELECT id, child_id, tab, tab_caption, family, topic, question, page, caption, exercise, "
    "answer, key, misses, first_missed_at, last_missed_at, right_days, last_right_at, "
    "last_draw_id, mastered_at FROM mistakes LIMIT 0",
};

constexpr std::string_view kNotOpen = "学习记录无法打开，练习的结果不会保存：";
constexpr std::string_view kNotKept = "学习记录无法保存：";
constexpr std::string_view kNotRead = "学习记录无法读取：";

// Companions SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

std::string modeWord(record::Mode mode) {
    switch (mode) {
        case record::Mode::Practice: return "练习";
        case record::Mode::Redo: return "重练";
        case record::Mode::Sprint: return "挑战";
    }
    return "练习";
}

record::Mode modeOfWord(std::string_view word) {
    if (word == "重练") return record::Mode::Redo;
    if (word == "挑战") return record::Mode::Sprint;
    return record::Mode::Practice;
}

// What an SQLite failure means for a parent.
std::string describe(const SqliteLibrary& sql, int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "另一个正在运行的 Zorvel 占用学习记录文件太久了。";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return "没有写入权限（文件或文件夹是只读的）。";
        case SQLITE_CANTOPEN: return "文件打不开（也许文件夹是只读的，或者文件被移走了）。";
        case SQLITE_FULL: return "磁盘已满。";
        case SQLITE_IOERR: return "读写磁盘时出错（也许磁盘已满，或者已经拔掉）。";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "学习记录文件已损坏。下次启动 Zorvel 时会把它改名留在原处，并开始新的学习记录。";
        case SQLITE_NOMEM: return "内存不足。";
        // The store checks what it is given; this is a fault of the program, not of the file.
        case SQLITE_CONSTRAINT: return "这组题的内容不对（有一题出现了两次，或者缺了内容）。";
        default: return std::string(sql.errstr(code)) + "。";
    }
}

std::string describeErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return "没有权限。";
        case EROFS: return "磁盘是只读的。";
        case ENOSPC: return "磁盘已满。";
        case ENOTDIR: return "路径中有一个同名的文件，而不是文件夹。";
        case EISDIR: return "那里是一个文件夹，而不是文件。";
        case ENOENT: return "没有这个文件或文件夹。";
        default: return std::string(std::strerror(error)) + "。";
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes every missing folder of `folder`, owner-only as the base-directory rules ask: the record
// says how a child is doing, which is nobody else's business on a shared computer.
bool makeFolders(const std::string& folder, std::string* why) {
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string part = folder.substr(0, end);
        if (part.empty()) continue;
        if (::mkdir(part.c_str(), 0700) == 0) {
            // The umask may have taken the owner's own rights.
            ::chmod(part.c_str(), 0700);
            continue;
        }
        const int error = errno;
        struct stat status {};
        if (error == EEXIST && ::stat(part.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        *why = "无法创建文件夹“" + part + "”：" + describeErrno(error == EEXIST ? ENOTDIR : error);
        return false;
    }
    return true;
}

// Creates the file owner-only before SQLite sees it (SQLite would take the umask's rights), and
// makes sure an existing one is a regular file this user may write.
bool prepareFile(const std::string& path, std::string* why) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) {
        *why = "无法创建文件“" + path + "”：" + describeErrno(errno);
        return false;
    }
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        *why = "文件“" + path + "”" +
               (error == EACCES || error == EPERM ? std::string("是只读的，没有写入权限。")
                                                  : "无法打开：" + describeErrno(error));
        return false;
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    if (!regular) *why = "“" + path + "”不是普通文件。";
    return regular;
}

// Renames without ever replacing a file that is there.
bool renameNew(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: look first.
    if (::access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// record.sqlite.damaged-YYYYMMDD-HHMMSS in local time, then -2, -3, ... when that name is taken.
// The journal beside a damaged file goes with it: left there, SQLite would play it back into the
// new record.
bool moveAside(const std::string& path, std::int64_t now, std::string* movedTo, std::string* why) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    ::localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = exists(name);
        for (const char* companion : kCompanions) taken = taken || exists(name + companion);
        if (taken) continue;
        if (!renameNew(path, name)) {
            if (errno == EEXIST) continue;
            *why = "文件已损坏，而且无法把它改名留在原处：" + describeErrno(errno);
            return false;
        }
        for (const char* companion : kCompanions) {
            if (!exists(path + companion)) continue;
            if (!renameNew(path + companion, name + companion)) {
                *why = "文件已损坏，而且无法把“" + fileNameOf(path + companion) +
                       "”改名留在原处：" + describeErrno(errno);
                return false;
            }
        }
        *movedTo = name;
        return true;
    }
    *why = "文件已损坏，而且已经有太多改了名的旧文件。";
    return false;
}

std::string newerMessage(const std::string& path, std::int64_t version) {
    return "文件“" + path + "”来自更新版本的 Zorvel（格式 " + std::to_string(version) +
           "），这个版本不能使用它，也没有改动它。请安装新版本的 Zorvel。";
}

// What the file's first bytes say, read before SQLite opens it: SQLite would play a journal
// beside the file back (or delete it) before finding that the file is no database, and the
// journal belongs to what is moved aside.
struct Header {
    bool database = true;      // empty, or starts as every SQLite 3 database does
    std::int64_t version = 0;  // PRAGMA user_version
};

Header readHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
    unsigned char bytes[64] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {};
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    if (got <= 0) return {};
    Header h;
    h.database = static_cast<std::size_t>(got) >= sizeof kMagic &&
                 std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
    if (h.database && got == sizeof bytes)
        h.version = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[60]) << 24 |
                                              static_cast<std::uint32_t>(bytes[61]) << 16 |
                                              static_cast<std::uint32_t>(bytes[62]) << 8 |
                                              static_cast<std::uint32_t>(bytes[63]));
    return h;
}

class Statement {
public:
    Statement(const SqliteLibrary& sql, sqlite3* db, const char* text) : sql_(sql), db_(db) {
        if (sql_.prepare_v2(db, text, -1, &handle_, nullptr) != SQLITE_OK)
            code_ = sql_.extended_errcode(db_);
    }
    ~Statement() { sql_.finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return code_ == SQLITE_OK; }
    // The first failure (its extended code), SQLITE_OK while there is none.
    int code() const { return code_; }

    // Texts are bound without a copy: they must live until the statement is stepped.
    Statement& bind(int index, std::string_view text) {
        keep(sql_.bind_text(handle_, index, text.data(), static_cast<int>(text.size()),
                            sqlite3_destructor_type{}));
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        keep(sql_.bind_int64(handle_, index, value));
        return *this;
    }
    // True for a row; false when done or failed (code() tells which).
    bool step() {
        if (!prepared()) return false;
        const int rc = sql_.step(handle_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) code_ = sql_.extended_errcode(db_);
        return false;
    }
    // Runs a statement that returns no rows.
    int run() {
        while (step()) {
        }
        return code();
    }
    void reset() {
        if (!prepared()) return;  // the failure stays in code()
        sql_.reset(handle_);
        sql_.clear_bindings(handle_);
    }
    std::int64_t integer(int column) { return sql_.column_int64(handle_, column); }
    std::string text(int column) {
        const unsigned char* t = sql_.column_text(handle_, column);
        if (t == nullptr) return {};
        return std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sql_.column_bytes(handle_, column)));
    }

private:
    void keep(int rc) {
        if (rc != SQLITE_OK && code_ == SQLITE_OK) code_ = rc;
    }
    const SqliteLibrary& sql_;
    sqlite3* db_;
    sqlite3_stmt* handle_ = nullptr;
    int code_ = SQLITE_OK;
};

}  // namespace

struct SqliteRecordStore::Connection {
    const SqliteLibrary& sql;
    sqlite3* db = nullptr;
    std::int64_t version = 0;  // of the tables, once attached
    ~Connection() { sql.close(db); }

    int exec(const char* text) { return sql.exec(db, text, nullptr, nullptr, nullptr); }
    // The extended code of the connection's last failure, for the codes `exec` gives.
    int lastCode() { return sql.extended_errcode(db); }

    // BEGIN IMMEDIATE takes the write lock first: two Zorvels never both read and then both try
    // to write, which SQLite could only settle by failing one at once instead of waiting.
    template <typename Body>
    int write(Body&& body) {
        if (exec("BEGIN IMMEDIATE") != SQLITE_OK) return lastCode();
        int rc = body();
        if (rc == SQLITE_OK && exec("COMMIT") != SQLITE_OK) rc = lastCode();
        if (rc != SQLITE_OK) exec("ROLLBACK");
        return rc;
    }
};

SqliteRecordStore::SqliteRecordStore(std::string path, const record::RecordClock& clock)
    : path_(std::move(path)), clock_(clock) {}

SqliteRecordStore::~SqliteRecordStore() = default;

StoreResult SqliteRecordStore::open() {
    std::lock_guard lock(mutex_);
    return openLocked();
}

bool SqliteRecordStore::isOpen() {
    std::lock_guard lock(mutex_);
    return connection_ != nullptr;
}

StoreResult SqliteRecordStore::ready() {
    if (connection_) return {};
    if (!tried_) return openLocked();
    return {false, failure_};
}

namespace {

enum class Attach { Open, Damaged, Failed };
enum class Access { Write, Read };

// Opens `path` as a record of ours: a new, empty file gets the tables; a file that is not a
// database, is damaged, or holds tables of something else is Damaged; one from a newer Zorvel,
// or one that can't be written, Failed, untouched. Read: SQLite opens the file read-only and
// nothing is written, not even the tables of an empty file or the guest.
Attach attach(const SqliteLibrary& sql, const std::string& path,
              std::unique_ptr<SqliteRecordStore::Connection>& out, std::string* why,
              Access access = Access::Write) {
    std::unique_ptr<SqliteRecordStore::Connection> c(new SqliteRecordStore::Connection{sql});
    const bool reading = access == Access::Read;
    int rc = sql.open_v2(path.c_str(), &c->db,
                         reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        *why = describe(sql, rc);
        return Attach::Failed;
    }
    sql.busy_timeout(c->db, kRecordBusyMilliseconds);
    auto failed = [&](int code) {
        // A read-only connection won't play back the journal of a write that was cut off; the
        // next Zorvel to open the record for writing does.
        *why = code == SQLITE_READONLY_ROLLBACK
                   ? "上次写入学习记录时被打断了，记录还没有复原。请先启动一次 Zorvel（它会复原"
                     "记录），再试一次。"
                   : describe(sql, code);
        const int primary = code & 0xFF;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Attach::Damaged
                                                                     : Attach::Failed;
    };
    if (!reading && sql.db_readonly(c->db, "main") == 1) {
        *why = "文件“" + path + "”是只读的，没有写入权限。";
        return Attach::Failed;
    }
    // Each change writes a journal beside the file first.
    const std::string folder = folderOf(path);
    if (!reading && ::access(folder.c_str(), W_OK | X_OK) != 0) {
        *why = "文件夹“" + folder + "”是只读的，没有写入权限。";
        return Attach::Failed;
    }
    // The header says whether it is a database and of which version; nothing is written yet.
    auto version = [&](std::int64_t* v, std::int64_t* tables) {
        Statement st(sql, c->db, "PRAGMA user_version");
        *v = st.step() ? st.integer(0) : 0;
        if (st.code() != SQLITE_OK) return st.code();
        Statement count(sql, c->db, "SELECT count(*) FROM sqlite_master");
        *tables = count.step() ? count.integer(0) : 0;
        return count.code();
    };
    std::int64_t v = 0, tables = 0;
    if ((rc = version(&v, &tables)) != SQLITE_OK) return failed(rc);
    if (v > kRecordSchemaVersion) {
        *why = newerMessage(path, v);
        return Attach::Failed;
    }
    if (v == 0 && reading) {
        // An empty file, whose tables were never made, holds no record yet; reading makes none.
        *why = "文件不是 Zorvel 的学习记录。";
        return Attach::Damaged;
    } else if (v == 0) {
        // Another Zorvel starting at the same moment may make the tables first: look again
        // under the write lock.
        rc = c->write([&] {
            int r = version(&v, &tables);
            if (r != SQLITE_OK || v != 0 || tables != 0) return r;
            for (const char* step : kNewTables)
                if (c->exec(step) != SQLITE_OK) return c->lastCode();
            return SQLITE_OK;
        });
        if (rc != SQLITE_OK) return failed(rc);
        if (v == 0 && tables != 0) {
            *why = "文件不是 Zorvel 的学习记录。";
            return Attach::Damaged;
        }
    } else if (v < 0) {
        *why = "文件不是 Zorvel 的学习记录。";
        return Attach::Damaged;
    } else {
        // Reads every page once; a file cut short or scribbled on shows here instead of losing
        // sets later.
        Statement check(sql, c->db, "PRAGMA quick_check");
        const bool ok = check.step() && check.text(0) == "ok";
        if (check.code() != SQLITE_OK) return failed(check.code());
        if (!ok) {
            *why = describe(sql, SQLITE_CORRUPT);
            return Attach::Damaged;
        }
        if (v == 1 && !reading) {
            // Another Zorvel may bring it up to date first: look again under the write lock.
            rc = c->write([&] {
                int r = version(&v, &tables);
                if (r != SQLITE_OK || v != 1) return r;
                for (const char* step : kUpFromVersion1)
                    if (c->exec(step) != SQLITE_OK) return c->lastCode();
                v = 2;
                return SQLITE_OK;
            });
            if (rc != SQLITE_OK) return failed(rc);
        }
    }
    c->version = v == 0 ? kRecordSchemaVersion : v;
    for (const char* probe : kSchemaProbe) {
        // A version-1 file read as it is has neither sprints' lengths nor a 错题本.
        if (c->version < 2 &&
            (std::strstr(probe, "mistakes") != nullptr || std::strstr(probe, "length") != nullptr))
            continue;
        Statement st(sql, c->db, probe);
        if (!st.prepared()) {
            *why = "文件不是 Zorvel 的学习记录。";
            return Attach::Damaged;
        }
    }
    if (reading) {
        out = std::move(c);
        return Attach::Open;
    }
    if (c->exec("PRAGMA foreign_keys = ON") != SQLITE_OK) return failed(c->lastCode());
    // Power cut or not, a set that was reported kept is in the file.
    if (c->exec("PRAGMA synchronous = FULL") != SQLITE_OK) return failed(c->lastCode());
    // A teacher's tool may have removed the guest; it is there on every start.
    Statement guest(sql, c->db, "INSERT OR IGNORE INTO children (name, created) VALUES (?1, 0)");
    guest.bind(1, record::kGuestName);
    if ((rc = guest.run()) != SQLITE_OK) return failed(rc);
    out = std::move(c);
    return Attach::Open;
}

}  // namespace

StoreResult SqliteRecordStore::openLocked() {
    if (connection_) return {};
    tried_ = true;
    failure_.clear();
    auto fail = [&](const std::string& why) {
        failure_ = std::string(kNotOpen) + why;
        return StoreResult{false, failure_};
    };
    if (path_.empty()) return fail("找不到用户的主文件夹。");
    std::string why;
    const SqliteLibrary* sql = SqliteLibrary::get(&why);
    if (sql == nullptr) return fail("无法加载 SQLite 库（" + why + "）。");
    if (!makeFolders(folderOf(path_), &why)) return fail(why);
    if (!prepareFile(path_, &why)) return fail(why);

    const Header header = readHeader(path_);
    if (header.version > kRecordSchemaVersion) return fail(newerMessage(path_, header.version));
    if (header.database) {
        const Attach attached = attach(*sql, path_, connection_, &why);
        if (attached == Attach::Failed) return fail(why);
        if (attached == Attach::Open) return {};
    }

    std::string movedTo;
    if (!moveAside(path_, clock_.now(), &movedTo, &why)) return fail(why);
    const std::string moved = "学习记录文件已损坏，已改名为“" + fileNameOf(movedTo) +
                              "”留在原来的文件夹里（" + folderOf(path_) + "）；";
    if (!prepareFile(path_, &why) || attach(*sql, path_, connection_, &why) != Attach::Open)
        return fail(moved + "新的学习记录无法开始：" + why);
    const std::string note = moved + "新的学习记录已经开始。";
    return {true, note};
}

StoreResult SqliteRecordStore::openForReading() {
    std::lock_guard lock(mutex_);
    if (connection_) return {};
    tried_ = true;
    failure_.clear();
    auto fail = [&](const std::string& why) {
        failure_ = std::string(kNotRead) + why;
        return StoreResult{false, failure_};
    };
    if (path_.empty()) return fail("找不到用户的主文件夹。");
    std::string why;
    const SqliteLibrary* sql = SqliteLibrary::get(&why);
    if (sql == nullptr) return fail("无法加载 SQLite 库（" + why + "）。");
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0)
        return fail("文件“" + path_ + "”无法打开：" + describeErrno(errno));
    if (!S_ISREG(status.st_mode)) return fail("“" + path_ + "”不是普通文件。");
    // As in openLocked: the header first, so that SQLite never sees a file that is not a
    // database. Here nothing is moved aside: a damaged file stays for the window to deal with.
    const Header header = readHeader(path_);
    if (header.version > kRecordSchemaVersion) return fail(newerMessage(path_, header.version));
    if (!header.database) return fail(describe(*sql, SQLITE_NOTADB));
    if (attach(*sql, path_, connection_, &why, Access::Read) != Attach::Open) return fail(why);
    return {};
}

std::vector<record::Child> SqliteRecordStore::children() {
    std::lock_guard lock(mutex_);
    if (!ready().ok) return {};
    Connection& c = *connection_;
    Statement st(c.sql, c.db, "SELECT id, name FROM children ORDER BY name <> ?1, name, id");
    st.bind(1, record::kGuestName);
    std::vector<record::Child> out;
    while (st.step()) out.push_back({st.integer(0), st.text(1)});
    return out;
}

std::optional<record::Child> SqliteRecordStore::addChild(const std::string& name,
                                                         StoreResult* result) {
    std::lock_guard lock(mutex_);
    auto answer = [&](StoreResult r) {
        if (result != nullptr) *result = std::move(r);
    };
    if (StoreResult r = ready(); !r.ok) {
        answer(r);
        return std::nullopt;
    }
    if (name.empty()) {
        answer({false, "名字不能是空的。"});
        return std::nullopt;
    }
    Connection& c = *connection_;
    Statement st(c.sql, c.db, "INSERT INTO children (name, created) VALUES (?1, ?2)");
    st.bind(1, name).bind(2, clock_.now());
    const int rc = st.run();
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
        answer({false, "已经有叫“" + name + "”的孩子了，请换一个名字。"});
        return std::nullopt;
    }
    if (rc != SQLITE_OK) {
        answer({false, "无法添加孩子：" + describe(c.sql, rc)});
        return std::nullopt;
    }
    answer({});
    return record::Child{c.sql.last_insert_rowid(c.db), name};
}

StoreResult SqliteRecordStore::renameChild(std::int64_t id, const std::string& name) {
    std::lock_guard lock(mutex_);
    if (StoreResult r = ready(); !r.ok) return r;
    if (name.empty()) return {false, "名字不能是空的。"};
    Connection& c = *connection_;
    // The guest keeps its name: it is how the guest is known.
    Statement st(c.sql, c.db, "UPDATE children SET name = ?1 WHERE id = ?2 AND name <> ?3");
    st.bind(1, name).bind(2, id).bind(3, record::kGuestName);
    const int rc = st.run();
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
        return {false, "已经有叫“" + name + "”的孩子了，请换一个名字。"};
    if (rc != SQLITE_OK) return {false, "无法改名：" + describe(c.sql, rc)};
    if (c.sql.changes(c.db) == 0) {
        Statement guest(c.sql, c.db, "SELECT 1 FROM children WHERE id = ?1 AND name = ?2");
        guest.bind(1, id).bind(2, record::kGuestName);
        if (guest.step()) return {false, "“" + std::string(record::kGuestName) + "”不能改名。"};
        return {false, "学习记录里没有这个孩子。"};
    }
    return {};
}

StoreResult SqliteRecordStore::removeChild(std::int64_t id) {
    std::lock_guard lock(mutex_);
    if (StoreResult r = ready(); !r.ok) return r;
    Connection& c = *connection_;
    // One statement: the child, its sets and their rows go together or not at all.
    Statement st(c.sql, c.db, "DELETE FROM children WHERE id = ?1 AND name <> ?2");
    st.bind(1, id).bind(2, record::kGuestName);
    const int rc = st.run();
    if (rc != SQLITE_OK) return {false, "无法删除：" + describe(c.sql, rc)};
    if (c.sql.changes(c.db) == 0) {
        Statement guest(c.sql, c.db, "SELECT 1 FROM children WHERE id = ?1 AND name = ?2");
        guest.bind(1, id).bind(2, record::kGuestName);
        if (guest.step()) return {false, "“" + std::string(record::kGuestName) + "”不能删除。"};
        return {false, "学习记录里没有这个孩子。"};
    }
    return {};
}

StoreResult SqliteRecordStore::keepSet(const record::KeptSet& set, std::int64_t* id) {
    return keepSetWithMistakes(set, {}, id);
}

StoreResult SqliteRecordStore::keepSetWithMistakes(const record::KeptSet& set,
                                                   const std::vector<record::Mistake>& mistakes,
                                                   std::int64_t* id) {
    std::lock_guard lock(mutex_);
    if (StoreResult r = ready(); !r.ok) return r;
    if (set.drawId.empty()) return {false, std::string(kNotKept) + "这组题没有编号。"};
    Connection& c = *connection_;
    const std::string mode = modeWord(set.mode);
    const auto rightCount = static_cast<std::int64_t>(
        std::count_if(set.rows.begin(), set.rows.end(), [](const auto& r) { return r.right; }));
    std::int64_t kept = 0;
    const int rc = c.write([&] {
        // Marking the same draw again replaces its set; the rows go with it.
        Statement old(c.sql, c.db, "DELETE FROM sets WHERE child_id = ?1 AND draw_id = ?2");
        old.bind(1, set.childId).bind(2, set.drawId);
        if (int r = old.run(); r != SQLITE_OK) return r;
        Statement add(c.sql, c.db,
                      "INSERT INTO sets (child_id, draw_id, marked_at, mode, tab, tab_caption, "
                      "family, topic, seconds, right_count, length) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        add.bind(1, set.childId)
            .bind(2, set.drawId)
            .bind(3, set.markedAt)
            .bind(4, mode)
            .bind(5, std::int64_t{set.tab})
            .bind(6, set.tabCaption)
            .bind(7, set.family)
            .bind(8, set.topic)
            .bind(9, std::int64_t{set.seconds})
            .bind(10, rightCount)
            .bind(11, set.length);
        if (int r = add.run(); r != SQLITE_OK) return r;
        kept = c.sql.last_insert_rowid(c.db);
        Statement row(c.sql, c.db,
                      "INSERT INTO rows (set_id, number, question, answer, key, right) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (const record::KeptRow& r : set.rows) {
            row.reset();
            row.bind(1, kept)
                .bind(2, std::int64_t{r.number})
                .bind(3, r.question)
                .bind(4, r.answer)
                .bind(5, r.key)
                .bind(6, std::int64_t{r.right ? 1 : 0});
            if (int code = row.run(); code != SQLITE_OK) return code;
        }
        // The 错题本 changes with the set or not at all. An entry is found by its question, so
        // that another Zorvel's entry for the same question is updated, not doubled. (The
        // SQLite under SQLCipher 3 has no upsert: update, and add when nothing was there.)
        Statement update(c.sql, c.db,
                         "UPDATE mistakes SET answer = ?5, key = ?6, misses = ?7, "
                         "last_missed_at = ?8, right_days = ?9, last_right_at = ?10, "
                         "last_draw_id = ?11, mastered_at = ?12 "
                         "WHERE child_id = ?1 AND tab = ?2 AND topic = ?3 AND question = ?4");
        Statement addEntry(
            c.sql, c.db,
            "INSERT INTO mistakes (child_id, tab, topic, question, answer, key, misses, "
            "last_missed_at, right_days, last_right_at, last_draw_id, mastered_at, "
            "tab_caption, family, page, caption, exercise, first_missed_at) VALUES "
            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
            "?17, ?18)");
        auto bindCommon = [&](Statement& st, const record::Mistake& m) -> Statement& {
            return st.bind(1, set.childId)
                .bind(2, std::int64_t{m.tab})
                .bind(3, m.topic)
                .bind(4, m.question)
                .bind(5, m.answer)
                .bind(6, m.key)
                .bind(7, std::int64_t{m.misses})
                .bind(8, m.lastMissedAt)
                .bind(9, std::int64_t{m.rightDays})
                .bind(10, m.lastRightAt)
                .bind(11, m.lastDrawId)
                .bind(12, m.masteredAt);
        };
        for (const record::Mistake& m : mistakes) {
            update.reset();
            if (int code = bindCommon(update, m).run(); code != SQLITE_OK) return code;
            if (c.sql.changes(c.db) > 0) continue;
            addEntry.reset();
            bindCommon(addEntry, m)
                .bind(13, m.tabCaption)
                .bind(14, m.family)
                .bind(15, std::int64_t{m.page})
                .bind(16, m.caption)
                .bind(17, m.exercise)
                .bind(18, m.firstMissedAt);
            if (int code = addEntry.run(); code != SQLITE_OK) return code;
        }
        return SQLITE_OK;
    });
    if (rc == SQLITE_CONSTRAINT_FOREIGNKEY)
        return {false, std::string(kNotKept) + "这个孩子已经不在学习记录里了。"};
    if (rc != SQLITE_OK) return {false, std::string(kNotKept) + describe(c.sql, rc)};
    if (id != nullptr) *id = kept;
    return {};
}

std::vector<record::KeptSet> SqliteRecordStore::sets(std::int64_t childId, std::int64_t since) {
    std::lock_guard lock(mutex_);
    if (!ready().ok) return {};
    Connection& c = *connection_;
    std::vector<record::KeptSet> out;
    // One read transaction: another Zorvel's set can't land between the sets and their rows.
    if (c.exec("BEGIN") != SQLITE_OK) return {};
    {
        Statement st(c.sql, c.db,
                     c.version < 2
                         ? "SELECT id, child_id, draw_id, marked_at, mode, tab, tab_caption, "
                           "family, topic, seconds, '' FROM sets WHERE child_id = ?1 AND "
                           "marked_at >= ?2 ORDER BY marked_at, id"
                         : "SELECT id, child_id, draw_id, marked_at, mode, tab, tab_caption, "
                           "family, topic, seconds, length FROM sets WHERE child_id = ?1 AND "
                           "marked_at >= ?2 ORDER BY marked_at, id");
        st.bind(1, childId).bind(2, since);
        std::unordered_map<std::int64_t, std::size_t> index;
        while (st.step()) {
            record::KeptSet s;
            s.id = st.integer(0);
            s.childId = st.integer(1);
            s.drawId = st.text(2);
            s.markedAt = st.integer(3);
            s.mode = modeOfWord(st.text(4));
            s.tab = static_cast<int>(st.integer(5));
            s.tabCaption = st.text(6);
            s.family = st.text(7);
            s.topic = st.text(8);
            s.seconds = static_cast<int>(st.integer(9));
            s.length = st.text(10);
            index.emplace(s.id, out.size());
            out.push_back(std::move(s));
        }
        Statement rows(c.sql, c.db,
                       "SELECT r.set_id, r.number, r.question, r.answer, r.key, r.right "
                       "FROM sets s JOIN rows r ON r.set_id = s.id "
                       "WHERE s.child_id = ?1 AND s.marked_at >= ?2 "
                       // The sets' order, which their index gives: nothing to sort.
                       "ORDER BY s.marked_at, s.id, r.number");
        rows.bind(1, childId).bind(2, since);
        while (rows.step()) {
            const auto at = index.find(rows.integer(0));
            if (at == index.end()) continue;
            out[at->second].rows.push_back({static_cast<int>(rows.integer(1)), rows.text(2),
                                            rows.text(3), rows.text(4), rows.integer(5) != 0});
        }
        if (st.code() != SQLITE_OK || rows.code() != SQLITE_OK) out.clear();
    }
    c.exec("COMMIT");
    return out;
}

std::vector<record::Mistake> SqliteRecordStore::mistakes(std::int64_t childId, int tab,
                                                         const std::string& topic) {
    std::lock_guard lock(mutex_);
    if (!ready().ok || connection_->version < 2) return {};
    Connection& c = *connection_;
    Statement st(c.sql, c.db,
                 "SELECT id, child_id, tab, tab_caption, family, topic, question, page, caption, "
                 "exercise, answer, key, misses, first_missed_at, last_missed_at, right_days, "
                 "last_right_at, last_draw_id, mastered_at FROM mistakes WHERE child_id = ?1 "
                 "AND (?2 = 0 OR (tab = ?2 AND topic = ?3)) ORDER BY first_missed_at, id");
    st.bind(1, childId).bind(2, std::int64_t{tab}).bind(3, topic);
    std::vector<record::Mistake> out;
    while (st.step()) {
        record::Mistake m;
        m.id = st.integer(0);
        m.childId = st.integer(1);
        m.tab = static_cast<int>(st.integer(2));
        m.tabCaption = st.text(3);
        m.family = st.text(4);
        m.topic = st.text(5);
        m.question = st.text(6);
        m.page = static_cast<int>(st.integer(7));
        m.caption = st.text(8);
        m.exercise = st.text(9);
        m.answer = st.text(10);
        m.key = st.text(11);
        m.misses = static_cast<int>(st.integer(12));
        m.firstMissedAt = st.integer(13);
        m.lastMissedAt = st.integer(14);
        m.rightDays = static_cast<int>(st.integer(15));
        m.lastRightAt = st.integer(16);
        m.lastDrawId = st.text(17);
        m.masteredAt = st.integer(18);
        out.push_back(std::move(m));
    }
    if (st.code() != SQLITE_OK) out.clear();
    return out;
}

std::optional<std::string> SqliteRecordStore::setting(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!ready().ok) return std::nullopt;
    Connection& c = *connection_;
    Statement st(c.sql, c.db, "SELECT value FROM settings WHERE name = ?1");
    st.bind(1, name);
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

StoreResult SqliteRecordStore::setSetting(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (StoreResult r = ready(); !r.ok) return r;
    Connection& c = *connection_;
    Statement st(c.sql, c.db, "INSERT OR REPLACE INTO settings (name, value) VALUES (?1, ?2)");
    st.bind(1, name).bind(2, value);
    if (const int rc = st.run(); rc != SQLITE_OK)
        return {false, std::string(kNotKept) + describe(c.sql, rc)};
    return {};
}

}  // namespace zorvel
