/*
 * Passes the form to each drill installer in turn, and keeps the constant list of names that
 * proceduresToBuild() hands out.
 */
#include "app/procedures.h"

#include <array>

#include "drills/decimal/decimal_page.h"
#include "drills/patterns/gcd.h"
#include "drills/time/time_page.h"
#include "drills/whole/whole_page.h"
#include "form/form1.h"

namespace zorvel {

namespace {

constexpr std::array<std::string_view, 9> kToBuild{
    "myframe15",  "myframe16",  "myframe17",  "myframe19",  "myframe110",
    "myframe111", "myframe112", "myframe113", "myframe114",
};

}  // namespace

void installProcedures(Form1& form) {
    installWholeNumberDrills(form);
    installGcdDrills(form);
    installTimeDrills(form);
    installDecimalDrills(form);
}

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const std::string_view> proceduresToBuild() { return kToBuild; }

}  // namespace zorvel
