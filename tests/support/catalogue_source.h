#pragma once
// The real catalogue, read from its source content/catalogue.sql as the build fills the table:
// one reader for every test that holds something against the catalogue itself rather than a
// fixture of its own. Needs ZORVEL_SOURCE_DIR and the zorvel_topic_sheet library.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "topic_sheet/topic_sheet.h"

#ifndef ZORVEL_SOURCE_DIR
#error "the catalogue source is found through ZORVEL_SOURCE_DIR"
#endif

namespace zorvel::test {

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Column name -> cells of rows 1, 2, ...; read once.
inline const sheet::Columns& catalogueSource() {
    static const sheet::Columns columns = sheet::readCatalogueSql(
        readWholeFile(std::string(ZORVEL_SOURCE_DIR) + "/content/catalogue.sql"));
    return columns;
}

// The filled cells of a column in row order; empty when there is no such column.
inline std::vector<std::string> filledCells(const sheet::Columns& columns,
                                            std::string_view column) {
    std::vector<std::string> out;
    const auto it = columns.find(column);
    if (it == columns.end()) return out;
    for (const std::optional<std::string>& cell : it->second)
        if (cell) out.push_back(*cell);
    return out;
}

}  // namespace zorvel::test
