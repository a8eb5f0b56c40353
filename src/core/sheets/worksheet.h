#pragma once
// A worksheet as values: numbered items for paper, each an exercise row with the caption of the
// set it came from, drawn from topics by the TopicDrawer or handed in as rows (the mistakes
// notebook prints stored rows). The view lays it out and prints it; everything it prints is
// decided here, so a sheet and its key can be checked without Qt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise.h"
#include "sheets/topic_drawer.h"

namespace zorvel::sheets {

inline constexpr int kDefaultCount = 20;
inline constexpr int kLeastCount = 1;
inline constexpr int kMostCount = 500;
inline constexpr int kLeastCopies = 1;
inline constexpr int kMostCopies = 60;
// The name line under the title, exactly as parents know it from paper sheets.
inline constexpr std::string_view kNameLine = "姓名＿＿＿ 日期＿＿＿ 用时＿＿＿ 得分＿＿＿";
inline constexpr std::string_view kKeyHeading = "答案";

struct SheetItem {
    ExerciseRow row{};
    std::string caption{};  // the set's caption: items are printed under it
    bool operator==(const SheetItem&) const = default;
};

struct Worksheet {
    std::string title{};
    // The number the sheet was drawn from (0: the items were handed in, not drawn).
    std::uint64_t seed = 0;
    std::vector<SheetItem> items{};
    bool operator==(const Worksheet&) const = default;
};

// A topic and how many items of it a sheet asks for.
struct TopicCount {
    DrillTopic topic{};
    int count = kDefaultCount;
};

// "TOPIC" or "TOPIC=COUNT" as the command line gives it; `error` says what is wrong, for the user.
struct TopicRequest {
    std::string name{};
    int count = kDefaultCount;
    std::string error{};
};
TopicRequest parseTopicRequest(std::string_view argument);
// The topics a command line's name means: a topic's exact name as in the tree, or, where tabs
// share a name, "FAMILY/TOPIC" ("小数加法/一位数加一位数"); in the tree's order.
std::vector<DrillTopic> findTopics(TopicDrawer& drawer, std::string_view name);
// How a topic is named to tell it from others of the same name.
std::string qualifiedName(const DrillTopic& topic);

// Whether a count of items or copies is one a sheet can have; the message when it is not.
std::string countProblem(int count);
std::string copiesProblem(int copies);

// The sheet's title: the topics' names in order, each once.
std::string titleOf(const std::vector<TopicCount>& topics);

// Draws `count` items of each topic in turn from `seed`, set after set as the pages draw them.
// Empty `error` on success; otherwise the sheet is not usable and `error` says why.
Worksheet drawWorksheet(TopicDrawer& drawer, const std::vector<TopicCount>& topics,
                        std::uint64_t seed, std::string* error = nullptr);
// `copies` sheets, copy k drawn from seed + k: each copy is a different draw, and the number on
// a copy's footer makes that copy again on its own.
std::vector<Worksheet> drawCopies(TopicDrawer& drawer, const std::vector<TopicCount>& topics,
                                  int copies, std::uint64_t seed, std::string* error = nullptr);
// A sheet of rows handed in as they are (seed 0); the title is given.
Worksheet sheetOf(std::string title, std::vector<SheetItem> items);

// A run of items under the same caption: printed with a heading of their own (when the sheet has
// more than one) and columns of their own.
struct Section {
    std::string caption{};
    int first = 0;  // index of its first item
    int count = 0;
    bool operator==(const Section&) const = default;
};
std::vector<Section> sectionsOf(const Worksheet& sheet);

// The line of an item as printed, without its picture: texts and the blanks where the page has
// boxes, a two-part answer with both blanks and its units.
struct ItemPiece {
    bool blank = false;
    std::string text{};  // empty for a blank
    bool operator==(const ItemPiece&) const = default;
};
std::vector<ItemPiece> itemPieces(const ExerciseRow& row);
// What the answer key prints for a row: exactly what the page's marker takes as right, the two
// parts of a two-part answer joined as the row reads them ("3小时25分", "5/6").
std::string keyText(const ExerciseRow& row);

}  // namespace zorvel::sheets
