#pragma once

#include <span>
#include <string_view>

namespace zorvel {

struct DispatchRow {
    int tab;                     // the currentTab the row applies to
    std::string_view topics;     // topic names separated by commas (searched as one text)
    std::string_view procedure;  // e.g. "myframe0"
};

std::span<const DispatchRow> dispatchRows();

}  // namespace zorvel
