#include "drills/decimal/decimal_page.h"

#include "app/form1.h"
#include "drills/decimal/decimal_topics.h"
#include "drills/pages.h"

namespace zorvel {

void myframe14(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const DecimalTopic* topic = findDecimalTopic(*name);
    if (topic == nullptr) return;  // a family node draws nothing
    openDrillPage(f, 4, topic->caption);
    // The boxes are emptied but not enabled: after a marking only "出题" enables them again.
    ExerciseSet set{
        .topic = std::string(topic->name), .caption = std::string(topic->caption), .page = 4};
    for (int i = 0; i < kRows; ++i) {
        const DecimalRow row = drawDecimalRow(*topic, f.random());
        set.rows.push_back({.question = row.question, .closing = "）", .key = row.key});
        f.Text6[i].setText({});
    }
    showSet(f, std::move(set));
    fitRows(f, kPage4, kPage4Marks);
}

void markPage4(Form1& f) {
    markPage(f, kPage4, kPage4Marks);
}

void installDecimalDrills(Form1& form) {
    form.setProcedure("myframe14", myframe14);
    form.setClickHandler(form.Command10, [&form] { markPage4(form); });
}

}  // namespace zorvel
