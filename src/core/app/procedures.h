#pragma once
// The one place where the window learns its procedures: every generator, content procedure and
// marker is registered here, so the window itself knows no drill.

#include <span>
#include <string_view>

namespace zorvel {

class Form1;

// Registers every procedure that is built, and the markers behind the submit buttons.
void installProcedures(Form1& form);

// Procedures that the dispatch table names but that are not built yet. The list only shrinks:
// a procedure leaves it in the commit that registers it.
std::span<const std::string_view> proceduresToBuild();

}  // namespace zorvel
