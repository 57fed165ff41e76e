#pragma once

#include <cstdint>

namespace wb {

// The registers and counters of the operational unit as plain bytes, and the stop flag: what
// the microoperations and the conditions work on. A tick takes them from MachineState and puts
// them back; an automatic run keeps them in local variables for its length, since nothing can
// look at the machine during a run.
struct Unit {
    std::uint8_t a = 0, b = 0, c = 0; // RG A, RG B, RG C
    std::uint8_t ct1 = 0, ct2 = 0;    // CT1, CT2, five bits each
    bool stop = false;                // StopFlag
};

} // namespace wb
