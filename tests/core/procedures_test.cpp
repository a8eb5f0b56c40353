// Every procedure that the dispatch table names is either registered or openly listed as still to
// build; a misspelt name in either place fails here instead of silently doing nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/dispatch_table.h"
#include "app/procedures.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

TEST(Procedures, EveryDispatchedProcedureIsRegisteredOrStillToBuild) {
    Rig rig(tab1Columns());
    const auto toBuild = proceduresToBuild();
    std::set<std::string> named;
    for (const DispatchRow& row : dispatchRows()) named.insert(std::string(row.procedure));
    for (const std::string& name : named) {
        const bool registered = rig.form.hasProcedure(name);
        const bool listed = std::find(toBuild.begin(), toBuild.end(), name) != toBuild.end();
        EXPECT_TRUE(registered || listed) << name << " is neither registered nor listed";
        EXPECT_FALSE(registered && listed) << name << " is built: take it off the list";
    }
    for (std::string_view name : toBuild)
        EXPECT_TRUE(named.count(std::string(name))) << name << " is not a dispatched procedure";
}

TEST(Procedures, TheWindowAloneKnowsNoDrill) {
    ScriptedRandom random;
    FixedMetrics metrics;
    MemoryOpener opener(tab1Columns());
    Form1 bare(Ports{random, metrics, opener}, "/opt/zorvel");
    for (const DispatchRow& row : dispatchRows())
        EXPECT_FALSE(bare.hasProcedure(std::string(row.procedure))) << row.procedure;
    Rig rig(tab1Columns());
    EXPECT_TRUE(rig.form.hasProcedure("myframe0"));
    EXPECT_TRUE(rig.form.hasProcedure("myframe18"));
}
