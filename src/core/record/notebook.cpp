/*
 * Applies the rules of the mistake notebook to plain values, without touching the store.
 * notebookChanges() compares a marked set with the child's entries and returns only the entries to
 * write back. notebookOf() sorts and groups entries for display; topicToRedo() and redoRows() then
 * pick a topic and turn its entries back into exercise rows, relying on the oldest-first order
 * notebookOf() gives.
 */
#include "record/notebook.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zorvel::record {

std::optional<ExerciseRow> rowOf(const Mistake& mistake) {
    return rowFromText(mistake.exercise);
}

std::vector<Mistake> notebookChanges(const std::vector<Mistake>& entries, const KeptSet& kept,
                                     const ExerciseSet& shown) {
    // Holds working copies; what is left in it at the end is what the store will write. A copy
    // that turns out not to change must be taken out again.
    std::vector<Mistake> changed;
    // The entry of a question: one already changed by this set first (a question twice in a set
    // is one entry), else the child's.
    auto find = [&](const std::string& question) -> Mistake* {
        for (Mistake& m : changed)
            if (m.tab == kept.tab && m.topic == kept.topic && m.question == question) return &m;
        for (const Mistake& m : entries)
            if (m.tab == kept.tab && m.topic == kept.topic && m.question == question) {
                // Copies the entry so the caller's list stays as it was. The returned pointer is
                // good only until the next push_back, which may move the vector's elements.
                changed.push_back(m);
                return &changed.back();
            }
        return nullptr;
    };
    const std::int64_t today = localDay(kept.markedAt);
    for (std::size_t i = 0; i < kept.rows.size(); ++i) {
        const KeptRow& row = kept.rows[i];
        // If the size has grown after find(), the last element is a fresh copy and can be dropped
        // with pop_back(); otherwise the entry was already changed by this set and must stay.
        const std::size_t before = changed.size();
        Mistake* entry = find(row.question);
        // This also covers a question that occurs twice in one set: the first row to change the
        // entry stamps it with the draw, and later rows are skipped.
        if (entry != nullptr && entry->lastDrawId == kept.drawId) {
            // Marked again after the right answers showed: it counts neither way.
            if (changed.size() > before) changed.pop_back();
            continue;
        }
        if (!row.right) {
            if (entry == nullptr) {
                const ExerciseRow* value = shown.row(static_cast<int>(i));
                // Without the row's value the question could not be shown again, so no entry is
                // made.
                if (value == nullptr) continue;
                Mistake m;
                m.childId = kept.childId;
                m.tab = kept.tab;
                m.tabCaption = kept.tabCaption;
                m.family = kept.family;
                m.topic = kept.topic;
                m.question = row.question;
                m.page = shown.page;
                m.caption = shown.caption;
                m.exercise = rowToText(*value);
                m.firstMissedAt = kept.markedAt;
                changed.push_back(std::move(m));
                // Taken after the push, since the new element lives in the vector and m has been
                // moved from.
                entry = &changed.back();
            }
            entry->answer = row.answer;
            entry->key = row.key;
            // A new entry starts at 0 misses, so its first miss makes it 1. The lines below throw
            // away all progress, and clearing masteredAt is what reopens a mastered entry.
            ++entry->misses;
            entry->lastMissedAt = kept.markedAt;
            entry->rightDays = 0;
            entry->lastRightAt = 0;
            entry->masteredAt = 0;
            entry->lastDrawId = kept.drawId;
        } else if (entry != nullptr && !entry->mastered()) {
            // Two right answers on one local day count once. With kDaysToMaster at 2, right on
            // Monday, again on Monday and then on Tuesday gives 1, 1, 2, and Tuesday's answer
            // masters the entry.
            if (entry->lastRightAt == 0 || localDay(entry->lastRightAt) != today)
                ++entry->rightDays;
            entry->lastRightAt = kept.markedAt;
            entry->lastDrawId = kept.drawId;
            if (entry->rightDays >= kDaysToMaster) entry->masteredAt = kept.markedAt;
        } else if (entry != nullptr && changed.size() > before) {
            changed.pop_back();  // mastered, and right again: nothing to change
        }
    }
    return changed;
}

int Notebook::openCount() const {
    int n = 0;
    for (const Topic& t : open) n += static_cast<int>(t.entries.size());
    return n;
}

Notebook notebookOf(std::vector<Mistake> entries) {
    auto older = [](const Mistake& a, const Mistake& b) {
        return std::tie(a.firstMissedAt, a.id) < std::tie(b.firstMissedAt, b.id);
    };
    // Sorting before grouping puts each topic's entries oldest first and creates the topics in the
    // order of their oldest entry. The id settles equal times.
    std::stable_sort(entries.begin(), entries.end(), older);
    Notebook book;
    // Maps tab and topic to an index into book.open. An index survives the vector's growth, but
    // not the sort below, so grouping must be finished by then.
    std::map<std::tuple<int, std::string>, std::size_t> where;
    for (Mistake& m : entries) {
        if (m.mastered()) {
            book.mastered.push_back(std::move(m));
            continue;
        }
        const auto key = std::make_tuple(m.tab, m.topic);
        auto at = where.find(key);
        if (at == where.end()) {
            at = where.emplace(key, book.open.size()).first;
            // The caption and family come from the topic's oldest entry; family is not part of the
            // key.
            book.open.push_back({m.tab, m.tabCaption, m.family, m.topic, {}});
        }
        book.open[at->second].entries.push_back(std::move(m));
    }
    // By tab; within a tab, the topic whose first entry is oldest first (the order they came).
    std::stable_sort(
        book.open.begin(), book.open.end(),
        [](const Notebook::Topic& a, const Notebook::Topic& b) { return a.tab < b.tab; });
    std::stable_sort(book.mastered.begin(), book.mastered.end(),
                     [](const Mistake& a, const Mistake& b) {
                         // The sides are swapped to sort downwards: latest mastered first, then
                         // the higher id.
                         return std::tie(b.masteredAt, b.id) < std::tie(a.masteredAt, a.id);
                     });
    return book;
}

// The result points into the notebook passed in, so that notebook must outlive it. On a full tie
// the topic that comes first in open wins.
const Notebook::Topic* topicToRedo(const Notebook& notebook) {
    const Notebook::Topic* best = nullptr;
    for (const Notebook::Topic& t : notebook.open) {
        // Also makes the front() calls below valid.
        if (t.entries.empty()) continue;
        if (best == nullptr || t.entries.size() > best->entries.size() ||
            (t.entries.size() == best->entries.size() &&
             t.entries.front().firstMissedAt < best->entries.front().firstMissedAt))
            best = &t;
    }
    return best;
}

std::vector<ExerciseRow> redoRows(const Notebook::Topic& topic, std::size_t count) {
    std::vector<ExerciseRow> rows;
    for (const Mistake& m : topic.entries) {
        if (rows.size() == count) break;
        // One page, one caption: its marker reads the caption (places asked, units).
        const Mistake& first = topic.entries.front();
        if (m.page != first.page || m.caption != first.caption) continue;
        // An entry whose text cannot be read is skipped and does not use up a place in count.
        if (std::optional<ExerciseRow> row = rowOf(m)) rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace zorvel::record
