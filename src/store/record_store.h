#pragma once
// The learner record in a plain SQLite file of its own (docs/record.md describes its tables),
// written through the SQLite library the program already loads (store/sqlite_library.h).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"

namespace zorvel {

// $XDG_DATA_HOME/zorvel/record.sqlite, or ~/.local/share/zorvel/record.sqlite when XDG_DATA_HOME
// is unset, empty or not an absolute path; empty when no home folder is known either.
std::string defaultRecordPath();

// The schema this program writes; a file of a higher number is from a newer Zorvel.
inline constexpr int kRecordSchemaVersion = 2;
// How long a write waits for another Zorvel that holds the file.
inline constexpr int kRecordBusyMilliseconds = 3000;

class SqliteRecordStore final : public record::RecordStore {
public:
    // Opens nothing: the first call, or open(), does. `clock` dates new children and the name of
    // a damaged file moved aside; it must outlive the store.
    SqliteRecordStore(std::string path, const record::RecordClock& clock);
    ~SqliteRecordStore() override;
    SqliteRecordStore(const SqliteRecordStore&) = delete;
    SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

    // Opens the record, creating its folder and file when missing. Not ok: the record can't be
    // kept (the message says why, for a parent); every other call then fails with that message,
    // until open() is called again. Ok with a message: the record works but the parent should
    // know something (a damaged file was moved aside and a new record started). Ok without a
    // message when it was already open.
    record::StoreResult open();
    // Opens an existing record for reading only, as an export does: nothing is created, written
    // or moved aside, and a file that open() would move aside or refuse fails here with the
    // reason. The calls that write then fail.
    record::StoreResult openForReading();
    bool isOpen();
    const std::string& path() const { return path_; }

    std::vector<record::Child> children() override;
    std::optional<record::Child> addChild(const std::string& name,
                                          record::StoreResult* result) override;
    record::StoreResult renameChild(std::int64_t id, const std::string& name) override;
    record::StoreResult removeChild(std::int64_t id) override;
    record::StoreResult keepSet(const record::KeptSet& set, std::int64_t* id = nullptr) override;
    record::StoreResult keepSetWithMistakes(const record::KeptSet& set,
                                            const std::vector<record::Mistake>& mistakes,
                                            std::int64_t* id = nullptr) override;
    std::vector<record::Mistake> mistakes(std::int64_t childId, int tab = 0,
                                          const std::string& topic = {}) override;
    std::vector<record::KeptSet> sets(std::int64_t childId, std::int64_t since = 0) override;
    std::optional<std::string> setting(const std::string& name) override;
    record::StoreResult setSetting(const std::string& name, const std::string& value) override;

    struct Connection;  // the open database and its statements

private:
    record::StoreResult openLocked();
    // Opens on the first call; the failure of the last open otherwise.
    record::StoreResult ready();

    std::string path_;
    const record::RecordClock& clock_;
    // One call at a time: the record may be opened on one thread and used on another.
    std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
    bool tried_ = false;
    std::string failure_;
};

}  // namespace zorvel
