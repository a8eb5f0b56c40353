#include "drills/whole/whole_page.h"

#include "common/numbers.h"
#include "drills/whole/whole_topics.h"
#include "form/form1.h"

namespace zorvel {

namespace {

// Draws the ten rows of a topic: question, closing bracket, key, and the box and bracket placed
// after the question as wide as it came out.
void fillRows(Form1& f, const WholeTopic& topic, bool emptyBoxes) {
    for (int i = 0; i < kRows; ++i) {
        WholeRow row = drawWholeRow(topic, f.random());
        f.Label33[i].setCaption(row.question);
        f.Label34[i].setCaption(")");
        f.answerKey[static_cast<std::size_t>(i)] = std::move(row.key);
        if (emptyBoxes) f.Text1[i].setText({});
        f.Text1[i].setLeft(f.Label33[i].left() + f.Label33[i].width());
        f.Label34[i].setLeft(f.Text1[i].left() + f.Text1[i].width());
    }
}

}  // namespace

void myframe0(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const WholeTopic* topic = findWholeTopic(*name);
    if (topic == nullptr) return;  // a family node, or a name of another tab
    f.Frame1[0].setCaption(std::string(topic->caption));
    // Typed answers stay: only the "出 题" button empties the boxes of a whole-number set.
    fillRows(f, *topic, false);
}

void myframe18(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const WholeTopic* topic = findGcdTopic(*name);
    if (topic == nullptr) return;
    f.Frame1[0].setCaption(std::string(topic->caption));
    f.mysub();
    f.Frame1[0].show();
    f.Label32.setCaption("1");
    fillRows(f, *topic, true);
}

void markPage0(Form1& f) {
    f.Command2.setEnabled(false);
    int right = 0;
    for (int i = 0; i < kRows; ++i) {
        f.Text1[i].setEnabled(false);
        const std::string& key = f.answerKey[static_cast<std::size_t>(i)];
        // Exact text: "017", "17:" and full-width digits are not "17".
        if (f.Text1[i].text() == key) {
            f.Label34[i].setCaption(") √");
            ++right;
        } else {
            f.Label34[i].setCaption(") × 正确答案是" + key);
        }
    }
    f.Label2.setCaption("您答对了" + spaced(right) + "道题，" + "用时" + spaced(f.elapsedSeconds) + "秒。");
}

void installWholeNumberDrills(Form1& form) {
    form.setProcedure("myframe0", myframe0);
    form.setProcedure("myframe18", myframe18);
    form.setClickHandler(form.Command2, [&form] { markPage0(form); });
}

}  // namespace zorvel
