#pragma once
// One lookup for every topic table: a table is a span of rules, each with the topic name it
// serves, and a topic is found by exact comparison of the whole name (no trimming, no folding).
// A subject whose topics come in several kinds of row keeps them in one SubjectTable.

#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvel {

template <typename Rule>
class TopicTable {
public:
    constexpr explicit TopicTable(std::span<const Rule> rules) : rules_(rules) {}

    // The rule named exactly `name`; nullptr when none is.
    constexpr const Rule* find(std::string_view name) const {
        for (const Rule& rule : rules_)
            if (std::string_view(rule.name) == name) return &rule;
        return nullptr;
    }
    constexpr bool contains(std::string_view name) const { return find(name) != nullptr; }
    constexpr std::span<const Rule> rules() const { return rules_; }

private:
    std::span<const Rule> rules_;
};

// A row of a subject whose topics come in several kinds: the topic's name and its row in its
// kind's table, which says how the topic is drawn and which page it fills.
template <typename... Kinds>
struct SubjectTopic {
    std::string_view name;
    std::variant<const Kinds*...> rule;
};

// A subject's one table: every row of each kind's table, the kinds in the order given. Built once;
// the kinds' tables are constant, so the rows never move.
template <typename... Kinds>
class SubjectTable {
public:
    explicit SubjectTable(std::span<const Kinds>... kinds) { (..., addRows(kinds)); }

    const SubjectTopic<Kinds...>* find(std::string_view name) const { return table().find(name); }
    std::span<const SubjectTopic<Kinds...>> rules() const { return rows_; }

private:
    template <typename Kind>
    void addRows(std::span<const Kind> kind) {
        for (const Kind& rule : kind) rows_.push_back({rule.name, &rule});
    }
    TopicTable<SubjectTopic<Kinds...>> table() const {
        return TopicTable<SubjectTopic<Kinds...>>(rows_);
    }

    std::vector<SubjectTopic<Kinds...>> rows_;
};

// The lambdas that handle a subject row's kinds, one for each, as one visitor for std::visit.
template <typename... Visitors>
struct KindVisitor : Visitors... {
    using Visitors::operator()...;
};

}  // namespace zorvel
