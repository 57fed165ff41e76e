// Addressing types and the microinstruction formats they give.
#include "workbench.h"

namespace wb {

namespace {

void ShowGroup(Workbench& wb, WordField group, bool shown) {
    wb.panel.groupShown[static_cast<std::size_t>(group)] = shown;
}

} // namespace

void SelectNatural(Workbench& wb) {
    ShowGroup(wb, WordField::Ou, true);
    ShowGroup(wb, WordField::Address2, false);
    if (wb.machine.CurrentWord.Cell(25) == 0) {
        ShowGroup(wb, WordField::Mo, true);
        ShowGroup(wb, WordField::Lu, false);
        ShowGroup(wb, WordField::Address1, false);
        ClearField(wb, WordField::Lu);
        ClearField(wb, WordField::Address1);
    } else {
        ShowGroup(wb, WordField::Mo, false);
        ClearField(wb, WordField::Mo);
        ShowGroup(wb, WordField::Lu, true);
        ShowGroup(wb, WordField::Address1, true);
    }
    SelectRadio(wb, Control::est);
    // Unticking may offer the other option and show "Адрес 2"; the next two steps undo that.
    SetBoxTicked(wb, Control::one, false);
    SetBoxTicked(wb, Control::two, false);
    wb.machine.addressing.oneAddress.offered = false;
    wb.machine.addressing.twoAddress.offered = false;
    ClearField(wb, WordField::Address2);
    ShowGroup(wb, WordField::Address2, false);
}

void SelectForced(Workbench& wb) {
    SelectRadio(wb, Control::prinud);
    SetBoxTicked(wb, Control::two, true);
    wb.machine.addressing.oneAddress.offered = false;
    wb.machine.addressing.twoAddress.offered = true;
    // The О/У bit is hidden but kept: forced formats have no use for it.
    ShowGroup(wb, WordField::Ou, false);
    ShowGroup(wb, WordField::Mo, true);
    ShowGroup(wb, WordField::Lu, true);
    ShowGroup(wb, WordField::Address1, true);
    ShowGroup(wb, WordField::Address2, true);
}

void ApplyOneAddress(Workbench& wb) {
    AddressingMode& mode = wb.machine.addressing;
    if (mode.oneAddress.ticked) {
        mode.twoAddress.offered = false;
        ShowGroup(wb, WordField::Address2, false);
        ClearField(wb, WordField::Address2);
    } else {
        mode.twoAddress.offered = true;
        ShowGroup(wb, WordField::Address2, true);
    }
}

void ApplyTwoAddress(Workbench& wb) {
    AddressingMode& mode = wb.machine.addressing;
    if (mode.twoAddress.ticked) {
        mode.oneAddress.offered = false;
    } else {
        mode.oneAddress.offered = true;
    }
}

// Kept out of line: the rule runs only when a loaded word switches format, and inlined into the
// cell writer it would weigh on every word an automatic run loads.
[[gnu::noinline]] void OuBitChanged(Workbench& wb) {
    // Under forced addressing the bit is hidden and the four forced fields stay as they are:
    // only the hidden О/У text follows the bit.
    const bool switchesFormat = wb.machine.addressing.kind != AddressKind::Forced;
    if (wb.machine.CurrentWord.Cell(25) == 0) {
        if (!wb.panel.TextOf(Entry::Edit34).empty()) {
            SetEntryText(wb, Entry::Edit34, U"0");
        }
        if (switchesFormat) {
            ShowGroup(wb, WordField::Mo, true);
            ShowGroup(wb, WordField::Lu, false);
            ShowGroup(wb, WordField::Address1, false);
            ClearField(wb, WordField::Lu);
            ClearField(wb, WordField::Address1);
        }
    } else {
        SetEntryText(wb, Entry::Edit34, U"1");
        if (switchesFormat) {
            // MO keeps its bits: a control microinstruction still performs its MO field.
            ShowGroup(wb, WordField::Mo, false);
            ShowGroup(wb, WordField::Lu, true);
            ShowGroup(wb, WordField::Address1, true);
        }
    }
}

void estClick(Workbench& wb) {
    SelectNatural(wb);
}
void prinudClick(Workbench& wb) {
    SelectForced(wb);
}
void oneClick(Workbench& wb) {
    ApplyOneAddress(wb);
}
void twoClick(Workbench& wb) {
    ApplyTwoAddress(wb);
}
void CheckBox41Click(Workbench& wb) {
    OuBitChanged(wb);
}

} // namespace wb
