#pragma once
// The content database: an SQLCipher file read once into memory.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "form/ports.h"

namespace zorvel {

// The catalogue has rows 1 to 51, numbered by this column; nothing beyond them is read.
inline constexpr int kCatalogueRows = 51;
inline constexpr std::string_view kRowColumn = "行";

// What the user is told about a file that can't be read, and about a database that SQLite can't
// open (by its result code).
std::string describeFileProblem(const std::error_code& ec);
std::string describeSqliteFailure(int code);

class TableStore final : public ContentStore {
public:
    using Column = std::vector<std::optional<std::string>>;
    explicit TableStore(std::map<std::string, Column, std::less<>> columns)
        : columns_(std::move(columns)) {}
    std::optional<std::string> cell(std::string_view column, int row) const override;

private:
    std::map<std::string, Column, std::less<>> columns_;
};

class SqlCipherOpener final : public ContentOpener {
public:
    // password: the key of the database file. rawKey, when not empty: the key already derived
    // from it for this file, in SQLCipher's raw form ("x'…'" of 64 hex digits), tried first; a
    // file it does not open (another build's, with another salt) is opened with the password.
    explicit SqlCipherOpener(std::string password, std::string rawKey = {})
        : password_(std::move(password)), rawKey_(std::move(rawKey)) {}
    // Opens <programFolder>/data.dll and reads rows 1 to kCatalogueRows of `table`.
    Result open(const std::string& programFolder, const std::string& table) override;
    // The same for a file anywhere (tools and tests).
    Result openFile(const std::string& path, const std::string& table);

private:
    std::string password_;
    std::string rawKey_;
};

}  // namespace zorvel
