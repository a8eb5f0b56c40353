#include "store/sqlcipher_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "store/sqlite_library.h"

namespace zorvel {

std::optional<std::string> TableStore::cell(std::string_view column, int row) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || row < 1 || row > static_cast<int>(it->second.size()))
        return std::nullopt;
    return it->second[static_cast<std::size_t>(row - 1)];
}

namespace {

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

struct Db {
    const SqliteLibrary& sql;
    sqlite3* handle = nullptr;
    ~Db() { sql.close(handle); }
};

struct Statement {
    const SqliteLibrary& sql;
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sql.finalize(handle); }
};

// A content database is a few kilobytes: a query that runs this many virtual-machine steps is
// reading something that is not ours (a huge table, a view that never ends).
constexpr int kProgressEvery = 1000;
constexpr int kProgressLimit = 2000;  // times kProgressEvery steps

int stopRunaway(void* counter) {
    return ++*static_cast<int*>(counter) > kProgressLimit ? 1 : 0;
}

}  // namespace

std::string describeFileProblem(const std::error_code& ec) {
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return "不存在。请重新安装 Zorvel。";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "无法读取：没有访问权限。";
    return "无法读取：" + ec.message() + "。";
}

std::string describeSqliteFailure(int code) {
    // Only a library that was loaded gives result codes.
    const SqliteLibrary* sql = SqliteLibrary::get(nullptr);
    switch (code & 0xFF) {
        case SQLITE_NOTADB: return "无法打开：它不是 Zorvel 的内容数据库，或者数据库密码不对。";
        case SQLITE_CORRUPT: return "已损坏。请重新安装 Zorvel。";
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN: return "无法读取：没有访问权限，或者文件无法打开。";
        case SQLITE_IOERR: return "无法读取：读文件时出错。";
        case SQLITE_INTERRUPT: return "太大或者结构不对，不是 Zorvel 的内容数据库。";
        case SQLITE_NOMEM: return "无法读取：内存不足。";
        default: {
            const std::string detail =
                sql != nullptr ? std::string(sql->errstr(code)) : "错误 " + std::to_string(code);
            return "无法打开：" + detail + "。";
        }
    }
}

ContentOpener::Result SqlCipherOpener::open(const std::string& programFolder,
                                            const std::string& table) {
    return openFile(programFolder + "/data.dll", table);
}

ContentOpener::Result SqlCipherOpener::openFile(const std::string& path, const std::string& table) {
    const std::string where = "内容数据库“" + path + "”";
    auto fail = [&](const std::string& what) { return Result{nullptr, where + what}; };

    // Only a regular file will do: a pipe or a device would hang or read as something else.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec) return fail(describeFileProblem(ec));
    if (std::filesystem::is_directory(status)) return fail("不是文件，而是一个文件夹。");
    if (!std::filesystem::is_regular_file(status))
        return fail("不是普通文件（也许是管道或设备）。请重新安装 Zorvel。");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail(describeFileProblem(ec));
    // SQLite would take an empty file for an empty database and report a missing table.
    if (size == 0) return fail("是空文件。请重新安装 Zorvel。");
    {
        // A plain open: a C++ stream would set up the locale machinery for one check.
        const int probe = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (probe < 0)
            return fail(describeFileProblem(std::error_code(errno, std::generic_category())));
        ::close(probe);
    }

    std::string why;
    const SqliteLibrary* library = SqliteLibrary::get(&why);
    if (library == nullptr)
        return Result{nullptr, "无法加载 SQLCipher 库（" + why + "），打不开" + where + "。"};
    const SqliteLibrary& sql = *library;
    Db db{sql};
    int steps = 0;
    // Opens the file afresh with `key`; reading the schema is the first step that needs the
    // right one.
    auto openWith = [&](const std::string& key, std::string* why) {
        sql.close(db.handle);
        db.handle = nullptr;
        steps = 0;
        int rc = sql.open_v2(path.c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            *why = describeSqliteFailure(rc);
            return false;
        }
        sql.progress_handler(db.handle, kProgressEvery, stopRunaway, &steps);
        if (sql.key(db.handle, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
            *why = "无法解密。";
            return false;
        }
        rc = sql.exec(db.handle, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            *why = describeSqliteFailure(sql.extended_errcode(db.handle));
            return false;
        }
        return true;
    };
    // The raw key skips the slow derivation; whatever it fails on, the password decides.
    if ((rawKey_.empty() || !openWith(rawKey_, &why)) && !openWith(password_, &why))
        return fail(why);

    const std::string quoted = quoteIdentifier(table);
    {
        Statement probe{sql};
        const std::string query = "SELECT * FROM " + quoted + " LIMIT 0";
        if (sql.prepare_v2(db.handle, query.c_str(), -1, &probe.handle, nullptr) != SQLITE_OK)
            return fail("中没有表“" + table + "”。");
        // Checked by name: SQLite would read a quoted name that is no column as a text.
        bool numbered = false;
        for (int c = 0; c < sql.column_count(probe.handle); ++c)
            if (kRowColumn == sql.column_name(probe.handle, c)) numbered = true;
        if (!numbered) return fail("的表“" + table + "”没有列“" + std::string(kRowColumn) + "”。");
    }
    // Rows 1 to kCatalogueRows by their row number, in order, and nothing beyond them.
    Statement st{sql};
    const std::string query = "SELECT * FROM " + quoted + " WHERE " + quoteIdentifier(kRowColumn) +
                              " BETWEEN 1 AND " + std::to_string(kCatalogueRows) + " ORDER BY " +
                              quoteIdentifier(kRowColumn) + " LIMIT " +
                              std::to_string(kCatalogueRows);
    if (sql.prepare_v2(db.handle, query.c_str(), -1, &st.handle, nullptr) != SQLITE_OK)
        return fail("的表“" + table + "”没有列“" + std::string(kRowColumn) + "”。");

    std::map<std::string, TableStore::Column, std::less<>> columns;
    const int n = sql.column_count(st.handle);
    std::vector<std::string> names;
    int rowColumn = -1;
    for (int c = 0; c < n; ++c) {
        names.emplace_back(sql.column_name(st.handle, c));
        if (names.back() == kRowColumn) rowColumn = c;
        columns[names.back()].resize(kCatalogueRows);
    }
    std::vector<bool> seen(kCatalogueRows, false);
    int rc = SQLITE_OK;
    while ((rc = sql.step(st.handle)) == SQLITE_ROW) {
        if (rowColumn < 0 || sql.column_type(st.handle, rowColumn) != SQLITE_INTEGER) continue;
        const sqlite3_int64 r = sql.column_int64(st.handle, rowColumn);
        if (r < 1 || r > kCatalogueRows) continue;
        const auto slot = static_cast<std::size_t>(r - 1);
        if (seen[slot]) continue;  // the first of two rows with one number counts
        seen[slot] = true;
        for (int c = 0; c < n; ++c) {
            const unsigned char* text = sql.column_text(st.handle, c);
            if (text == nullptr) continue;
            columns[names[static_cast<std::size_t>(c)]][slot] =
                std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sql.column_bytes(st.handle, c)));
        }
    }
    if (rc != SQLITE_DONE) return fail("的表“" + table + "”无法读取：" + describeSqliteFailure(rc));
    return Result{std::make_unique<TableStore>(std::move(columns)), {}};
}

}  // namespace zorvel
