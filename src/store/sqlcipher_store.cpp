#include "store/sqlcipher_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zorvel {

std::optional<std::string> TableStore::cell(std::string_view column, int row) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || row < 1 || row > static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[static_cast<std::size_t>(row - 1)];
}

namespace {

std::string quoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

struct Db {
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close(handle); }
};

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

ContentOpener::Result SqlCipherOpener::open(const std::string& programFolder, const std::string& table) {
    return openFile(programFolder + "/data.dll", table);
}

ContentOpener::Result SqlCipherOpener::openFile(const std::string& path, const std::string& table) {
    const std::string where = "内容数据库“" + path + "”";
    auto fail = [&](const std::string& what) { return Result{nullptr, where + what}; };

    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return fail("不存在。请重新安装 Zorvel。");
    if (std::filesystem::is_directory(path, ec)) return fail("不是文件。");
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) return fail(std::string("无法读取：") + std::strerror(errno) + "。");
    }

    Db db;
    if (sqlite3_open_v2(path.c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail("无法打开。");
    if (sqlite3_key(db.handle, password_.data(), static_cast<int>(password_.size())) != SQLITE_OK)
        return fail("无法解密。");
    // Reading the schema is the first step that needs the right key.
    if (sqlite3_exec(db.handle, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return fail("无法打开：它不是 Zorvel 的内容数据库，或者数据库密码不对。");

    Statement st;
    const std::string sql = "SELECT * FROM " + quoteIdentifier(table);
    if (sqlite3_prepare_v2(db.handle, sql.c_str(), -1, &st.handle, nullptr) != SQLITE_OK)
        return fail("中没有表“" + table + "”。");

    std::map<std::string, TableStore::Column, std::less<>> columns;
    const int n = sqlite3_column_count(st.handle);
    std::vector<std::string> names;
    for (int c = 0; c < n; ++c) {
        names.emplace_back(sqlite3_column_name(st.handle, c));
        columns[names.back()];
    }
    int rc;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            auto& column = columns[names[static_cast<std::size_t>(c)]];
            const unsigned char* text = sqlite3_column_text(st.handle, c);
            if (text == nullptr)
                column.emplace_back(std::nullopt);
            else
                column.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                static_cast<std::size_t>(sqlite3_column_bytes(st.handle, c))));
        }
    }
    if (rc != SQLITE_DONE) return fail("已损坏，无法读取表“" + table + "”。");
    return Result{std::make_unique<TableStore>(std::move(columns)), {}};
}

}  // namespace zorvel
