#pragma once

#include "workbench.h"

namespace wb {

// Register constants and memory data: the six binary texts and their bit cells.

// The change rule of a constant's entry (Edit25Change … Edit29Change for RG A, RG B, RG C, CT1
// and CT2, constants.h): the text read into the constant's cells.
void ReadConstant(Workbench& bench, Entry entry);
template <Entry entry> void ConstantChange(Workbench& bench) {
    ReadConstant(bench, entry);
}

// The change rule of "Данные".
void Edit30Change(Workbench& bench);

// "Данные" takes only "0" and "1": any other typed character becomes "1".
char32_t Edit30KeyPress(char32_t c);

} // namespace wb
