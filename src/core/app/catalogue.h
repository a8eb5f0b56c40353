#pragma once
// The thirteen tabs and, per tab, the families of the topic tree and the rows they read.

#include <optional>
#include <span>
#include <string_view>

namespace zorvel {

struct Family {
    std::string_view key;    // root node key ("a", "a1", ...)
    std::string_view text;   // node text, also the column that feeds it
    int rows;                // rows 1..rows are read
    std::string_view fixed;  // a hard-coded single topic instead of a column; empty if none
};

struct TabCatalogue {
    int rowCount;
    std::span<const Family> families;
};

// tab is 1-based; nullopt outside 1..13.
std::optional<TabCatalogue> tabCatalogue(int tab);

// The table the tree is read from.
inline constexpr std::string_view kCatalogueTable = "加减乘除";
// The document that tab 11 opens first: the first story title.
inline constexpr std::string_view kFirstStoryTitle = "华罗庚自学成才";
// The exam paper that tab 12 opens first.
inline constexpr std::string_view kFirstExamPaper = "一年纪数学上册期中考试卷";

}  // namespace zorvel
