#include "exercise/exercise.h"

namespace zorvel {

namespace {

std::string trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// A unit between or after the boxes without its brackets and spaces: "）小时（" -> "小时".
std::string unitOf(std::string_view text) {
    std::string out(text);
    for (std::string_view mark : {"（", "）", "(", ")", " "})
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark))
            out.erase(at, mark.size());
    return out;
}

}  // namespace

std::string questionText(const ExerciseRow& row, std::string_view blank) {
    const std::string box(blank);
    if (row.clock) {
        const int hour = row.clock->hour % 12 == 0 ? 12 : row.clock->hour % 12;
        const int minute = row.clock->minute;
        return "钟面（指针指着 " + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") +
               std::to_string(minute) + "）" + box;
    }
    if (row.fractions) {
        const StackedFractions& f = *row.fractions;
        return std::to_string(f.numerators[0]) + "/" + std::to_string(f.denominators[0]) + " " +
               f.sign + " " + std::to_string(f.numerators[1]) + "/" +
               std::to_string(f.denominators[1]) + " = ?";
    }
    if (row.picture)
        return "图上有 " + std::to_string(row.picture->puppies) + " 只小狗、" +
               std::to_string(row.picture->birds) + " 只小鸟。" + row.question + box + row.closing;
    if (!row.between.empty()) return trim(row.question + box + row.between + box + row.closing);
    return trim(row.question + box + row.closing);
}

std::string partsText(const ExerciseRow& row, const std::string& first, const std::string& second) {
    if (row.fractions) return first.empty() && second.empty() ? "" : first + "/" + second;
    if (!row.between.empty())
        return first.empty() && second.empty()
                   ? ""
                   : first + unitOf(row.between) + second + unitOf(row.closing);
    return first;
}

}  // namespace zorvel
