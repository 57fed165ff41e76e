#pragma once

#include "workbench.h"

namespace wb {

// The clock tick: one data-entry, execute or write step, and the next-address rule.

// Makes word the CurrentWord through SetWordCells, О/У cell first, then writes the four
// field texts of the word.
void ShowWord(Workbench& wb, MicroInstruction word);
// Forms the next microinstruction address from CurrentWord, the addressing and the conditions.
void NextAddress(MachineState& machine);
// "Такт": the step that the step target and the run mode choose.
void taktClick(Workbench& wb);

} // namespace wb
