/*
 * Turns a marked exercise set into plain record rows and writes them together with the mistake
 * entries they change. RecordKeeper::keep() drives it: keptSetOf() builds the rows, the keeper
 * adds the child and the length, and keepWithNotebook() reads the topic's mistakes and hands
 * everything to the store in one call. A failure comes back as text for the user, once per keeper.
 */
#include "record/keeper.h"

namespace zorvel::record {

namespace {

// Spaces go first so that a colon behind them is found: " ：12 " becomes "：12", then "12". Only one
// colon is removed, and spaces after it stay.
std::string trimmedKey(std::string_view text) {
    std::string key(text);
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    while (!key.empty() && key.back() == ' ') key.pop_back();
    constexpr std::string_view kColon = "：";
    if (key.starts_with(kColon)) key.erase(0, kColon.size());
    return key;
}

std::string at(const std::vector<std::string>& texts, std::size_t i) {
    return i < texts.size() ? texts[i] : std::string();
}

}  // namespace

KeptSet keptSetOf(const ExerciseSet& set, const std::string& session, const std::string& tabCaption,
                  std::int64_t markedAt, Mode mode) {
    // The child and the length stay unset here; keep() fills them in.
    KeptSet kept;
    kept.drawId = session + "-" + std::to_string(set.draw);
    kept.markedAt = markedAt;
    kept.mode = mode;
    kept.tab = set.tab;
    kept.tabCaption = tabCaption;
    kept.family = set.family;
    kept.topic = set.topic;
    kept.seconds = set.seconds;
    // Stops at the shorter list, so a row without a mark is not kept.
    for (std::size_t i = 0; i < set.rows.size() && i < set.marks.size(); ++i) {
        const ExerciseRow& row = set.rows[i];
        KeptRow out;
        out.number = static_cast<int>(i) + 1;
        out.question = questionText(row, kKeptBlank);
        out.answer = partsText(row, at(set.answers, i), at(set.secondAnswers, i));
        // Two parts read best joined with their units; any other key as the mark shows it.
        out.key = row.fractions || !row.between.empty() ? partsText(row, row.key, row.key2)
                                                        : trimmedKey(at(set.expected, i));
        if (out.key.empty()) out.key = row.key;
        // Any mark other than Right is kept as wrong.
        out.right = set.marks[i] == Mark::Right;
        kept.rows.push_back(std::move(out));
    }
    return kept;
}

StoreResult keepWithNotebook(RecordStore& store, const KeptSet& kept, const ExerciseSet& shown) {
    // Only the set's own topic can change: its entries are all the rule needs.
    return store.keepSetWithMistakes(
        kept, notebookChanges(store.mistakes(kept.childId, kept.tab, kept.topic), kept, shown));
}

std::optional<std::string> RecordKeeper::keep(const ExerciseSet& set, const std::string& tabCaption,
                                              Mode mode, const std::string& length) {
    if (!set.marked()) return std::nullopt;
    std::string problem;
    if (store_ == nullptr) {
        problem = "学习记录没有打开，这次练习不会被记下来。";
    } else {
        KeptSet kept = keptSetOf(set, session_, tabCaption, clock_.now(), mode);
        // Must be set before keepWithNotebook(), which looks up mistakes by this child.
        kept.childId = childId_;
        kept.length = length;
        const StoreResult result = keepWithNotebook(*store_, kept, set);
        if (result.ok) return std::nullopt;
        problem = result.message;
    }
    if (told_) return std::nullopt;
    // Nothing sets this back, so a later failure stays silent even if sets were kept in between.
    told_ = true;
    return problem;
}

}  // namespace zorvel::record
