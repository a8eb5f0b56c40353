#include "drills/time/time_page.h"

#include "app/form1.h"
#include "drills/time/clock.h"
#include "drills/time/single_answer.h"
#include "drills/time/two_part.h"

namespace zorvel {

void myframe1(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    // A family node or another tab's name is in none of the tables and draws nothing.
    if (fillClockPage(f, *name)) return;
    if (fillSingleAnswerPage(f, *name)) return;
    fillTwoPartPage(f, *name);
}

void installTimeDrills(Form1& form) {
    form.setProcedure("myframe1", myframe1);
    form.setClickHandler(form.Command4, [&form] { markPage1(form); });
    form.setClickHandler(form.Command6, [&form] { markPage2(form); });
    form.setClickHandler(form.Command8, [&form] { markPage3(form); });
}

}  // namespace zorvel
