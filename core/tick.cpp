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
        const MicroOp* row = LookupMicroOp(m.MoValueText());
        if (row == nullptr) {
            wb.panel.OpenOverMain(Window::TForm6);
            return;
        }
        OpViews views;
        Perform(m, row->op, views);
        ShowOpViews(wb, views);
    }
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
    const MicroInstruction word = m.CurrentWord;
    const auto a1 = static_cast<std::uint8_t>(FieldValue(word, WordField::Address1));
    const auto a2 = static_cast<std::uint8_t>(FieldValue(word, WordField::Address2));
    const unsigned lu = FieldValue(word, WordField::Lu);
    const bool control = FieldValue(word, WordField::Ou) == 1;
    const bool natural = IsNatural(m.addressing);
    const bool two = TwoAddressRuleInForce(m.addressing);
    const bool one = OneAddressRuleInForce(m.addressing);

    // The steps run in this order, each on the result of the ones before it.
    std::uint8_t next = m.MicroAddress;
    if (lu == 0 && two) {
        next = a1;
    }
    if (lu == 0 && one) {
        next = a1;
    }
    if (natural && !control) {
        ++next;
    }
    if (natural && control && lu == 0) {
        next = a1;
    }
    if (lu >= 1 && lu <= 3) {
        // The condition sees the registers as this step's microoperation left them.
        if (Evaluate(m, static_cast<int>(lu))) {
            if (two) {
                next = a2;
            }
            if (one) {
                next = static_cast<std::uint8_t>(a1 + 1);
            }
            if (natural && control) {
                next = a1;
            }
        } else {
            if (two) {
                next = a1;
            }
            if (one) {
                next = a1;
            }
            if (natural && control) {
                ++next;
            }
        }
    }
    m.MicroAddress = next;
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
