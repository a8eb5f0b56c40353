/*
 * Turns the exercise rows held in the form's sets into accessible names for the answer boxes.
 * nameAnswerBoxes is the way in: pages with one box per row go through nameOneBoxPage, while the
 * clock, two-part, fraction and picture boxes are named directly. Names are worked out from the
 * sets as they stand at the call, so a changed set needs another call. The text helpers strip
 * spaces and brackets before the parts are joined.
 */
#include "drills/box_names.h"

#include "drills/pages.h"

namespace zorvel {

namespace {

constexpr std::string_view kOpeningBrackets[] = {"(", "（"};
constexpr std::string_view kBrackets[] = {"(", ")", "（", "）"};

// A space is remembered and written just before the next other character, so runs shrink to one
// and those at either end vanish: "  3  + 4 " gives "3 + 4".
std::string collapseSpaces(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ') {
            space = true;
            continue;
        }
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The unit a closing text names (")分钟" -> "分钟", "）小时（" -> "小时"); empty for a bare
// bracket.
std::string unitOf(std::string_view closing) {
    std::string text(closing);
    for (std::string_view b : kBrackets)
        for (std::size_t at = text.find(b); at != std::string::npos; at = text.find(b))
            text.erase(at, b.size());
    // Collapsing comes last because removing a bracket can leave its neighbouring spaces at an
    // end.
    return collapseSpaces(text);
}

// The text after a gap without the bracket that closes it.
std::string afterGap(std::string_view text) {
    std::string rest = collapseSpaces(text);
    // Repeats because a space removed after one bracket may uncover another: "） = 16" gives "=
    // 16", and a lone bracket gives an empty text.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view b : {std::string_view(")"), std::string_view("）")}) {
            if (rest.starts_with(b)) {
                rest.erase(0, b.size());
                trimmed = true;
            }
        }
        while (rest.starts_with(' ')) rest.erase(0, 1);
    }
    return rest;
}

std::string withPart(const std::string& question, const std::string& part) {
    // An empty question stays empty, so a row without one is not named by its unit alone.
    if (question.empty() || part.empty()) return question;
    return question + "（" + part + "）";
}

// "1/6 + 1/7 =" from the stacked fractions a row shows.
std::string fractionQuestion(const ExerciseRow* row) {
    if (row == nullptr || !row->fractions) return {};
    const StackedFractions& f = *row->fractions;
    auto fraction = [](long long n, long long d) {
        return std::to_string(n) + "/" + std::to_string(d);
    };
    return fraction(f.numerators[0], f.denominators[0]) + " " + f.sign + " " +
           fraction(f.numerators[1], f.denominators[1]) + " =";
}

// Boxes without a row are given an empty name too, which clears the name of an earlier set.
void nameOneBoxPage(Form1& f, const DrillPage& page) {
    const ExerciseSet& set = f.sets[static_cast<std::size_t>(page.frame)];
    for (int i = 0; i < kRows; ++i) {
        const ExerciseRow* row = set.row(i);
        std::string name;
        if (row != nullptr) {
            name = questionName(row->question);
            if (page.afterBox == nullptr) {
                // A unit after the box belongs to the question ("3小时 = ? 分钟").
                name = withPart(name, unitOf(row->closing));
            } else if (const std::string after = afterGap(row->closing); !after.empty()) {
                // The box is a gap inside the question ("9 + （ ） = 16", "2, 4, （ ）, 8"):
                // the question is read whole, the gap where the box is.
                name = collapseSpaces(name + " （ ） " + after);
            }
        }
        (f.*page.boxes)[i].setAccessibleName(name);
    }
}

}  // namespace

std::string questionName(std::string_view question) {
    std::string name = collapseSpaces(question);
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view b : kOpeningBrackets) {
            if (name.ends_with(b)) {
                // Cuts by the bracket's byte length, since the full-width one takes several bytes
                // in UTF-8.
                name.resize(name.size() - b.size());
                trimmed = true;
            }
        }
        while (name.ends_with(' ')) name.pop_back();
    }
    return name;
}

void nameAnswerBoxes(Form1& f) {
    for (const DrillPage* page : {&kPage0, &kPage2, &kPage4, &kPage5, &kPage8})
        nameOneBoxPage(f, *page);
    // The clock boxes are named by position, counted from 1, whatever their rows hold.
    for (int i = 0; i < kRows; ++i) {
        f.Text2[i].setAccessibleName("第 " + std::to_string(i + 1) + " 个钟面上的时间");
        const ExerciseRow* twoPart = f.sets[3].row(i);
        const std::string q3 = twoPart != nullptr ? questionName(twoPart->question) : "";
        // The first box takes its unit from the text between the two boxes, the second from the
        // text after them.
        f.Text4[i].setAccessibleName(withPart(q3, twoPart ? unitOf(twoPart->between) : ""));
        f.Text5[i].setAccessibleName(withPart(q3, twoPart ? unitOf(twoPart->closing) : ""));
        const std::string q7 = fractionQuestion(f.sets[7].row(i));
        f.Text9[i].setAccessibleName(withPart(q7, "分子"));
        f.Text10[i].setAccessibleName(withPart(q7, "分母"));
    }
    const ExerciseRow* picture = f.sets[6].row(0);
    f.Text8.setAccessibleName(
        questionName(picture != nullptr ? picture->question : kPictureQuestion));
}

}  // namespace zorvel
