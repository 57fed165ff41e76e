#pragma once

#include "machine_state.h"
#include "panel.h"

namespace wb {

// The one workbench: the machine and the panel that shows it. The application owns it; the
// rules of the workbench (cascade.h, field_entry.h, data_entry.h, addressing.h, tick.h,
// auto_run.h, modes.h, shell.h) work on it, and user_events.h delivers a user's actions to them.
struct Workbench {
    MachineState machine;
    Panel panel;
    // The microinstructions the last automatic run performed, for a report of the run.
    int lastRunSteps = 0;

    friend bool operator==(const Workbench&, const Workbench&) = default;
};

} // namespace wb
