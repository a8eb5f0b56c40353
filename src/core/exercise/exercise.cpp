/*
 * Turns exercise rows into text in two separate ways. questionText and partsText build what a
 * person reads: the question with a blank at each box, and an answer with its units. rowToText and
 * rowFromText keep a row as name=value lines and read it back. For that format put and unescape
 * are matching halves, as are pairText and pair, so a change to one needs the same change in its
 * partner. No state is kept between calls.
 */
#include "exercise/exercise.h"

namespace zorvel {

namespace {

// Strips ASCII spaces only, not full-width ones; a text of nothing but spaces comes back empty.
std::string trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// A unit between or after the boxes without its brackets and spaces: "）小时（" -> "小时".
std::string unitOf(std::string_view text) {
    std::string out(text);
    // Each mark is erased as a whole string because a full-width bracket takes several bytes in
    // UTF-8, and erasing single bytes could damage a neighbouring character.
    for (std::string_view mark : {"（", "）", "(", ")", " "})
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark))
            out.erase(at, mark.size());
    return out;
}

}  // namespace

std::string questionText(const ExerciseRow& row, std::string_view blank) {
    const std::string box(blank);
    if (row.clock) {
        // Folds the hour onto a twelve-hour face: 13 % 12 gives 1, while 0 and 12 both leave
        // remainder 0 and read as 12.
        const int hour = row.clock->hour % 12 == 0 ? 12 : row.clock->hour % 12;
        const int minute = row.clock->minute;
        return "钟面（指针指着 " + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") +
               std::to_string(minute) + "）" + box;
    }
    // A fraction row is built from its numbers and ends in a question mark, so `blank` and the
    // question text play no part here.
    if (row.fractions) {
        const StackedFractions& f = *row.fractions;
        return std::to_string(f.numerators[0]) + "/" + std::to_string(f.denominators[0]) + " " +
               f.sign + " " + std::to_string(f.numerators[1]) + "/" +
               std::to_string(f.denominators[1]) + " = ?";
    }
    if (row.picture)
        return "图上有 " + std::to_string(row.picture->puppies) + " 只小狗、" +
               std::to_string(row.picture->birds) + " 只小鸟。" + row.question + box + row.closing;
    // A non-empty `between` is what makes a row two-part, so only then is the box placed twice.
    if (!row.between.empty()) return trim(row.question + box + row.between + box + row.closing);
    return trim(row.question + box + row.closing);
}

// When both parts are empty the result is empty, not a lone slash or bare units. With only one
// part filled the separators stay: "3" and "" around 小时 and 分 give "3小时分".
std::string partsText(const ExerciseRow& row, const std::string& first, const std::string& second) {
    if (row.fractions) return first.empty() && second.empty() ? "" : first + "/" + second;
    if (!row.between.empty())
        return first.empty() && second.empty()
                   ? ""
                   : first + unitOf(row.between) + second + unitOf(row.closing);
    // A one-part row ignores `second` and gets no unit added.
    return first;
}

}  // namespace zorvel

