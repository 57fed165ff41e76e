#include "open_work.h"

#include "constants.h"
#include "user_events.h"

#include <string>

namespace wb {

namespace {

void Click(Workbench& wb, Control control) {
    UserClick(wb, control);
}

void SetTicked(Workbench& wb, Control box, bool ticked) {
    if (ViewOf(wb, box).ticked != ticked) {
        UserClick(wb, box);
    }
}

void TypeConstants(Workbench& wb, const Work& work) {
    for (const ConstantInfo& row : kConstants) {
        UserEdit(wb, row.entry, BinaryTextIn(work, row.work));
    }
}

void TickConditions(Workbench& wb, const Work& work) {
    if (work.conditions == std::array<SelectionGrid, kConditionCount>{}) {
        return;
    }
    Click(wb, Control::SpeedButton3);
    for (int x = 0; x < kConditionCount; ++x) {
        for (int p = 0; p < kGridPositions; ++p) {
            if (work.conditions[static_cast<std::size_t>(x)][static_cast<std::size_t>(p)]) {
                DesignerBoxClick(wb, x, p);
            }
        }
    }
    WindowButtonClick(wb, Window::TForm4);
}

// In write mode with the step target "ОП": "Данные" and "Такт" for each cell up to the last
// non-zero one, "Вперед" over zero cells, then "Нач.Уст." back to address 0.
void StoreMainMemory(Workbench& wb, const Work& work) {
    int last = -1;
    for (int a = 0; a < kLastMainAddress; ++a) {
        if (CellsValue(work.mainMemory[static_cast<std::size_t>(a)]) != 0) {
            last = a;
        }
    }
    if (last < 0) {
        return;
    }
    SetTicked(wb, Control::op, true);
    for (int a = 0; a <= last; ++a) {
        const Register cell = work.mainMemory[static_cast<std::size_t>(a)];
        if (CellsValue(cell) == 0) {
            Click(wb, Control::ff);
            continue;
        }
        UserEdit(wb, Entry::Edit30, BinaryText(cell));
        Click(wb, Control::takt);
    }
    Click(wb, Control::nah);
    SetTicked(wb, Control::op, false);
}

// In write mode with the step target "МК", word by word from address 0. The О/У bit is typed
// under natural addressing, where its entry is shown; the other four fields under forced
// addressing, which shows all four and clears none of them.
void StoreMicroprogram(Workbench& wb, const Work& work) {
    int last = -1;
    for (int a = 0; a < kLastMicroAddress; ++a) {
        if (work.microMemory[static_cast<std::size_t>(a)].Bits() != 0) {
            last = a;
        }
    }
    if (last < 0) {
        return;
    }
    SetTicked(wb, Control::mk0, true);
    for (int a = 0; a <= last; ++a) {
        const MicroInstruction word = work.microMemory[static_cast<std::size_t>(a)];
        if (word.Bits() == 0) {
            Click(wb, Control::ff);
            continue;
        }
        Click(wb, Control::est);
        UserEdit(wb, EntryOf(WordField::Ou), BinaryText(word, WordField::Ou));
        Click(wb, Control::prinud);
        for (WordField field : kWordFields) {
            if (field != WordField::Ou) {
                UserEdit(wb, EntryOf(field), BinaryText(word, field));
            }
        }
        Click(wb, Control::takt);
    }
    Click(wb, Control::est);
    Click(wb, Control::nah);
    SetTicked(wb, Control::mk0, false);
}

// From natural addressing, the clicks and shortcuts that reach each kept addressing.
void ChooseAddressing(Workbench& wb, WorkAddressing addressing) {
    switch (addressing) {
    case WorkAddressing::Natural:
        return;
    case WorkAddressing::ForcedTwo:
        Click(wb, Control::prinud);
        return;
    case WorkAddressing::Forced:
        Click(wb, Control::prinud);
        Click(wb, Control::two);
        return;
    case WorkAddressing::ForcedOne:
        Click(wb, Control::prinud);
        Click(wb, Control::two);
        Click(wb, Control::one);
        return;
    case WorkAddressing::ForcedNone:
        // "с одним адресом" ticked, then Shift+F2 withdraws it and Shift+F3 withdraws the
        // other option: forced addressing with neither forced rule.
        Click(wb, Control::prinud);
        Click(wb, Control::two);
        Click(wb, Control::one);
        PressShortcut(wb, Shortcut::ShiftF2);
        PressShortcut(wb, Shortcut::ShiftF3);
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

Work TakeWork(const Workbench& wb) {
    const MachineState& m = wb.machine;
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

bool OpenWork(Workbench& wb, const Work& work) {
    if (!wb.panel.mainEnabled) {
        return false;
    }
    Workbench fresh;
    StartUp(fresh);
    TypeConstants(fresh, work);
    TickConditions(fresh, work);
    SetTicked(fresh, Control::zap, true);
    StoreMainMemory(fresh, work);
    StoreMicroprogram(fresh, work);
    SetTicked(fresh, Control::zap, false);
    ChooseAddressing(fresh, work.addressing);

    // The modeless windows stay as the student left them; an open listing shows the new work.
    fresh.panel.KeepModelessWindows(wb.panel);
    if (fresh.panel.IsOpen(Window::TForm3)) {
        Click(fresh, Control::SpeedButton2);
    }
    wb = std::move(fresh);
    return true;
}

} // namespace wb
