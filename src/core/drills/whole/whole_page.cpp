#include "drills/whole/whole_page.h"

#include "app/form1.h"
#include "drills/pages.h"
#include "drills/whole/whole_topics.h"

namespace zorvel {

void myframe0(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const WholeTopic* topic = findWholeTopic(*name);
    if (topic == nullptr) return;  // a family node, or a name of another tab
    f.Frame1[0].setCaption(std::string(topic->caption));
    // The decoration comes back after a set whose long rows needed its room.
    f.Picture17.show();
    // Typed answers stay: only the "出 题" button empties the boxes of a whole-number set.
    ExerciseSet set{
        .topic = std::string(topic->name), .caption = std::string(topic->caption), .page = 0};
    for (int i = 0; i < kRows; ++i) {
        const WholeRow row = drawWholeRow(*topic, f.random());
        set.rows.push_back({.question = row.question, .closing = ")", .key = row.key});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage0, kPage0Marks);
}

void markPage0(Form1& f) {
    markPage(f, kPage0, kPage0Marks);
}

void installWholeNumberDrills(Form1& form) {
    form.setProcedure("myframe0", myframe0);
    form.setClickHandler(form.Command2, [&form] { markPage0(form); });
}

}  // namespace zorvel