namespace zorvel {

namespace {

// Only the value is escaped, so a name must hold no '=' or line break. A '=' inside a value needs
// no escape, because the reader splits each line at its first one.
void put(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += '=';
    for (char c : value) {
        // The backslash is doubled so that a value holding a backslash followed by the letter n
        // does not read back as a line feed.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    out += '\n';
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has none,
        // so the value is refused.
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 'n')
            out += '\n';
        else if (text[i] == 'r')
            out += '\r';
        else
            return std::nullopt;
    }
    return out;
}

// Accepts digits with an optional leading minus and nothing else: a plus sign, a space or an empty
// text gives nullopt.
std::optional<long long> number(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    long long value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (text[0] == '-') {
        negative = true;
        i = 1;
        if (text.size() == 1) return std::nullopt;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// "a,b" as two numbers.
std::optional<std::array<long long, 2>> pair(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto a = number(text.substr(0, comma));
    // Everything after the first comma must be one number, so "1,2,3" fails on its second comma.
    const auto b = number(text.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    return std::array<long long, 2>{*a, *b};
}

std::string pairText(long long a, long long b) {
    return std::to_string(a) + "," + std::to_string(b);
}

}  // namespace

std::string rowToText(const ExerciseRow& row) {
    std::string out;
    put(out, "topic", row.topic);
    put(out, "page", std::to_string(row.page));
    put(out, "question", row.question);
    put(out, "between", row.between);
    put(out, "closing", row.closing);
    put(out, "key", row.key);
    put(out, "key2", row.key2);
    put(out, "alternative", row.alternative);
    // Optional parts are written only when present, so an absent one is still absent after reading
    // back.
    if (row.clock) put(out, "clock", pairText(row.clock->hour, row.clock->minute));
    if (row.picture) put(out, "picture", pairText(row.picture->puppies, row.picture->birds));
    if (row.fractions) {
        const StackedFractions& f = *row.fractions;
        put(out, "numerators", pairText(f.numerators[0], f.numerators[1]));
        put(out, "denominators", pairText(f.denominators[0], f.denominators[1]));
        put(out, "sign", f.sign);
        put(out, "numeratorsLine", f.numeratorsLine);
        put(out, "barsLine", f.barsLine);
        put(out, "denominatorsLine", f.denominatorsLine);
    }
    put(out, "boxGap", std::to_string(row.boxGap));
    put(out, "markGap", std::to_string(row.markGap));
    return out;
}

// Takes the text line by line, in whatever order the names come; a repeated name overwrites the
// earlier value. One bad line rejects the whole row, so no half-read row is returned.
std::optional<ExerciseRow> rowFromText(std::string_view text) {
    ExerciseRow row;
    bool page = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // every line ends
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view name = line.substr(0, equals);
        const std::optional<std::string> value = unescape(line.substr(equals + 1));
        if (!value) return std::nullopt;
        auto whole = [&](int& into) {
            const auto n = number(*value);
            // These bounds fit in an int, so the cast below cannot change the value.
            if (!n || *n < -1000000000 || *n > 1000000000) return false;
            into = static_cast<int>(*n);
            return true;
        };
        // Creates the fractions at the first line that belongs to them, and later lines fill the
        // same object.
        auto fractions = [&]() -> StackedFractions& {
            if (!row.fractions) row.fractions.emplace();
            return *row.fractions;
        };
        // Stays true for an unknown name, which is how such a line is skipped; it must still have
        // a '=' and valid escapes.
        bool ok = true;
        if (name == "topic") {
            row.topic = *value;
        } else if (name == "page") {
            ok = whole(row.page) && row.page >= 0;
            page = true;
        } else if (name == "question") {
            row.question = *value;
        } else if (name == "between") {
            row.between = *value;
        } else if (name == "closing") {
            row.closing = *value;
        } else if (name == "key") {
            row.key = *value;
        } else if (name == "key2") {
            row.key2 = *value;
        } else if (name == "alternative") {
            row.alternative = *value;
        } else if (name == "clock" || name == "picture") {
            const auto p = pair(*value);
            // The limits keep both numbers within int for the casts below; a value such as "-1,30"
            // rejects the row.
            ok = p && (*p)[0] >= 0 && (*p)[0] <= 1000 && (*p)[1] >= 0 && (*p)[1] <= 1000;
            if (ok && name == "clock")
                row.clock = ClockTime{static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
            else if (ok)
                row.picture = CountedPicture{static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
        } else if (name == "numerators" || name == "denominators") {
            const auto p = pair(*value);
            ok = p.has_value();
            if (ok) (name == "numerators" ? fractions().numerators : fractions().denominators) = *p;
        } else if (name == "sign") {
            fractions().sign = *value;
        } else if (name == "numeratorsLine") {
            fractions().numeratorsLine = *value;
        } else if (name == "barsLine") {
            fractions().barsLine = *value;
        } else if (name == "denominatorsLine") {
            fractions().denominatorsLine = *value;
        } else if (name == "boxGap") {
            ok = whole(row.boxGap);
        } else if (name == "markGap") {
            ok = whole(row.markGap);
        }
        if (!ok) return std::nullopt;
    }
    // The page line is the one line a row cannot do without, so an empty text is refused here too.
    if (!page) return std::nullopt;
    return row;
}

}  // namespace zorvel
