#include "tick.h"

#include "cascade.h"
#include "field_entry.h"
#include "micro_ops.h"
#include "modes.h"

namespace wb {

namespace {

constexpr std::array<WordField, 4> kTextFields{WordField::Mo, WordField::Lu, WordField::Address1,
                                               WordField::Address2};

void DataEntryStep(Workbench& wb) {
    MachineState& m = wb.machine;
    if (m.DataEntryAddress == kLastMainAddress) {
        return;
    }
    m.MainMemory[m.DataEntryAddress] = m.DataInput;
    ++m.DataEntryAddress;
    wb.panel.ShowNumber(Entry::Edit7, m.DataEntryAddress);
    StoreValue(0, m.DataInput);
    SetEntryText(wb, Entry::Edit30, U"00000000");
}

void ExecuteStep(Workbench& wb) {
    MachineState& m = wb.machine;
    if (m.MicroAddress != kLastMicroAddress) {
        ShowWord(wb, m.MicroMemory[m.MicroAddress]);
        // The operation of the row whose Number is MoValueText.
        const std::optional<MicroOpKind> op = OperationOf(FieldValue(m.CurrentWord, WordField::Mo));
        if (!op) {
            wb.lastRunOutcome = RunOutcome::InvalidCommand;
            wb.panel.OpenOverMain(Window::TForm6);
            return;
        }
        OpViews views;
        Perform(m, *op, views);
        ShowOpViews(wb, views);
        wb.lastRunOutcome = views.stopped ? RunOutcome::Stopped : RunOutcome::Ticks;
    } else {
        wb.lastRunOutcome = RunOutcome::Ticks;
    }
    wb.lastRunAddress = m.MicroAddress;
    wb.panel.ShowNumber(Entry::Edit1, m.MicroAddress);
    RefreshDecimalViews(wb);
    NextAddress(m);
}

void WriteStep(Workbench& wb) {
    MachineState& m = wb.machine;
    if (m.MicroAddress == kLastMicroAddress) {
        wb.panel.ShowNumber(Entry::Edit1, m.MicroAddress);
        return;
    }
    m.MicroMemory[m.MicroAddress] = m.CurrentWord;
    ++m.MicroAddress;
    wb.panel.ShowNumber(Entry::Edit1, m.MicroAddress);
    ShowWord(wb, m.MicroMemory[m.MicroAddress]);
}

} // namespace

void ShowWord(Workbench& wb, MicroInstruction word) {
    // The О/У cell goes first; the cells that its rule clears are filled in again from the word.
    SetWordCells(wb, MicroInstruction::kMask, word.Bits());
    for (WordField field : kTextFields) {
        SetEntryText(wb, EntryOf(field), BinaryText(word, field));
    }
}

void NextAddress(MachineState& m) {
    m.MicroAddress = NextAddressOf(m.CurrentWord, m.MicroAddress, RulesOf(m.addressing),
                                   [&m](int x) { return Evaluate(m, x); });
}

void taktClick(Workbench& wb) {
    switch (CurrentStepTarget(wb.panel)) {
    case StepTarget::MainMemory:
        DataEntryStep(wb);
        return;
    case StepTarget::Micro:
        switch (CurrentRunMode(wb.panel)) {
        case RunMode::Execute:
            ExecuteStep(wb);
            return;
        case RunMode::Write:
            WriteStep(wb);
            return;
        case RunMode::None:
            return;
        }
        return;
    case StepTarget::None:
        return;
    }
}

} // namespace wb
