// Each subject keeps its topics in one table, whatever kinds of row they are: every topic is found
// there as its own row, pointing at its kind's row of the same name. A name given twice would
// leave one topic unreachable.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "drills/divisors/divisors.h"
#include "drills/fractions/fractions.h"
#include "drills/interest/interest.h"
#include "drills/number_names/number_names.h"
#include "drills/operations/operations.h"
#include "drills/patterns/patterns.h"
#include "drills/time/time_page.h"

using namespace zorvel;

namespace {

struct Subject {
    std::string_view name;
    std::vector<std::string_view> topics;  // in table order
    std::size_t kindRows;                  // rows of the kinds' own tables together
    bool (*everyRowFindsItself)();
};

template <typename Table>
std::vector<std::string_view> namesOf(const Table& table) {
    std::vector<std::string_view> out;
    for (const auto& row : table.rules()) out.push_back(row.name);
    return out;
}

template <typename Table>
bool findsItself(const Table& table) {
    for (const auto& row : table.rules()) {
        if (table.find(row.name) != &row) return false;
        const bool sameName = std::visit(
            [&row](const auto* kind) { return kind != nullptr && kind->name == row.name; },
            row.rule);
        if (!sameName) return false;
    }
    return true;
}

template <typename Table>
bool plainFindsItself(const Table& table) {
    for (const auto& row : table.rules())
        if (table.find(row.name) != &row) return false;
    return true;
}

}  // namespace

TEST(Subjects, EveryTopicIsOneRowOfItsSubjectsTable) {
    const Subject subjects[] = {
        {"time", namesOf(timeSubject()),
         clockTopics().size() + singleTopics().size() + twoPartTopics().size(),
         [] { return findsItself(timeSubject()); }},
        {"patterns", namesOf(patternsSubject()), patternTopics().size() + tab4Topics().size(),
         [] { return findsItself(patternsSubject()); }},
        {"fractions", namesOf(fractionsSubject()),
         fractionTopics().size() + fractionPairTopics().size() + tab5Page2Topics().size(),
         [] { return findsItself(fractionsSubject()); }},
        {"operations", namesOf(operationsSubject()), chainTopics().size() + tab6Topics().size(),
         [] { return findsItself(operationsSubject()); }},
        {"divisors", namesOf(divisorsSubject()), gcdTopics().size() + divisorWordedTopics().size(),
         [] { return findsItself(divisorsSubject()); }},
        {"interest", namesOf(interestSubject()), interestSubject().rules().size(),
         [] { return plainFindsItself(interestSubject()); }},
        {"number names", namesOf(numberNamesSubject()), numberNamesSubject().rules().size(),
         [] { return plainFindsItself(numberNamesSubject()); }},
    };
    std::set<std::string_view> tab7;
    for (const Subject& s : subjects) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_EQ(s.topics.size(), s.kindRows) << "every kind's row is in the table once";
        const std::set<std::string_view> distinct(s.topics.begin(), s.topics.end());
        EXPECT_EQ(distinct.size(), s.topics.size()) << "a name given twice hides a topic";
        EXPECT_TRUE(s.everyRowFindsItself());
    }
    // Tab 7's procedure asks its three subjects in turn: a name in two of them would reach only
    // the first.
    for (const Subject& s : subjects) {
        if (s.name != "divisors" && s.name != "interest" && s.name != "number names") continue;
        for (std::string_view name : s.topics) {
            EXPECT_TRUE(tab7.insert(name).second) << name;
        }
    }
}
