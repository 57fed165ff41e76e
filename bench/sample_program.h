#pragma once

#include "workbench.h"

#include <cstdint>
#include <vector>

namespace wbbench {

// One word of a sample microprogram, by field values.
struct Word {
    unsigned ou, mo, lu, a1, a2;
};

std::uint32_t Pack(const Word& word);

// A loop over CT1 under natural addressing: the five const loads, then per pass a left and a
// right shift, a memory write and read, an addition, the CT1 increment and a test of
// X1 = CT1[0..4] (CT1 at 31); 253 microinstructions, the last one "(СТОП)".
std::vector<Word> CountingLoop();
inline constexpr int kCountingLoopSteps = 253;

// Stores the loop from address 0 of a started workbench, types its constants, accepts X1 and
// ticks "Выполнение" and "МК": ready for an automatic run at address 0.
void PrepareSample(wb::Workbench& workbench);

// A workbench after start-up, prepared with the loop.
wb::Workbench PreparedWorkbench();

} // namespace wbbench
