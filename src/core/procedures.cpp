#include "procedures.h"

#include "app/form1.h"
#include "content/dictionary.h"
#include "content/documents.h"
#include "content/games.h"
#include "drills/box_names.h"
#include "drills/decimal/decimal_page.h"
#include "drills/divisors/gcd.h"
#include "drills/fractions/unit_fractions.h"
#include "drills/operations/chained.h"
#include "drills/patterns/pages6and8.h"
#include "drills/patterns/patterns.h"
#include "drills/time/time_page.h"
#include "drills/whole/whole_page.h"

namespace zorvel {

void installProcedures(Form1& form) {
    installWholeNumberDrills(form);
    installGcdDrills(form);
    installTimeDrills(form);
    installDecimalDrills(form);
    installPatternDrills(form);
    installFractionDrills(form);
    installChainDrills(form);
    installPages6And8(form);
    installGames(form);
    installDocuments(form);
    installDictionary(form);
    // The boxes' names follow the questions each procedure writes.
    nameAnswerBoxes(form);
    form.setAfterProcedure(nameAnswerBoxes);
}

}  // namespace zorvel
