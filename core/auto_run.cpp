// The automatic run: execute steps one after another inside one user action.
#include "micro_ops.h"
#include "workbench.h"

namespace wb {

RunOutcome RunAutomatic(Workbench& wb) {
    MachineState& m = wb.machine;
    m.StopFlag = false;
    int steps = 0;
    int lastPerformed = -1; // the address of the last word performed
    OpViews views;
    RunOutcome outcome = RunOutcome::InfiniteLoop;
    // The four field texts are left as they were; only the cells follow the loaded words.
    wb.fieldTextsFrozen = true;
    for (;;) {
        LoadWord(wb, m.MicroMemory[m.MicroAddress]);
        const MicroOp* row = LookupMicroOpByMo(FieldValue(m.CurrentWord, WordField::Mo));
        if (row == nullptr) {
            outcome = RunOutcome::InvalidCommand;
            break;
        }
        Perform(m, row->op, views);
        lastPerformed = m.MicroAddress;
        NextAddress(m);
        if (++steps == kStepLimit) {
            m.StopFlag = true;
            outcome = RunOutcome::InfiniteLoop;
            break;
        }
        if (m.MicroAddress == kLastMicroAddress) {
            outcome = RunOutcome::EndAddress;
            break;
        }
        if (m.StopFlag) {
            outcome = RunOutcome::Stopped;
            break;
        }
    }
    wb.fieldTextsFrozen = false;
    // Nothing is drawn between steps, so the views are written once, as the last
    // completed step would have left them.
    ShowOpViews(wb, views);
    if (lastPerformed >= 0) {
        wb.panel.ShowNumber(Entry::Edit1, static_cast<unsigned>(lastPerformed));
        RefreshDecimalViews(wb);
    }
    wb.lastRunSteps = steps;
    return outcome;
}

void autoClick(Workbench& wb) {
    switch (RunAutomatic(wb)) {
    case RunOutcome::EndAddress:
    case RunOutcome::Stopped:
        return;
    case RunOutcome::InfiniteLoop:
        wb.panel.mainEnabled = false;
        wb.panel.Open(Window::TForm5);
        return;
    case RunOutcome::InvalidCommand:
        wb.panel.mainEnabled = false;
        wb.panel.Open(Window::TForm6);
        return;
    }
}

} // namespace wb
