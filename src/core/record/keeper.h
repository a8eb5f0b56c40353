#pragma once
// Keeps every marked set of the chosen child in the record. Practice never waits for it: when the
// record cannot be written, the set is dropped and the window says so once.

#include <optional>
#include <string>

#include "exercise/exercise.h"
#include "record/notebook.h"
#include "record/record.h"

namespace zorvel::record {

// The blank a kept question shows where the child typed.
inline constexpr std::string_view kKeptBlank = "____";

// A marked set as the record keeps it: each row's question as one line, the child's answer, the
// right answer as the mark shows it, and √ or ×. `session` makes the draw's number unique
// across runs of the program.
KeptSet keptSetOf(const ExerciseSet& set, const std::string& session, const std::string& tabCaption,
                  std::int64_t markedAt, Mode mode);

// Keeps `kept` (made from `shown`) and the 错题本 entries it changes, in one transaction.
StoreResult keepWithNotebook(RecordStore& store, const KeptSet& kept, const ExerciseSet& shown);

class RecordKeeper {
public:
    RecordKeeper(const RecordClock& clock, std::string session)
        : clock_(clock), session_(std::move(session)) {}
    // The record, once it is open (nullptr: nothing is kept).
    void setStore(RecordStore* store) { store_ = store; }
    RecordStore* store() const { return store_; }
    void setChild(std::int64_t childId) { childId_ = childId; }
    std::int64_t child() const { return childId_; }

    // Keeps a marked set. Returns what to tell the user the first time a set cannot be kept (or
    // when no record is open); nullopt when it was kept, or when the user has been told already.
    std::optional<std::string> keep(const ExerciseSet& set, const std::string& tabCaption,
                                    Mode mode = Mode::Practice, const std::string& length = {});

private:
    const RecordClock& clock_;
    std::string session_;
    RecordStore* store_ = nullptr;
    std::int64_t childId_ = 0;
    bool told_ = false;
};

}  // namespace zorvel::record
