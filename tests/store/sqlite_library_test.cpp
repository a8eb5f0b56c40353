// SQLCipher is loaded when the first database is opened: a library that is missing, or that is
// not SQLCipher, is reported by name instead of crashing at the first call.

#include "store/sqlite_library.h"

#include <gtest/gtest.h>

#include <string>

using zorvel::SqliteLibrary;

TEST(SqliteLibrary, TheProgramsLibraryLoadsWithEveryFunction) {
    std::string why;
    const SqliteLibrary* library = SqliteLibrary::get(&why);
    ASSERT_NE(library, nullptr) << why;
    EXPECT_EQ(SqliteLibrary::get(nullptr), library);  // loaded once
    // The key function is SQLCipher's own: a plain SQLite library has none.
    EXPECT_NE(library->key, nullptr);
    EXPECT_NE(std::string(library->errstr(SQLITE_NOTADB)).find("not a database"),
              std::string::npos);
}

TEST(SqliteLibrary, AMissingOrForeignLibraryIsReportedByName) {
    const struct {
        const char* soname;
        const char* said;  // part of the reason
    } cases[] = {
        {"libzorvel-no-such-library.so.0", "libzorvel-no-such-library.so.0"},
        {"libm.so.6", "libm.so.6 has no sqlite3_open_v2"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(SqliteLibrary::load(c.soname, &why).has_value()) << c.soname;
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
}
