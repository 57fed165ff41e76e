#pragma once

#include "workbench.h"

namespace wb {

// The automatic run: execute steps one after another inside one user action.

inline constexpr int kStepLimit = 254;

// Runs from MicroAddress until the end address, a stop, the step limit or an invalid command,
// and keeps its outcome, steps and last address in the workbench.
RunOutcome RunAutomatic(Workbench& bench);
// "Автомат": the run, and the error window its outcome calls for.
void autoClick(Workbench& bench);

} // namespace wb
