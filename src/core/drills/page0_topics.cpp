/*
 * Fills page 0 from a topic by drawing each row's question, closing text and key into one set,
 * then showing it.
 */
#include "drills/page0_topics.h"

#include "app/form1.h"
#include "drills/new_rows.h"
#include "drills/pages.h"

namespace zorvel {

void fillPage0Topic(Form1& f, const Page0Topic& topic) {
    openDrillPage(f, 0, topic.caption);
    f.Picture17.setVisible(!topic.wide);
    ExerciseSet set{
        .topic = std::string(topic.name), .caption = std::string(topic.caption), .page = 0};
    // Lives for one call, so questions are compared within this page only.
    QuestionsAsked asked;
    for (int i = 0; i < kRows; ++i) {
        const Page0Exercise row = asked.drawNew([&] { return topic.draw(f.random()); },
                                                [](const Page0Exercise& r) { return r.question; });
        f.Text1[i].setText({});
        set.rows.push_back({.question = row.question, .closing = row.closing, .key = row.key});
    }
    // The set is moved away here, so all rows must be in it by now.
    showSet(f, std::move(set));
    fitRows(f, kPage0, kPage0Marks);
}

}  // namespace zorvel
