#pragma once

#include "bit_cells.h"
#include "conditions.h"
#include "machine_state.h"
#include "micro_instruction.h"

#include <array>

namespace wb {

// The addressing a work is kept with, named by the next-address rules in force: every state
// the controls and shortcuts reach is kept as the one of these with the same rules.
enum class WorkAddressing {
    Natural,    // "Естественная адресация"
    ForcedTwo,  // the two-address rule alone ("с двумя адресами")
    ForcedOne,  // the one-address rule alone ("с одним адресом")
    Forced,     // both forced rules, no option ticked
    ForcedNone, // forced addressing with neither forced rule in force
};

// The student's work: what a workbench file keeps. The run's state (registers, counters,
// addresses, modes) is not part of it.
struct Work {
    WorkAddressing addressing = WorkAddressing::Natural;
    Register constA, constB, constC;
    Counter constCt1, constCt2;
    // X1, X2, X3 as the designer's grids: the terms a condition holds, in scan order.
    std::array<SelectionGrid, kConditionCount> conditions{};
    // Cell 32 and word 255 are never written by the machine and stay zero here.
    std::array<Register, kMainMemoryCells> mainMemory{};
    std::array<MicroInstruction, kMicroMemoryWords> microMemory{};

    friend bool operator==(const Work&, const Work&) = default;
};

} // namespace wb
