#include "drills/box_names.h"

#include <vector>

#include "drills/pages.h"

namespace zorvel {

namespace {

constexpr std::string_view kOpeningBrackets[] = {"(", "（"};
constexpr std::string_view kBrackets[] = {"(", ")", "（", "）"};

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
    return collapseSpaces(text);
}

// The text after a gap without the bracket that closes it.
std::string afterGap(std::string_view text) {
    std::string rest = collapseSpaces(text);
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
    if (question.empty() || part.empty()) return question;
    return question + "（" + part + "）";
}

// "1/6 + 1/7 =" from the stacked rows: numerators, bars with the sign, denominators.
std::string fractionQuestion(const Label& numerators, const Label& bars,
                             const Label& denominators) {
    auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::string word;
        for (char c : text + " ") {
            if (c != ' ') {
                word += c;
            } else if (!word.empty()) {
                out.push_back(word);
                word.clear();
            }
        }
        return out;
    };
    const std::vector<std::string> top = words(numerators.caption());
    const std::vector<std::string> bottom = words(denominators.caption());
    if (top.size() != 2 || bottom.size() != 2) return {};
    const std::string sign = bars.caption().find('-') != std::string::npos ? " - " : " + ";
    return top[0] + "/" + bottom[0] + sign + top[1] + "/" + bottom[1] + " =";
}

void nameOneBoxPage(Form1& f, const DrillPage& page) {
    for (int i = 0; i < kRows; ++i) {
        std::string name = questionName((f.*page.questions)[i].caption());
        if (page.afterBox == nullptr) {
            // A unit after the box belongs to the question ("3小时 = ? 分钟").
            name = withPart(name, unitOf((f.*page.marks)[i].caption()));
        } else if (const std::string after = afterGap((f.*page.afterBox)[i].caption());
                   !after.empty()) {
            // The box is a gap inside the question ("9 + （ ） = 16", "2, 4, （ ）, 8"): the
            // question is read whole, the gap where the box is.
            name = collapseSpaces(name + " （ ） " + after);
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
    for (int i = 0; i < kRows; ++i) {
        f.Text2[i].setAccessibleName("第 " + std::to_string(i + 1) + " 个钟面上的时间");
        const std::string q3 = questionName(f.Label8[i].caption());
        f.Text4[i].setAccessibleName(withPart(q3, unitOf(f.Label9[i].caption())));
        f.Text5[i].setAccessibleName(withPart(q3, unitOf(f.Label9[kRows + i].caption())));
        const std::string q7 = fractionQuestion(f.Label22[i], f.Label24[i], f.Label23[i]);
        f.Text9[i].setAccessibleName(withPart(q7, "分子"));
        f.Text10[i].setAccessibleName(withPart(q7, "分母"));
    }
    f.Text8.setAccessibleName(questionName(f.Label19.caption()));
}

}  // namespace zorvel
