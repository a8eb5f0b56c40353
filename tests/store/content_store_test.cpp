// The content store over real SQLCipher files: the database built from content/, and broken ones.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "store/content_key.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"

using namespace zorvel;
namespace fs = std::filesystem;

namespace {

// The table-driven test below also uses this path as a switch: a case whose file equals it is read
// with the content table and column, another file with its own.
const std::string kBuilt = std::string(ZORVEL_TEST_DATA_DIR) + "/data.dll";

// Gives a test a folder of its own. The process id keeps test programs running side by side apart,
// and the counter keeps objects within one process apart. The destructor deletes the folder and
// what is in it, so a path from file() must not outlive the object.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("zorvel-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// Writes an SQLCipher file with the given key ("" for a plain SQLite file).
void makeDb(const std::string& path, const std::string& key, const std::string& sql) {
    sqlite3* db = nullptr;
    // An ASSERT needs a function that returns void, and it leaves just that function: after a
    // failure here the calling test goes on with whatever file exists by then.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The key has to be set before the first statement touches the file. With an empty key the
    // call is skipped and SQLCipher writes an ordinary SQLite file.
    if (!key.empty()) {
        ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST(ContentStore, BuiltDatabaseOpensWithTheConfiguredPassword) {
    SqlCipherOpener opener(databasePassword());
    auto r = opener.openFile(kBuilt, "加减乘除");
    ASSERT_NE(r.store, nullptr) << r.error;
    // Rows count from 1 and columns go by title. A NULL cell, a row out of range and an unknown
    // column all give nullopt, so a caller can't tell them apart by the value.
    EXPECT_EQ(r.store->cell("加法", 1), "10以内加法");
    EXPECT_EQ(r.store->cell("加法", 2), "20以内加法");
    EXPECT_EQ(r.store->cell("除法", 12), "六位数除三位数");
    EXPECT_EQ(r.store->cell("加法", 15), std::nullopt);  // a NULL cell
    EXPECT_EQ(r.store->cell("加法", 52), std::nullopt);  // past the last row
    EXPECT_EQ(r.store->cell("没有这一列", 1), std::nullopt);
    EXPECT_EQ(r.store->cell("加法", 0), std::nullopt);
}

TEST(ContentStore, PasswordComesFromTheEnvironmentWhenSet) {
    // Read before the test touches the variable, to have the fallback at hand: setting the
    // variable to an empty string must give this same password again, as if it were not set.
    const std::string builtIn = databasePassword();
    ::setenv("ZORVEL_DB_PASSWORD", "12345678901", 1);
    EXPECT_EQ(databasePassword(), "12345678901");
    ::setenv("ZORVEL_DB_PASSWORD", "", 1);
    EXPECT_EQ(databasePassword(), builtIn);
    ::unsetenv("ZORVEL_DB_PASSWORD");
    EXPECT_EQ(builtIn.size(), 11u);
}

// The key derived when data.dll was built opens it without the password; any key that does not
// open a file leaves the password to decide, and a wrong password still fails as before.
TEST(ContentStore, TheBuiltInKeyOpensTheBuiltDatabaseAndThePasswordDecidesOtherFiles) {
    const std::string key = builtInContentKey();
    ASSERT_EQ(key.size(), 67u);  // x'…' around 64 hex digits: SQLCipher's raw form
    EXPECT_EQ(key.substr(0, 2), "x'");
    const std::string zeros = "x'" + std::string(64, '0') + "'";

    TempDir dir;
    const std::string other = dir.file("other.dll");
    makeDb(other, "12345678901",
           "CREATE TABLE t(\"行\" INTEGER, a TEXT); INSERT INTO t VALUES (1, '一');");

    struct Case {
        const char* what;
        std::string file, password, rawKey;
        bool opens;
    };
    // In the first case the password does not fit the file, so success shows that the raw key was
    // used. In the third the key belongs to another file, so the password has to be tried after
    // it. The fourth has neither that fits and must fail.
    const Case cases[] = {
        {"the key alone", kBuilt, "00000000000", key, true},
        {"a wrong key, the password", kBuilt, databasePassword(), zeros, true},
        {"another file: its password", other, "12345678901", key, true},
        {"another file, a wrong password", other, "00000000000", key, false},
        {"the password alone", kBuilt, databasePassword(), "", true},
    };
    for (const Case& c : cases) {
        // The same checks run for all five cases; the trace adds the case's label to a failure.
        SCOPED_TRACE(c.what);
        SqlCipherOpener opener(c.password, c.rawKey);
        // The two files hold different tables, so the table, and below it the column and the
        // expected cell, depend on which file the case opens.
        const auto r = opener.openFile(c.file, c.file == kBuilt ? "加减乘除" : "t");
        if (c.opens) {
            ASSERT_NE(r.store, nullptr) << r.error;
            EXPECT_EQ(r.store->cell(c.file == kBuilt ? "加法" : "a", 1),
                      c.file == kBuilt ? "10以内加法" : "一");
        } else {
            EXPECT_EQ(r.store, nullptr);
            EXPECT_NE(r.error.find("数据库密码不对"), std::string::npos) << r.error;
            // substr(2, 16) skips the leading x' and takes the first 16 hex digits: the message
            // must not contain even that much of the key.
            EXPECT_EQ(r.error.find(key.substr(2, 16)), std::string::npos);
        }
    }
}

TEST(ContentStore, TheBuiltInKeyIsLeftAsideWhenThePasswordIsOverridden) {
    const std::string key = builtInContentKey();
    ::setenv("ZORVEL_DB_PASSWORD", "12345678901", 1);
    // This password differs from the default, so the built-in key no longer applies. Setting the
    // variable to the default itself, as the next step does, keeps the key: the password's value
    // decides, not whether the variable is set.
    EXPECT_EQ(builtInContentKey(), "");
    ::setenv("ZORVEL_DB_PASSWORD", defaultDatabasePassword().c_str(), 1);
    EXPECT_EQ(builtInContentKey(), key);
    ::unsetenv("ZORVEL_DB_PASSWORD");
    // Without this check, a function that returned an empty string each time would pass the two
    // comparisons above.
    EXPECT_FALSE(key.empty());
}

struct FailureCase {
    // GoogleTest accepts only letters, digits and underscores here, and the names must differ from
    // one another within the suite.
    const char* what;                          // also the test's name
    std::function<void(const TempDir&)> make;  // creates <dir>/data.dll
    const char* expected;                      // part of the message
};

// GoogleTest finds this function through the argument's type when it prints a parameter. Without
// it, a failure would show the struct as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ContentStoreFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ContentStoreFailure, SaysWhatIsWrongAndNamesTheFileButNotThePassword) {
    const FailureCase& c = GetParam();
    TempDir dir;
    c.make(dir);
    // NoRowNumbers, EndlessView and NoCatalogueTable build their files with this same password, so
    // that they decrypt and fail at a later step. Changed here alone, it would turn all three into
    // wrong-password failures.
    const std::string password = "98765432109";
    SqlCipherOpener opener(password);
    auto r = opener.open(dir.str(), "加减乘除");
    EXPECT_EQ(r.store, nullptr) << c.what;
    EXPECT_NE(r.error.find(dir.file("data.dll")), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(r.error.find(password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentStoreFailure,
    ::testing::Values(
        FailureCase{"Missing", [](const TempDir&) {}, "不存在"},
        FailureCase{"Folder", [](const TempDir& d) { fs::create_directory(d.file("data.dll")); },
                    "不是文件"},
        FailureCase{"NotADatabase",
                    [](const TempDir& d) {
                        std::ofstream(d.file("data.dll")) << "这不是数据库，只是一段文字。\n";
                    },
                    "密码不对"},
        FailureCase{"WrongPassword",
                    [](const TempDir& d) {
                        makeDb(d.file("data.dll"), "11111111111",
                               "CREATE TABLE \"加减乘除\" (\"加法\" TEXT);");
                    },
                    "密码不对"},
        FailureCase{"PlainSqlite",
                    [](const TempDir& d) {
                        // An unencrypted file read with a key does not decode to a database, which
                        // looks the same as a wrong password; hence the same words are expected.
                        makeDb(d.file("data.dll"), "",
                               "CREATE TABLE \"加减乘除\" (\"加法\" TEXT);");
                    },
                    "密码不对"},
        FailureCase{
            "Fifo",
            [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file("data.dll").c_str(), 0600), 0); },
            "不是普通文件"},
        FailureCase{"Device",
                    [](const TempDir& d) { fs::create_symlink("/dev/null", d.file("data.dll")); },
                    "不是普通文件"},
        FailureCase{"EmptyFile", [](const TempDir& d) { std::ofstream(d.file("data.dll")); },
                    "是空文件"},
        FailureCase{"NoRowNumbers",
                    [](const TempDir& d) {
                        makeDb(d.file("data.dll"), "98765432109",
                               "CREATE TABLE \"加减乘除\" (\"加法\" TEXT);");
                    },
                    "没有列“行”"},
        // A view that never ends must not hang the start.
        FailureCase{"EndlessView",
                    [](const TempDir& d) {
                        // The recursion has no end condition, and x % 7 just repeats 0 to 6, so
                        // reading it to the end is impossible. The expected words are those
                        // describeSqliteFailure gives for SQLITE_INTERRUPT.
                        makeDb(d.file("data.dll"), "98765432109",
                               "CREATE VIEW \"加减乘除\" AS WITH RECURSIVE n(x) AS "
                               "(SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                               "SELECT x % 7 AS \"行\", 'a' AS \"加法\" FROM n;");
                    },
                    "不是 Zorvel 的内容数据库"},
        FailureCase{"NoCatalogueTable",
                    [](const TempDir& d) {
                        makeDb(d.file("data.dll"), "98765432109", "CREATE TABLE other (x TEXT);");
                    },
                    "没有表“加减乘除”"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

TEST(ContentStore, UnreadableFileIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    makeDb(dir.file("data.dll"), "98765432109", "CREATE TABLE \"加减乘除\" (\"加法\" TEXT);");
    // Just the file loses its rights. Deleting it needs write access to the folder, which is
    // unchanged, so TempDir can still clean up.
    fs::permissions(dir.file("data.dll"), fs::perms::none);
    auto r = SqlCipherOpener("98765432109").open(dir.str(), "加减乘除");
    EXPECT_EQ(r.store, nullptr);
    EXPECT_NE(r.error.find("无法读取"), std::string::npos) << r.error;
}

TEST(ContentStore, ReadsRowsOneTo51ByTheirNumberAndNothingElse) {
    TempDir dir;
    // 100000 rows, stored out of order, with a duplicate number and numbers outside 1..51.
    makeDb(dir.file("data.dll"), "98765432109",
           "CREATE TABLE \"加减乘除\" (\"行\" INTEGER, \"加法\" TEXT);"
           "WITH RECURSIVE n(x) AS (SELECT 100000 UNION ALL SELECT x - 1 FROM n WHERE x > -5) "
           "INSERT INTO \"加减乘除\" SELECT x, 'topic ' || x FROM n;"
           "INSERT INTO \"加减乘除\" VALUES (3, 'second three');"
           "DELETE FROM \"加减乘除\" WHERE \"行\" = 7;");
    auto r = SqlCipherOpener("98765432109").open(dir.str(), "加减乘除");
    ASSERT_NE(r.store, nullptr) << r.error;
    EXPECT_EQ(r.store->cell("加法", 1), "topic 1");
    // The table holds two rows numbered 3. 'second three' was inserted later, and the earlier one
    // is the one read.
    EXPECT_EQ(r.store->cell("加法", 3), "topic 3");
    EXPECT_EQ(r.store->cell("加法", 7), std::nullopt);  // a missing row number is a missing row
    EXPECT_EQ(r.store->cell("加法", 51), "topic 51");
    // The recursion ran from 100000 down to -5, so rows 52 and 0 do exist in the table. They read
    // as missing because the store keeps to 1 through 51.
    EXPECT_EQ(r.store->cell("加法", 52), std::nullopt);
    EXPECT_EQ(r.store->cell("加法", 0), std::nullopt);
}

TEST(ContentStore, FileProblemsAndDatabaseErrorsHaveTheirOwnWords) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {describeFileProblem(std::make_error_code(std::errc::no_such_file_or_directory)), "不存在"},
        {describeFileProblem(std::make_error_code(std::errc::permission_denied)), "没有访问权限"},
        {describeFileProblem(std::make_error_code(std::errc::io_error)), "无法读取"},
        {describeSqliteFailure(SQLITE_NOTADB), "密码不对"},
        {describeSqliteFailure(SQLITE_PERM), "没有访问权限"},
        {describeSqliteFailure(SQLITE_CANTOPEN), "没有访问权限"},
        {describeSqliteFailure(SQLITE_IOERR_READ), "读文件时出错"},
        {describeSqliteFailure(SQLITE_CORRUPT), "已损坏"},
        {describeSqliteFailure(SQLITE_INTERRUPT), "不是 Zorvel 的内容数据库"},
    };
    for (const Case& c : cases) EXPECT_NE(c.text.find(c.expected), std::string::npos) << c.text;
    // A permission problem is never reported as a missing file or a wrong password.
    EXPECT_EQ(
        describeFileProblem(std::make_error_code(std::errc::permission_denied)).find("不存在"),
        std::string::npos);
    // Someone told that the password is wrong would look in the wrong place when the file's
    // permissions are the cause.
    EXPECT_EQ(describeSqliteFailure(SQLITE_PERM).find("密码"), std::string::npos);
}

TEST(ContentStore, RowsComeInTableOrderAndNullsStayEmpty) {
    TempDir dir;
    makeDb(dir.file("data.dll"), "98765432109",
           "CREATE TABLE \"加减乘除\" (\"行\" INTEGER PRIMARY KEY, \"加法\" TEXT, \"减法\" TEXT);"
           "INSERT INTO \"加减乘除\" VALUES (2, 'b', NULL);"
           "INSERT INTO \"加减乘除\" VALUES (1, 'a', '');");
    auto r = SqlCipherOpener("98765432109").open(dir.str(), "加减乘除");
    ASSERT_NE(r.store, nullptr) << r.error;
    EXPECT_EQ(r.store->cell("加法", 1), "a");
    EXPECT_EQ(r.store->cell("加法", 2), "b");
    // An empty text and a NULL stay distinct: row 1 gives an empty string, row 2 gives nullopt.
    EXPECT_EQ(r.store->cell("减法", 1), "");
    EXPECT_EQ(r.store->cell("减法", 2), std::nullopt);
}
