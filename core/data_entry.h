#pragma once

#include "workbench.h"

namespace wb {

// Register constants and memory data: the six binary texts and their bit cells.

// The change rules of the constants of RG A, RG B, RG C, CT1, CT2 and of "Данные".
void Edit25Change(Workbench& bench);
void Edit26Change(Workbench& bench);
void Edit27Change(Workbench& bench);
void Edit28Change(Workbench& bench);
void Edit29Change(Workbench& bench);
void Edit30Change(Workbench& bench);

// "Данные" takes only "0" and "1": any other typed character becomes "1".
char32_t Edit30KeyPress(char32_t c);

} // namespace wb
