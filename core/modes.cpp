/*
 * Carries out the clicks on the mode boxes and the stepping buttons. Ticked flags on the panel
 * give the run mode and the step target, and each mode box's click enables what its mode uses and
 * locks the box it conflicts with. Stepping moves MicroAddress or DataEntryAddress in the machine,
 * then shows what that memory holds there. Initial setting and reset zero the field texts and
 * clear lastStep.
 */
#include "modes.h"

#include "cascade.h"
#include "field_entry.h"
#include "micro_ops.h"
#include "tick.h"

namespace wb {

namespace {

void ShowStoredWord(Workbench& bench) {
    bench.panel.ShowNumber(Entry::Edit1, bench.machine.MicroAddress);
    ShowWord(bench, bench.machine.MicroMemory[bench.machine.MicroAddress]);
}

// Shows the main-memory cell at address in "Данные" and "Дан.".
void LoadMemoryCell(Workbench& bench, unsigned address) {
    MachineState& m = bench.machine;
    // DataInput is set before the text because SetEntryText runs Edit30's change rule, which then
    // finds the machine already holding the cell.
    m.DataInput = m.MainMemory[address];
    SetEntryText(bench, Entry::Edit30, BinaryText(m.DataInput));
    bench.panel.ShowNumber(Entry::Edit13, CellsValue(m.DataInput));
}

} // namespace

RunMode CurrentRunMode(const Panel& panel) {
    // Write is tested first, so it wins should both boxes be ticked.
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

void zapClick(Workbench& bench) {
    if (bench.panel.zapTicked) {
        bench.panel.Enable({Control::takt, Control::rew, Control::ff, Control::nah}, true);
        bench.panel.Enable({Control::vjp, Control::auto_}, false);
    } else {
        // Unticking leaves auto_ disabled; vjpClick enables it again when its box is ticked.
        bench.panel.Enable({Control::vjp}, true);
        bench.panel.Enable({Control::nah, Control::takt, Control::rew, Control::ff}, false);
    }
}

void vjpClick(Workbench& bench) {
    if (bench.panel.vjpTicked) {
        bench.panel.Enable({Control::sb, Control::takt, Control::auto_}, true);
        bench.panel.Enable({Control::zap, Control::rew, Control::ff}, false);
    } else {
        bench.panel.Enable({Control::zap}, true);
        bench.panel.Enable({Control::sb, Control::takt, Control::auto_}, false);
    }
}

void mk0Click(Workbench& bench) {
    bench.panel.Enable({Control::op}, !bench.panel.mk0Ticked);
}
void opClick(Workbench& bench) {
    bench.panel.Enable({Control::mk0}, !bench.panel.opTicked);
}

void ffClick(Workbench& bench) {
    MachineState& m = bench.machine;
    if (bench.panel.opTicked) {
        // The address stops at kLastMainAddress instead of wrapping, and the cell is loaded again
        // even when the address did not move.
        if (m.DataEntryAddress < kLastMainAddress) {
            ++m.DataEntryAddress;
        }
        bench.panel.ShowNumber(Entry::Edit7, m.DataEntryAddress);
        LoadMemoryCell(bench, m.DataEntryAddress);
    }
    if (bench.panel.mk0Ticked) {
        // Here the last address ends the step without a reload, whereas rewClick at address 0
        // still calls ShowStoredWord.
        if (m.MicroAddress == kLastMicroAddress) {
            return; // the fields keep what they hold, edited or not
        }
        ++m.MicroAddress;
        ShowStoredWord(bench);
    }
}

void rewClick(Workbench& bench) {
    MachineState& m = bench.machine;
    if (bench.panel.opTicked) {
        // Without this test a step back from 0 would leave the memory's range.
        if (m.DataEntryAddress > 0) {
            --m.DataEntryAddress;
        }
        bench.panel.ShowNumber(Entry::Edit7, m.DataEntryAddress);
        LoadMemoryCell(bench, m.DataEntryAddress);
    }
    if (bench.panel.mk0Ticked) {
        if (m.MicroAddress > 0) {
            --m.MicroAddress;
        }
        ShowStoredWord(bench);
    }
}

void nahClick(Workbench& bench) {
    // The texts are zeroed, not loaded, so they need not match the word or cell stored at address
    // 0.
    ZeroFieldTexts(bench);
    bench.lastStep = {};
    if (bench.panel.mk0Ticked) {
        bench.machine.MicroAddress = 0;
        bench.panel.ShowNumber(Entry::Edit1, 0);
    }
    if (bench.panel.opTicked) {
        bench.machine.DataEntryAddress = 0;
        bench.panel.ShowNumber(Entry::Edit7, 0);
        bench.panel.ShowNumber(Entry::Edit13, 0);
    }
}

void sbClick(Workbench& bench) {
    ZeroFieldTexts(bench);
    bench.lastStep = {};
    bench.panel.Enable({Control::takt}, true);
    MachineState& m = bench.machine;
    for (Register* reg : {&m.RgA, &m.RgB, &m.RgC}) {
        StoreValue(0, *reg);
    }
    StoreValue(0, m.Ct1);
    StoreValue(0, m.Ct2);
    if (bench.panel.mk0Ticked) {
        m.MicroAddress = 0;
        bench.panel.ShowNumber(Entry::Edit1, 0);
    }
    // Refreshed whatever the step target, so the views never show a value the registers
    // no longer hold.
    RefreshDecimalViews(bench);
}

} // namespace wb
