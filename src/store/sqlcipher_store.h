#pragma once
// The content database: an SQLCipher file read once into memory.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/form1.h"

namespace zorvel {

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
    // password: the key of the database file.
    explicit SqlCipherOpener(std::string password) : password_(std::move(password)) {}
    // Opens <programFolder>/data.dll and reads every row of `table`.
    Result open(const std::string& programFolder, const std::string& table) override;
    // The same for a file anywhere (tools and tests).
    Result openFile(const std::string& path, const std::string& table);

private:
    std::string password_;
};

}  // namespace zorvel
