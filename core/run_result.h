#pragma once

#include "bit_cells.h"
#include "machine_state.h"
#include "trace.h"
#include "workbench.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace wb {

// What to press once a file is open: the start address, then "Автомат" once, or "Такт"
// the given number of times.
struct RunPlan {
    std::uint8_t start = 0;
    std::optional<unsigned> ticks;

    friend bool operator==(const RunPlan&, const RunPlan&) = default;
    bool trace = false; // keep the trace of the run (trace_report.h)
};

// The most ticks a run presses "Такт".
inline constexpr unsigned kMaxTicks = 1'000'000;

// What the workbench says after the run.
struct RunResult {
    RunOutcome outcome = RunOutcome::EndAddress; // Ticks when all the ticks were pressed
    unsigned steps = 0;                          // microinstructions performed
    unsigned address = 0;                        // "Адрес микрокоманды"
    Register a, b, c;
    Counter ct1, ct2;
    std::array<Register, kMainMemoryCells> memory{};
    std::vector<TraceLine> trace; // when the plan asks for it
};

// Runs an opened workbench as a user would: ticks "Выполнение" and "МК", steps forward to the
// start address, then presses "Автомат" once or "Такт" plan.ticks times, stopping early at an
// invalid command or when "Такт" is disabled by "(СТОП)".
RunResult RunOpened(Workbench& workbench, const RunPlan& plan);

} // namespace wb
