#pragma once
// SQLCipher, loaded the first time a database is opened instead of with the program. It and the
// crypto library it needs are the largest libraries the program uses; the content database is
// opened on a thread of its own while the window is built, and that thread now loads them too.

#include <sqlite3.h>

#include <optional>
#include <string>

namespace zorvel {

struct SqliteLibrary {
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_close) close;
    decltype(&::sqlite3_key) key;
    decltype(&::sqlite3_progress_handler) progress_handler;
    decltype(&::sqlite3_exec) exec;
    decltype(&::sqlite3_errstr) errstr;
    decltype(&::sqlite3_extended_errcode) extended_errcode;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_column_count) column_count;
    decltype(&::sqlite3_column_name) column_name;
    decltype(&::sqlite3_column_type) column_type;
    decltype(&::sqlite3_column_int64) column_int64;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_column_bytes) column_bytes;
    decltype(&::sqlite3_bind_text) bind_text;
    decltype(&::sqlite3_bind_int64) bind_int64;
    decltype(&::sqlite3_reset) reset;
    decltype(&::sqlite3_clear_bindings) clear_bindings;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
    decltype(&::sqlite3_changes) changes;
    decltype(&::sqlite3_busy_timeout) busy_timeout;
    decltype(&::sqlite3_errmsg) errmsg;
    decltype(&::sqlite3_db_readonly) db_readonly;

    // The library, loaded once for the whole program (any thread may ask first); nullptr when it
    // can't be loaded, with the reason in `why`.
    static const SqliteLibrary* get(std::string* why);
    // Loads the library of the shared-object name `soname`, every function found or none.
    static std::optional<SqliteLibrary> load(const char* soname, std::string* why);
};

}  // namespace zorvel
