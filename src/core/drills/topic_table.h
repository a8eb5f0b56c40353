#pragma once
// One lookup for every topic table: a table is a span of rules, each with the topic name it
// serves, and a topic is found by exact comparison of the whole name (no trimming, no folding).

#include <span>
#include <string_view>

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

}  // namespace zorvel
