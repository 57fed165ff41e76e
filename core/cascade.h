#pragma once

#include "workbench.h"

namespace wb {

// The change cascade: a text, tick or selection set by a rule runs that control's own rule at
// once, nested inside the rule that set it, as the window toolkit does for a user's change.

// Writes an entry's text and runs its change rule, also when the text stays the same.
void SetEntryText(Workbench& bench, Entry entry, TextView text);
// Ticks or unticks a check box; its rule runs when its state changes.
void SetBoxTicked(Workbench& bench, Control box, bool ticked);
// Selects a radio button; its rule runs when it was not selected.
void SelectRadio(Workbench& bench, Control radio);

} // namespace wb
