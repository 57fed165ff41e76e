#include "auto_run.h"

#include "field_entry.h"
#include "micro_ops.h"
#include "tick.h"

namespace wb {

// The run as the rules give it, one after another: the reference of the fast loop in
// run_loop.cpp, which the workbench runs.
RunOutcome RunAutomaticByRules(Workbench& wb) {
    MachineState& m = wb.machine;
    m.StopFlag = false;
    int steps = 0;
    int lastPerformed = -1; // the address of the last word performed
    OpViews views;
    RunOutcome outcome = RunOutcome::InfiniteLoop;
    for (;;) {
        // The four field texts are left as they were; only the cells follow the loaded words.
        SetWordCells(wb, MicroInstruction::kMask, m.MicroMemory[m.MicroAddress].Bits(),
                     FieldTexts::Keep);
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
        wb.panel.OpenOverMain(Window::TForm5);
        return;
    case RunOutcome::InvalidCommand:
        wb.panel.OpenOverMain(Window::TForm6);
        return;
    }
}

} // namespace wb
