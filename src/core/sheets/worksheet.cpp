/*
 * Turns topic requests into printable sheets and breaks those sheets down for layout. A
 * command-line argument is parsed into a name and count, the name is looked up through the drawer,
 * and the resulting topics are drawn into items. Sections, item pieces and key texts are then
 * computed from the finished values without changing them. The drawer is the one piece of shared
 * state: drawing a sheet reseeds it, so a sheet depends on its seed and the order of its topics.
 * Drawing does not check counts or copies against the limits.
 */
#include "sheets/worksheet.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace zorvel::sheets {

namespace {

std::string trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// On paper a run of spaces is one: the page spaces its rows out to fill a wide window.
std::string printed(std::string_view s) {
    // Keeps the first space of each run, so "3  +  4" becomes "3 + 4".
    std::string out;
    for (const char c : trimmed(s))
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

}  // namespace

std::string countProblem(int count) {
    if (count >= kLeastCount && count <= kMostCount) return {};
    return "题数要在 " + std::to_string(kLeastCount) + " 到 " + std::to_string(kMostCount) +
           " 之间（给的是 " + std::to_string(count) + "）。";
}

std::string copiesProblem(int copies) {
    if (copies >= kLeastCopies && copies <= kMostCopies) return {};
    return "份数要在 " + std::to_string(kLeastCopies) + " 到 " + std::to_string(kMostCopies) +
           " 之间（给的是 " + std::to_string(copies) + "）。";
}

TopicRequest parseTopicRequest(std::string_view argument) {
    TopicRequest out;
    // Splitting at the last equals sign lets a name contain one: "a=b=20" gives the name "a=b" and
    // the count 20. Without a sign, substr takes the whole argument and the default count stays.
    const std::size_t equals = argument.rfind('=');
    out.name = trimmed(argument.substr(0, equals));
    if (out.name.empty()) {
        out.error = "没有给题目的名字。";
        return out;
    }
    if (equals == std::string_view::npos) return out;
    const std::string_view number = argument.substr(equals + 1);
    long long count = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), count);
    // The end check rejects trailing characters, as in "20x". Spaces are not trimmed here, so "=
    // 20" is refused too.
    if (number.empty() || ec == std::errc::invalid_argument ||
        end != number.data() + number.size()) {
        out.error = "“" + std::string(number) + "”不是题数：等号后面要写一个整数，例如“" +
                    out.name + "=20”。";
        return out;
    }
    // On overflow from_chars still consumes every digit, so a huge number passes the check above
    // and gets the range message instead of "not a number".
    if (ec == std::errc::result_out_of_range || count < kLeastCount || count > kMostCount) {
        out.error = "题数要在 " + std::to_string(kLeastCount) + " 到 " +
                    std::to_string(kMostCount) + " 之间（给的是 " + std::string(number) + "）。";
        return out;
    }
    out.count = static_cast<int>(count);
    return out;
}

std::vector<DrillTopic> findTopics(TopicDrawer& drawer, std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return drawer.find(std::string(name));
    const std::string family = trimmed(name.substr(0, slash));
    std::vector<DrillTopic> out = drawer.find(trimmed(name.substr(slash + 1)));
    // Filtering in place keeps the drawer's order.
    std::erase_if(out, [&](const DrillTopic& t) { return t.family != family; });
    return out;
}

std::string qualifiedName(const DrillTopic& topic) {
    return topic.family + "/" + topic.topic;
}

std::string titleOf(const std::vector<TopicCount>& topics) {
    std::vector<std::string> names;
    // Names are compared without their family, so same-named topics from two families appear once
    // in the title.
    for (const TopicCount& t : topics)
        if (std::find(names.begin(), names.end(), t.topic.topic) == names.end())
            names.push_back(t.topic.topic);
    std::string title;
    for (const std::string& name : names) title += (title.empty() ? "" : "、") + name;
    return title;
}

Worksheet drawWorksheet(TopicDrawer& drawer, const std::vector<TopicCount>& topics,
                        std::uint64_t seed, std::string* error) {
    Worksheet sheet{.title = titleOf(topics), .seed = seed};
    // Seeded once per sheet, not per topic: changing an earlier topic's count can change what
    // later topics draw.
    drawer.reseed(seed);
    for (const TopicCount& wanted : topics) {
        int left = wanted.count;
        while (left > 0) {
            ExerciseSet set = drawer.draw(wanted.topic);
            // An empty set would never lower `left`, so stopping here also prevents an endless
            // loop.
            if (set.rows.empty()) {
                if (error != nullptr) *error = "“" + wanted.topic.topic + "”没有可以打印的题。";
                return {};
            }
            for (ExerciseRow& row : set.rows) {
                // The last set may be cut short: with sets of 10 and a count of 25, the third set
                // gives 5 rows and the rest are dropped.
                if (left == 0) break;
                sheet.items.push_back({std::move(row), set.caption});
                --left;
            }
        }
    }
    if (error != nullptr) error->clear();
    return sheet;
}

std::vector<Worksheet> drawCopies(TopicDrawer& drawer, const std::vector<TopicCount>& topics,
                                  int copies, std::uint64_t seed, std::string* error) {
    std::vector<Worksheet> out;
    for (int k = 0; k < copies; ++k) {
        // A local message, so failure is noticed even when the caller passes no `error`. One
        // failed copy discards them all.
        std::string problem;
        out.push_back(
            drawWorksheet(drawer, topics, seed + static_cast<std::uint64_t>(k), &problem));
        if (!problem.empty()) {
            if (error != nullptr) *error = problem;
            return {};
        }
    }
    if (error != nullptr) error->clear();
    return out;
}

Worksheet sheetOf(std::string title, std::vector<SheetItem> items) {
    return {.title = std::move(title), .seed = 0, .items = std::move(items)};
}

std::vector<Section> sectionsOf(const Worksheet& sheet) {
    std::vector<Section> out;
    for (int i = 0; i < static_cast<int>(sheet.items.size()); ++i) {
        const std::string& caption = sheet.items[static_cast<std::size_t>(i)].caption;
        // Only neighbouring items are grouped: captions A, A, B, A give three sections, starting
        // at 0, 2 and 3.
        if (out.empty() || out.back().caption != caption) out.push_back({caption, i, 0});
        ++out.back().count;
    }
    return out;
}

std::vector<ItemPiece> itemPieces(const ExerciseRow& row) {
    std::vector<ItemPiece> out;
    auto text = [&out](std::string s) {
        if (!s.empty()) out.push_back({false, std::move(s)});
    };
    auto blank = [&out] { out.push_back({true, {}}); };
    if (row.fractions) {
        // Drawn stacked by the printer; read as one line where a line is all there is.
        text(questionText(row, ""));
        return out;
    }
    if (row.clock) {
        // The face is drawn; the child writes the time it shows.
        blank();
        return out;
    }
    text(printed(row.question));
    blank();
    if (!row.between.empty()) {
        text(printed(row.between));
        blank();
    }
    text(printed(row.closing));
    return out;
}

std::string keyText(const ExerciseRow& row) {
    // `key2` counts only for fractions or rows with text between two blanks; otherwise `key` is
    // the whole answer.
    if (row.fractions || !row.between.empty()) return partsText(row, row.key, row.key2);
    return row.key;
}

}  // namespace zorvel::sheets
