/*
 * Sends a selected topic name to the page that draws it. myframe1 looks the name up in the joined
 * table, and std::visit picks the fill function from the kind of pointer the row holds, so a new
 * kind needs its own lambda there. The click handlers keep a reference to the form, which must
 * outlive them.
 */
#include "drills/time/time_page.h"

#include "app/form1.h"
#include "drills/page2_marks.h"

namespace zorvel {

const TimeSubject& timeSubject() {
    // Built on the first call and then shared; its rows point into the constant tables of the
    // three kinds.
    static const TimeSubject subject(clockTopics(), singleTopics(), twoPartTopics());
    return subject;
}

void myframe1(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const auto* topic = timeSubject().find(*name);
    // A family node or another tab's name is in the table nowhere and draws nothing.
    if (topic == nullptr) return;
    std::visit(KindVisitor{
                   [&f](const ClockTopic* clock) { fillClockPage(f, *clock); },
                   [&f](const SingleTopic* single) { fillSingleAnswerPage(f, *single); },
                   [&f](const TwoPartTopic* twoPart) { fillTwoPartPage(f, *twoPart); },
               },
               topic->rule);
}

void installTimeDrills(Form1& form) {
    form.setProcedure("myframe1", myframe1);
    form.setClickHandler(form.Command4, [&form] { markPage1(form); });
    form.setClickHandler(form.Command6, [&form] { markPage2(form); });
    form.setClickHandler(form.Command8, [&form] { markPage3(form); });
}

}  // namespace zorvel
