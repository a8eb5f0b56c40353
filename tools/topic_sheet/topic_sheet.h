#pragma once
// The topic sheet for parents and teachers: every drill topic of tabs 1 to 7, read from the
// window itself. Each topic is clicked in a freshly started window over the catalogue source,
// with a fixed seed, and the first exercise of the page that shows is copied together with the
// correction the page's own submit button writes for an empty answer.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {
class Form1;
}

namespace zorvel::sheet {

// Column name -> cells of rows 1, 2, ... (nullopt for a cell no INSERT fills).
using Columns = std::map<std::string, std::vector<std::optional<std::string>>, std::less<>>;

// The catalogue as its SQL source fills the table: each INSERT's cells land in the row its
// "行" value names. Only INSERT statements are read; NULL and numbers add no text.
Columns readCatalogueSql(std::string_view sql);

// The first exercise of a set, as the child sees it, and the answer the program gives for it.
struct Example {
    int page = -1;         // the drill page that showed it, 0 to 8
    std::string question;  // the answer box written as "____"
    std::string answer;
};

struct TopicEntry {
    int tab = 0;
    std::string tabName;
    std::string family;              // the parent node
    std::string topic;               // the node's text
    std::string practises;           // one line for parents
    std::optional<Example> example;  // nullopt: the topic draws nothing yet
};

// Run on each window after its procedures are registered, before it starts (tests put stand-ins
// in here).
using WindowSetup = std::function<void(Form1&)>;

inline constexpr std::uint64_t kSheetSeed = 20240901;

// Every leaf of the trees of tabs first..last, family by family, each with its example drawn in a
// window of its own whose source starts from `seed` mixed with the tab and the topic's name.
std::vector<TopicEntry> collectTopics(const Columns& catalogue, std::uint64_t seed = kSheetSeed,
                                      int firstTab = 1, int lastTab = 7,
                                      const WindowSetup& setup = {});

// What the shown page holds after a dispatch: nullopt when the click changed no page caption
// and no answer key (`before` is the window's state before the click, see PageState).
struct PageState {
    std::vector<std::string> captions;  // Frame1(0) to Frame1(8)
    std::vector<std::string> keys;      // answerKey, answerKey2, answerKey3
};
PageState pageState(const Form1& form);
// Reads the question of row 0 and marks the set with empty boxes to learn its answer.
std::optional<Example> readExample(Form1& form, const PageState& before);

// One line in Chinese saying what a topic practises; empty when no rule knows the topic.
std::string practises(int tab, std::string_view family, std::string_view topic);

// The whole sheet as Markdown.
std::string renderSheet(const std::vector<TopicEntry>& topics);

// The text of a topic without an example.
inline constexpr std::string_view kNoExercise = "（尚未提供练习）";

}  // namespace zorvel::sheet
