// Every procedure that the dispatch table names is registered; a misspelt name fails here instead
// of silently doing nothing.

#include "procedures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/dispatch_table.h"
#include "support/catalogue_fixture.h"
#include "support/rig.h"

using namespace zorvel;
using namespace zorvel::test;

// Several rows may name the same procedure, so the names go through a set and each is looked up,
// and reported, once.
TEST(Procedures, EveryDispatchedProcedureIsRegistered) {
    Rig rig(tab1Columns());
    std::set<std::string> named;
    for (const DispatchRow& row : dispatchRows()) named.insert(std::string(row.procedure));
    for (const std::string& name : named)
        EXPECT_TRUE(rig.form.hasProcedure(name)) << name << " is not registered";
}

// A Form1 built straight from its ports must know none of the table's procedures, while the one
// inside a Rig knows them. Registration is thus a step of its own after construction, and a window
// that skips it finds no procedure to run.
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
