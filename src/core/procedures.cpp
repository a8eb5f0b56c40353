#include "procedures.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/form1.h"
#include "content/dictionary.h"
#include "content/documents.h"
#include "content/games.h"
#include "drills/box_names.h"
#include "drills/decimal/decimal_page.h"
#include "drills/divisors/divisors.h"
#include "drills/fractions/fractions.h"
#include "drills/interest/interest.h"
#include "drills/number_names/number_names.h"
#include "drills/operations/operations.h"
#include "drills/patterns/pages6and8.h"
#include "drills/patterns/patterns.h"
#include "drills/time/time_page.h"
#include "drills/whole/whole_page.h"

namespace zorvel {

namespace {

// The tab "倍数与约数" shows three subjects on the whole-number page under one procedure. Each
// subject fills the page for a topic of its own table; a name none of them has draws nothing.
constexpr std::array<bool (*)(Form1&, std::string_view), 3> kTab7Subjects{
    fillDivisorsPage,
    fillInterestPage,
    fillNumberNamesPage,
};

void myframe18(Form1& f) {
    const std::optional<std::string> name = f.selectedTopic();
    if (!name) return;
    for (auto fill : kTab7Subjects)
        if (fill(f, *name)) return;
}

}  // namespace

void installProcedures(Form1& form) {
    installWholeNumberDrills(form);
    form.setProcedure("myframe18", myframe18);
    installTimeDrills(form);
    installDecimalDrills(form);
    installPatternDrills(form);
    installFractionDrills(form);
    installOperationDrills(form);
    installPages6And8(form);
    installGames(form);
    installDocuments(form);
    installDictionary(form);
    // The boxes' names follow the questions each procedure writes.
    nameAnswerBoxes(form);
    form.setAfterProcedure(nameAnswerBoxes);
}

}  // namespace zorvel
