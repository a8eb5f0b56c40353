#pragma once
// Page 2 for the topics of this tab: ten new rows of "question = (", each closed by ")", marked
// by the page-2 marker's generic rule.

#include <string>
#include <string_view>
#include <utility>

#include "app/form1.h"
#include "drills/drill_page.h"
#include "drills/new_rows.h"
#include "drills/page2_marks.h"
#include "drills/pages.h"

namespace zorvel {

// `drawRow(i)` draws row i: a value with a `question` and a `key`.
template <typename DrawRow>
void fillWorkedRows(Form1& f, std::string_view name, DrawRow drawRow) {
    openDrillPage(f, 2, name);
    // The page-2 marker has no rule for these captions: the flag selects its generic rule.
    f.Label32.setCaption("1");
    ExerciseSet set{.topic = std::string(name), .caption = std::string(name), .page = 2};
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const auto row =
            asked.drawNew([&] { return drawRow(i); }, [](const auto& r) { return r.question; });
        f.Text3[i].setText({});
        set.rows.push_back({.question = row.question, .closing = ")", .key = row.key});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage2, page2Marks(f));
}

}  // namespace zorvel
