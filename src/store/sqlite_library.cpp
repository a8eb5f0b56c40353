/*
 * Binds the SQLCipher functions at run time through dlopen and dlsym, so that callers reach them
 * by a table of pointers instead of linked symbols. get runs load once, on first use, and keeps
 * either the filled table or the reason for the failure; load hands out a table only when every
 * name was found.
 */
#include "store/sqlite_library.h"

#include <dlfcn.h>

#include <type_traits>
#include <utility>

#include "store_config.h"

namespace zorvel {

// By its shared-object name, from the system's library folders, as the program's own libraries
// are found; kept for the rest of the program's life.
std::optional<SqliteLibrary> SqliteLibrary::load(const char* soname, std::string* why) {
    auto failed = [&](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    // RTLD_NOW resolves what the library itself needs here, so a lack is reported now and not in
    // the middle of a later call.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        return failed(error != nullptr ? error : soname);
    }
    const char* missing = nullptr;
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        // Only the first lacking name is kept: an SQLite built without encryption gets past
        // open_v2 and close, and the reason ends in "has no sqlite3_key".
        if (function == nullptr && missing == nullptr) missing = name;
    };
    SqliteLibrary f{};
    find(f.open_v2, "sqlite3_open_v2");
    find(f.close, "sqlite3_close");
    find(f.key, "sqlite3_key");
    find(f.progress_handler, "sqlite3_progress_handler");
    find(f.exec, "sqlite3_exec");
    find(f.errstr, "sqlite3_errstr");
    find(f.extended_errcode, "sqlite3_extended_errcode");
    find(f.prepare_v2, "sqlite3_prepare_v2");
    find(f.finalize, "sqlite3_finalize");
    find(f.step, "sqlite3_step");
    find(f.column_count, "sqlite3_column_count");
    find(f.column_name, "sqlite3_column_name");
    find(f.column_type, "sqlite3_column_type");
    find(f.column_int64, "sqlite3_column_int64");
    find(f.column_text, "sqlite3_column_text");
    find(f.column_bytes, "sqlite3_column_bytes");
    find(f.bind_text, "sqlite3_bind_text");
    find(f.bind_int64, "sqlite3_bind_int64");
    find(f.reset, "sqlite3_reset");
    find(f.clear_bindings, "sqlite3_clear_bindings");
    find(f.last_insert_rowid, "sqlite3_last_insert_rowid");
    find(f.changes, "sqlite3_changes");
    find(f.busy_timeout, "sqlite3_busy_timeout");
    find(f.errmsg, "sqlite3_errmsg");
    find(f.db_readonly, "sqlite3_db_readonly");
    if (missing != nullptr) {
        ::dlclose(library);
        return failed(std::string(soname) + " has no " + missing);
    }
    // The handle is let go without dlclose, since the pointers in f are valid only while the
    // library stays loaded.
    return f;
}

const SqliteLibrary* SqliteLibrary::get(std::string* why) {
    struct Loaded {
        std::string why;
        std::optional<SqliteLibrary> library;
    };
    // Threads that arrive together wait for one initialisation. A failure is kept too: later calls
    // get the same reason without another try.
    static const Loaded loaded = [] {
        Loaded l;
        l.library = load(ZORVEL_SQLCIPHER_SONAME, &l.why);
        return l;
    }();
    if (loaded.library) return &*loaded.library;
    if (why != nullptr) *why = loaded.why;
    return nullptr;
}

}  // namespace zorvel
