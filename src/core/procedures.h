#pragma once
// The one place where the window learns its procedures: every generator, content procedure and
// marker is registered here, so the window itself knows no drill.

namespace zorvel {

class Form1;

// Registers every procedure and the markers behind the submit buttons.
void installProcedures(Form1& form);

}  // namespace zorvel
