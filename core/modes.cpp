#include "modes.h"

#include "cascade.h"
#include "field_entry.h"
#include "micro_ops.h"
#include "tick.h"

namespace wb {

namespace {

void ShowStoredWord(Workbench& wb) {
    wb.panel.ShowNumber(Entry::Edit1, wb.machine.MicroAddress);
    ShowWord(wb, wb.machine.MicroMemory[wb.machine.MicroAddress]);
}

// Shows the main-memory cell at address in "Данные" and "Дан.".
void LoadMemoryCell(Workbench& wb, unsigned address) {
    MachineState& m = wb.machine;
    m.DataInput = m.MainMemory[address];
    SetEntryText(wb, Entry::Edit30, BinaryText(m.DataInput));
    wb.panel.ShowNumber(Entry::Edit13, CellsValue(m.DataInput));
}

} // namespace

RunMode CurrentRunMode(const Panel& panel) {
    if (panel.zapTicked) {
        return RunMode::Write;
    }
    return panel.vjpTicked ? RunMode::Execute : RunMode::None;
}

StepTarget CurrentStepTarget(const Panel& panel) {
    if (panel.mk0Ticked) {
        return StepTarget::Micro;
    }
    return panel.opTicked ? StepTarget::MainMemory : StepTarget::None;
}

void zapClick(Workbench& wb) {
    if (wb.panel.zapTicked) {
        wb.panel.Enable({Control::takt, Control::rew, Control::ff, Control::nah}, true);
        wb.panel.Enable({Control::vjp, Control::auto_}, false);
    } else {
        wb.panel.Enable({Control::vjp}, true);
        wb.panel.Enable({Control::nah, Control::takt, Control::rew, Control::ff}, false);
    }
}

void vjpClick(Workbench& wb) {
    if (wb.panel.vjpTicked) {
        wb.panel.Enable({Control::sb, Control::takt, Control::auto_}, true);
        wb.panel.Enable({Control::zap, Control::rew, Control::ff}, false);
    } else {
        wb.panel.Enable({Control::zap}, true);
        wb.panel.Enable({Control::sb, Control::takt, Control::auto_}, false);
    }
}

void mk0Click(Workbench& wb) {
    wb.panel.Enable({Control::op}, !wb.panel.mk0Ticked);
}
void opClick(Workbench& wb) {
    wb.panel.Enable({Control::mk0}, !wb.panel.opTicked);
}

void ffClick(Workbench& wb) {
    MachineState& m = wb.machine;
    if (wb.panel.opTicked) {
        if (m.DataEntryAddress < kLastMainAddress) {
            ++m.DataEntryAddress;
        }
        wb.panel.ShowNumber(Entry::Edit7, m.DataEntryAddress);
        LoadMemoryCell(wb, m.DataEntryAddress);
    }
    if (wb.panel.mk0Ticked) {
        if (m.MicroAddress == kLastMicroAddress) {
            return; // the fields keep what they hold, edited or not
        }
        ++m.MicroAddress;
        ShowStoredWord(wb);
    }
}

void rewClick(Workbench& wb) {
    MachineState& m = wb.machine;
    if (wb.panel.opTicked) {
        if (m.DataEntryAddress > 0) {
            --m.DataEntryAddress;
        }
        wb.panel.ShowNumber(Entry::Edit7, m.DataEntryAddress);
        LoadMemoryCell(wb, m.DataEntryAddress);
    }
    if (wb.panel.mk0Ticked) {
        if (m.MicroAddress > 0) {
            --m.MicroAddress;
        }
        ShowStoredWord(wb);
    }
}

void nahClick(Workbench& wb) {
    ZeroFieldTexts(wb);
    if (wb.panel.mk0Ticked) {
        wb.machine.MicroAddress = 0;
        wb.panel.ShowNumber(Entry::Edit1, 0);
    }
    if (wb.panel.opTicked) {
        wb.machine.DataEntryAddress = 0;
        wb.panel.ShowNumber(Entry::Edit7, 0);
        wb.panel.ShowNumber(Entry::Edit13, 0);
    }
}

void sbClick(Workbench& wb) {
    ZeroFieldTexts(wb);
    wb.panel.Enable({Control::takt}, true);
    MachineState& m = wb.machine;
    for (Register* reg : {&m.RgA, &m.RgB, &m.RgC}) {
        StoreValue(0, *reg);
    }
    StoreValue(0, m.Ct1);
    StoreValue(0, m.Ct2);
    if (wb.panel.mk0Ticked) {
        m.MicroAddress = 0;
        wb.panel.ShowNumber(Entry::Edit1, 0);
    }
    // Refreshed whatever the step target, so the views never show a value the registers
    // no longer hold.
    RefreshDecimalViews(wb);
}

} // namespace wb
