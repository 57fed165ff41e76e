#pragma once

#include "machine_state.h"
#include "panel.h"
#include "step_taken.h"

#include <array>
#include <optional>
#include <string_view>

namespace wb {

// How a run ended: the four ends of an automatic run, and Ticks for a tick of the execute step
// that ended nothing (a run by ticks goes on). The words name the outcomes in reports and in
// checks files.
enum class RunOutcome { EndAddress, Stopped, EndlessLoop, InvalidCommand, Ticks };

struct RunOutcomeRow {
    RunOutcome outcome;
    std::string_view word;
};
inline constexpr std::array<RunOutcomeRow, 5> kRunOutcomes{{
    {RunOutcome::EndAddress, "end-address"},
    {RunOutcome::Stopped, "stopped"},
    {RunOutcome::EndlessLoop, "endless-loop"},
    {RunOutcome::InvalidCommand, "invalid-command"},
    {RunOutcome::Ticks, "ticks"},
}};

constexpr std::string_view RunOutcomeWord(RunOutcome outcome) {
    for (const RunOutcomeRow& row : kRunOutcomes) {
        if (row.outcome == outcome) {
            return row.word;
        }
    }
    return {};
}
constexpr std::optional<RunOutcome> RunOutcomeFromWord(std::string_view word) {
    for (const RunOutcomeRow& row : kRunOutcomes) {
        if (row.word == word) {
            return row.outcome;
        }
    }
    return std::nullopt;
}

// The one workbench: the machine and the panel that shows it. The application owns it; the
// rules of the workbench (cascade.h, field_entry.h, data_entry.h, addressing.h, tick.h,
// auto_run.h, modes.h, shell.h) work on it, and user_events.h delivers a user's actions to them.
struct Workbench {
    MachineState machine;
    Panel panel;
    // The last run, for a report of it: how it ended (the automatic run and each tick of the
    // execute step say), the microinstructions the automatic run performed, and the address
    // "Адрес микрокоманды" shows after it: of the last microinstruction performed, or where an
    // automatic run that performed none stood (a tick that finds an invalid command leaves it).
    RunOutcome lastRunOutcome = RunOutcome::EndAddress;
    int lastRunSteps = 0;
    std::uint8_t lastRunAddress = 0;
    // The step the last tick or automatic run took, for the diagram of the two units.
    StepTaken lastStep;

    friend bool operator==(const Workbench&, const Workbench&) = default;
};

} // namespace wb
