/*
 * Performs one clock tick on the bench: it stores a data word, executes a microinstruction or
 * writes one, as the panel's step target and run mode select. Each kind of step works directly on
 * the bench's machine, leaves a record in lastStep and updates the panel's entries. Executing
 * first loads the word, then performs its operation, and only then moves the address, because the
 * conditions read the registers the operation left.
 */
#include "tick.h"

#include "cascade.h"
#include "field_entry.h"
#include "micro_ops.h"
#include "modes.h"
#include "trace.h"

namespace wb {

namespace {

constexpr std::array<WordField, 4> kTextFields{WordField::Mo, WordField::Lu, WordField::Address1,
                                               WordField::Address2};

void DataEntryStep(Workbench& bench) {
    MachineState& m = bench.machine;
    // The record is made before the address advances, so it names the cell that receives the data.
    bench.lastStep = {.kind = StepKind::DataEntry,
                      .address = m.DataEntryAddress,
                      .performed = m.DataEntryAddress != kLastMainAddress,
                      .data = m.DataInput.Bits()};
    // The last address is a stopping place: nothing is stored there and the address does not
    // advance past it.
    if (m.DataEntryAddress == kLastMainAddress) {
        return;
    }
    m.MainMemory[m.DataEntryAddress] = m.DataInput;
    ++m.DataEntryAddress;
    bench.panel.ShowNumber(Entry::Edit7, m.DataEntryAddress);
    StoreValue(0, m.DataInput);
    SetEntryText(bench, Entry::Edit30, U"00000000");
}

void ExecuteStep(Workbench& bench) {
    MachineState& m = bench.machine;
    if (m.MicroAddress != kLastMicroAddress) {
        // ShowWord makes the fetched word the CurrentWord, which everything below reads.
        ShowWord(bench, m.MicroMemory[m.MicroAddress]);
        // The operation of the row whose Number is MoValueText.
        const std::optional<MicroOpKind> op = OperationOf(FieldValue(m.CurrentWord, WordField::Mo));
        // An MO without an operation changes no register and leaves MicroAddress in place, so
        // another tick meets the same word unless something is changed first.
        if (!op) {
            bench.lastStep = {.kind = StepKind::Invalid,
                              .address = m.MicroAddress,
                              .word = m.CurrentWord.Bits(),
                              .next = m.MicroAddress};
            bench.lastRunOutcome = RunOutcome::InvalidCommand;
            bench.panel.Open(Window::TForm6);
            return;
        }
        OpViews views;
        Perform(m, *op, views);
        ShowOpViews(bench, views);
        bench.lastRunOutcome = views.stopped ? RunOutcome::Stopped : RunOutcome::Ticks;
    } else {
        // At the last address no word is fetched or performed, yet the address rule below still
        // runs, on the CurrentWord left from before.
        bench.lastRunOutcome = RunOutcome::Ticks;
    }
    bench.lastRunAddress = m.MicroAddress;
    bench.panel.ShowNumber(Entry::Edit1, m.MicroAddress);
    RefreshDecimalViews(bench);
    // The explanation must come after Perform, to see the new registers, and before NextAddress,
    // which overwrites the MicroAddress it starts from. Both work from the same word, address and
    // rules, so the recorded next is the address the machine moves to.
    const ExplainedNext next =
        ExplainNextAddress(m.CurrentWord, m.MicroAddress, RulesOf(m.addressing),
                           [&m](int x) { return Evaluate(m, x); });
    bench.lastStep = {.kind = StepKind::Execute,
                      .address = m.MicroAddress,
                      .performed = m.MicroAddress != kLastMicroAddress,
                      .word = m.CurrentWord.Bits(),
                      .condition = next.condition,
                      .conditionValue = next.value,
                      .next = next.next,
                      .why = next.why};
    NextAddress(m);
}

void WriteStep(Workbench& bench) {
    MachineState& m = bench.machine;
    bench.lastStep = {.kind = StepKind::Write,
                      .address = m.MicroAddress,
                      .performed = m.MicroAddress != kLastMicroAddress,
                      .word = m.CurrentWord.Bits()};
    // The last address takes no word; the tick only shows the address again.
    if (m.MicroAddress == kLastMicroAddress) {
        bench.panel.ShowNumber(Entry::Edit1, m.MicroAddress);
        return;
    }
    m.MicroMemory[m.MicroAddress] = m.CurrentWord;
    ++m.MicroAddress;
    bench.panel.ShowNumber(Entry::Edit1, m.MicroAddress);
    // The next cell's word replaces CurrentWord, so a second tick without an edit in between
    // writes that cell's own word back and leaves it unchanged.
    ShowWord(bench, m.MicroMemory[m.MicroAddress]);
}

} // namespace

void ShowWord(Workbench& bench, MicroInstruction word) {
    // The О/У cell goes first; the cells that its rule clears are filled in again from the word.
    SetWordCells(bench, MicroInstruction::kMask, word.Bits());
    for (WordField field : kTextFields) {
        SetEntryText(bench, EntryOf(field), BinaryText(word, field));
    }
}

// The conditions are evaluated on the machine as it is at the call, so the operation must already
// have been performed.
void NextAddress(MachineState& m) {
    m.MicroAddress = NextAddressOf(m.CurrentWord, m.MicroAddress, RulesOf(m.addressing),
                                   [&m](int x) { return Evaluate(m, x); });
}

// With no step target, or no run mode for the micro target, the tick does nothing and lastStep
// keeps the earlier step.
void taktClick(Workbench& bench) {
    switch (CurrentStepTarget(bench.panel)) {
    case StepTarget::MainMemory:
        DataEntryStep(bench);
        return;
    case StepTarget::Micro:
        switch (CurrentRunMode(bench.panel)) {
        case RunMode::Execute:
            ExecuteStep(bench);
            return;
        case RunMode::Write:
            WriteStep(bench);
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
