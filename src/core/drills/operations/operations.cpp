/*
 * Looks up the form's selected topic in one table over both topic kinds and calls the page filler
 * for that kind.
 */
#include "drills/operations/operations.h"

#include "app/form1.h"

namespace zorvel {

const OperationsSubject& operationsSubject() {
    static const OperationsSubject subject(chainTopics(), tab6Topics());
    return subject;
}

void myframe16(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    const auto* topic = operationsSubject().find(*name);
    if (topic == nullptr) return;  // a family node draws nothing
    // The visitor must accept each kind in OperationsSubject, so adding a kind there needs a
    // handler here.
    std::visit(KindVisitor{
                   [&f](const ChainTopic* chain) { fillChainPage(f, *chain); },
                   [&f](const Tab6Topic* expression) { fillExpressionPage(f, *expression); },
               },
               topic->rule);
}

void installOperationDrills(Form1& form) {
    form.setProcedure("myframe16", myframe16);
}

}  // namespace zorvel
