#pragma once

#include "field_entry.h"

namespace wb {

// Addressing types and the microinstruction formats they give.

void estClick(Workbench& bench);    // natural addressing
void prinudClick(Workbench& bench); // forced addressing
void oneClick(Workbench& bench);    // "с одним адресом"
void twoClick(Workbench& bench);    // "с двумя адресами"

// The О/У rule, run by SetWordCell when the О/У cell changes: under natural addressing the cell
// switches between the operational and the control format.
void OuBitChanged(Workbench& bench, FieldTexts texts);

} // namespace wb
