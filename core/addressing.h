#pragma once

#include "field_entry.h"

namespace wb {

// Addressing types and the microinstruction formats they give.

void estClick(Workbench& wb);    // natural addressing
void prinudClick(Workbench& wb); // forced addressing
void oneClick(Workbench& wb);    // "с одним адресом"
void twoClick(Workbench& wb);    // "с двумя адресами"

// The О/У rule, run by SetWordCell when the О/У cell changes: under natural addressing the cell
// switches between the operational and the control format.
void OuBitChanged(Workbench& wb, FieldTexts texts);

} // namespace wb
