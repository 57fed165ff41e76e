#pragma once

// The line under the diagram of the two units: what a step did, in words, for everyone and for a
// screen reader ("RG A + RG B → RG A; X1 = 1 → Адрес 2 = 012").

#include "micro_ops.h"
#include "step_taken.h"
#include "text.h"
#include "workbench.h"

namespace wb {

// The line for a step; the memory cell a memory operation or a data-entry step moved is the
// diagram's (AddressedCell).
Text StepLine(const Workbench& bench, const StepTaken& step);

} // namespace wb
