#include "open_work.h"

#include "constants.h"
#include "user_events.h"

#include <algorithm>
#include <string>

namespace wb {

namespace {

void Click(Workbench& bench, Control control) {
    UserClick(bench, control);
}

void TypeConstants(Workbench& bench, const Work& work) {
    for (const ConstantInfo& row : kConstants) {
        UserEdit(bench, row.entry, BinaryTextIn(work, row.work));
    }
}

void TickConditions(Workbench& bench, const Work& work) {
    if (work.conditions == std::array<SelectionGrid, kConditionCount>{}) {
        return;
    }
    Click(bench, Control::SpeedButton3);
    for (int x = 0; x < kConditionCount; ++x) {
        for (int p = 0; p < kGridPositions; ++p) {
            if (work.conditions[static_cast<std::size_t>(x)][static_cast<std::size_t>(p)]) {
                DesignerBoxClick(bench, x, p);
            }
        }
    }
    WindowButtonClick(bench, Window::TForm4);
}

// The student would type the memories in write mode: main memory cell by cell ("Данные",
// "Такт", "Вперед" over zero cells, "Нач.Уст."), the microprogram word by word (the О/У bit
// under natural addressing, where its entry is shown, the other fields under forced addressing,
// which clears none of them, "Такт"; "Вперед" over zero words; "Естественная адресация",
// "Нач.Уст."). Each "Такт" stores what was typed, and the last clicks bring the addresses, the
// entries and the addressing back to where they stood, so those clicks leave the cells and the
// words stored and nothing else: they are stored directly. The tests hold the workbench this
// leaves against the one the clicks leave.
void StoreMemories(Workbench& bench, const Work& work) {
    MachineState& m = bench.machine;
    std::copy_n(work.mainMemory.begin(), kLastMainAddress, m.MainMemory.begin());
    std::copy_n(work.microMemory.begin(), kLastMicroAddress, m.MicroMemory.begin());
}

// From natural addressing, the clicks and shortcuts that reach each kept addressing.
void ChooseAddressing(Workbench& bench, WorkAddressing addressing) {
    switch (addressing) {
    case WorkAddressing::Natural:
        return;
    case WorkAddressing::ForcedTwo:
        Click(bench, Control::prinud);
        return;
    case WorkAddressing::Forced:
        Click(bench, Control::prinud);
        Click(bench, Control::two);
        return;
    case WorkAddressing::ForcedOne:
        Click(bench, Control::prinud);
        Click(bench, Control::two);
        Click(bench, Control::one);
        return;
    case WorkAddressing::ForcedNone:
        // "с одним адресом" ticked, then Shift+F2 withdraws it and Shift+F3 withdraws the
        // other option: forced addressing with neither forced rule.
        Click(bench, Control::prinud);
        Click(bench, Control::two);
        Click(bench, Control::one);
        PressShortcut(bench, Shortcut::ShiftF2);
        PressShortcut(bench, Shortcut::ShiftF3);
        return;
    }
}

int PositionOf(ConditionTerm term) {
    for (int p = 0; p < kGridPositions; ++p) {
        if (TermAtPosition(p) == term) {
            return p;
        }
    }
    return -1;
}

} // namespace

Work TakeWork(const Workbench& bench) {
    const MachineState& m = bench.machine;
    Work work;
    const AddressingMode& mode = m.addressing;
    if (mode.kind != AddressKind::Forced) {
        work.addressing = WorkAddressing::Natural;
    } else if (TwoAddressRuleInForce(mode)) {
        work.addressing =
            OneAddressRuleInForce(mode) ? WorkAddressing::Forced : WorkAddressing::ForcedTwo;
    } else {
        work.addressing =
            OneAddressRuleInForce(mode) ? WorkAddressing::ForcedOne : WorkAddressing::ForcedNone;
    }
    for (const ConstantInfo& row : kConstants) {
        StoreIn(work, row.work, ValueIn(m, row.machine));
    }
    for (std::size_t x = 0; x < work.conditions.size(); ++x) {
        const Condition& condition = m.conditions.conditions[x];
        for (int i = 0; i < condition.termCount; ++i) {
            const int p = PositionOf(condition.terms[static_cast<std::size_t>(i)]);
            if (p >= 0) {
                work.conditions[x][static_cast<std::size_t>(p)] = true;
            }
        }
    }
    work.mainMemory = m.MainMemory;
    work.mainMemory[kLastMainAddress] = Register{};
    work.microMemory = m.MicroMemory;
    work.microMemory[kLastMicroAddress] = MicroInstruction{};
    return work;
}

bool OpenWork(Workbench& bench, const Work& work) {
    if (!bench.panel.mainEnabled) {
        return false;
    }
    Workbench fresh;
    StartUp(fresh);
    TypeConstants(fresh, work);
    TickConditions(fresh, work);
    StoreMemories(fresh, work);
    ChooseAddressing(fresh, work.addressing);

    // The modeless windows stay as the student left them; an open listing shows the new work.
    fresh.panel.KeepWindowsOverOpening(bench.panel);
    if (fresh.panel.IsOpen(Window::TForm3)) {
        Click(fresh, Control::SpeedButton2);
    }
    bench = std::move(fresh);
    return true;
}

} // namespace wb
