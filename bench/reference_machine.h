#pragma once

#include "auto_run.h"
#include "workbench.h"

#include <array>
#include <cstdint>

namespace wbbench {

// The same machine written for speed alone, as the practical limit of its simulation, and
// independently of the core's rules: words packed in integers, registers in bytes, a switch on
// the 6-bit code, conditions as masks, the run's values in local variables and its loop compiled
// for each addressing state. No panel, no texts. Used to measure how close the workbench's
// automatic run comes to it.
struct ReferenceMachine {
    std::uint8_t a = 0, b = 0, c = 0, ct1 = 0, ct2 = 0;
    std::uint8_t constA = 0, constB = 0, constC = 0, constCt1 = 0, constCt2 = 0;
    std::array<std::uint8_t, 33> memory{};
    std::array<std::uint32_t, 256> words{};
    std::uint8_t address = 0;
    bool stop = false;
    int steps = 0;
    bool natural = true, oneRule = false, twoRule = false;

    // A condition holds when every "one" bit is set and every "zero" bit is clear; one without
    // terms never holds.
    struct Condition {
        bool any = false;
        std::uint8_t aOnes = 0, bOnes = 0, cOnes = 0, ct1Ones = 0, ct1Zeros = 0, ct2Ones = 0,
                     ct2Zeros = 0;
    };
    std::array<Condition, 3> conditions{};

    static ReferenceMachine From(const wb::MachineState& machine);
};

// The automatic run of the workbench on the reference machine.
wb::RunOutcome RunReference(ReferenceMachine& m);

} // namespace wbbench
