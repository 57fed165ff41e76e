#pragma once

#include "bit_cells.h"
#include "machine_state.h"
#include "trace.h"
#include "workbench.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace runner {

// What to press once a file is open: the start address, then "Автомат" once, or "Такт"
// the given number of times.
struct RunPlan {
    std::uint8_t start = 0;
    std::optional<unsigned> ticks;
    bool trace = false; // keep the trace of the run (trace_report.h)
};

// What the workbench says after the run.
struct RunResult {
    wb::RunOutcome outcome = wb::RunOutcome::EndAddress; // Ticks when all the ticks were pressed
    unsigned steps = 0;                                  // microinstructions performed
    unsigned address = 0;                                // "Адрес микрокоманды"
    wb::Register a, b, c;
    wb::Counter ct1, ct2;
    std::array<wb::Register, wb::kMainMemoryCells> memory{};
    std::vector<wb::TraceLine> trace; // when the plan asks for it
};

// Runs an opened workbench as a user would: ticks "Выполнение" and "МК", steps forward to the
// start address, then presses "Автомат" once or "Такт" plan.ticks times, stopping early at an
// invalid command or when "Такт" is disabled by "(СТОП)".
RunResult RunOpened(wb::Workbench& workbench, const RunPlan& plan);

} // namespace runner
