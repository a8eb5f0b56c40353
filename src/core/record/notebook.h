#pragma once
// 错题本: every row a child got wrong, kept with the row itself so that it can be shown again
// exactly, until the child has answered it right on enough different days. The rules live here;
// the record's store keeps the entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise.h"
#include "record/record.h"

namespace zorvel::record {

// An entry is mastered once it has been answered right on this many different local days since
// it was last answered wrong.
inline constexpr int kDaysToMaster = 2;

struct Mistake {
    std::int64_t id = 0;  // the store's number; 0 before it is kept
    std::int64_t childId = 0;
    int tab = 0;
    std::string tabCaption{}, family{}, topic{};
    // The question as the record keeps it (one line): with the tab and topic, what makes two
    // wrong rows the same entry.
    std::string question{};
    // What shows it again: its page, the page's caption, and the row as a value (rowToText).
    int page = -1;
    std::string caption{};
    std::string exercise{};
    std::string answer{};  // the child's last wrong answer
    std::string key{};     // the right answer as the mark shows it
    int misses = 0;
    std::int64_t firstMissedAt = 0, lastMissedAt = 0;
    // Different days answered right since the last miss, and when it was last answered right
    // (0: not since the last miss).
    int rightDays = 0;
    std::int64_t lastRightAt = 0;
    // The draw that last changed it: marking that draw again changes it no more.
    std::string lastDrawId{};
    std::int64_t masteredAt = 0;  // 0 while open
    bool mastered() const { return masteredAt != 0; }
    bool operator==(const Mistake&) const = default;
};

// The row the entry shows, or nullopt when its text is damaged.
std::optional<ExerciseRow> rowOf(const Mistake& mistake);

// The entries a marked set changes, given the child's entries (open and mastered) and the set as
// kept (its rows in the same order as `shown`'s). A wrong row adds an entry, or counts one more
// miss, sets its right days back to zero and opens it again if it was mastered; a right row counts
// a new day for an open entry of the same question and masters it on the kDaysToMaster-th. Rows
// right the first time make no entry. A draw changes an entry only once: marking the same page
// again (after its right answers were shown) changes nothing more.
std::vector<Mistake> notebookChanges(const std::vector<Mistake>& entries, const KeptSet& kept,
                                     const ExerciseSet& shown);

// Open entries (oldest first) and mastered ones (most recently mastered first).
struct Notebook {
    struct Topic {
        int tab = 0;
        std::string tabCaption{}, family{}, topic{};
        std::vector<Mistake> entries{};  // oldest first
    };
    std::vector<Topic> open{};  // by tab, then by the topic's first entry
    std::vector<Mistake> mastered{};
    int openCount() const;
};
Notebook notebookOf(std::vector<Mistake> entries);

// The topic whose open entries are most (ties: the oldest entry first); nullptr when none is open.
const Notebook::Topic* topicToRedo(const Notebook& notebook);

// The rows of a redo of `topic`'s open entries: up to `count`, the oldest first, of the oldest
// entry's page and caption (the page's marker reads its caption).
std::vector<ExerciseRow> redoRows(const Notebook::Topic& topic, std::size_t count = 10);

}  // namespace zorvel::record
