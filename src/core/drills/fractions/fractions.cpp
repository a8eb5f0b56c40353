/*
 * Routes a chosen topic name to the filler for its kind of exercise. myframe17 looks the name up
 * in one table built from three topic lists and visits the rule found there, while
 * installFractionDrills registers that procedure and the click that marks page 7.
 */
#include "drills/fractions/fractions.h"

#include "app/form1.h"
#include "drills/pages.h"

namespace zorvel {

const FractionsSubject& fractionsSubject() {
    static const FractionsSubject subject(fractionTopics(), fractionPairTopics(),
                                          tab5Page2Topics());
    return subject;
}

void myframe17(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const auto* topic = fractionsSubject().find(*name);
    if (topic == nullptr) return;  // a family node draws nothing
    std::visit(KindVisitor{
                   [&f](const FractionTopic* unit) { fillUnitFractionPage(f, *unit); },
                   [&f](const FractionPairTopic* pair) { fillFractionPairPage(f, *pair); },
                   [&f](const Tab5Page2Topic* ratio) { fillRatioPage(f, *ratio); },
               },
               topic->rule);
}

void markPage7(Form1& f) {
    markPage(f, kPage7, kPage7Marks);
}

void installFractionDrills(Form1& form) {
    form.setProcedure("myframe17", myframe17);
    // The handler keeps a reference to the form, so the form must outlive it.
    form.setClickHandler(form.Command16, [&form] { markPage7(form); });
}

}  // namespace zorvel
