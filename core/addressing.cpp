// Addressing types and the microinstruction formats they give.
#include "addressing.h"

#include "cascade.h"

namespace wb {

namespace {

// The natural formats, chosen by the О/У cell: the operational format shows MO and withdraws
// LU and "Адрес 1", clearing them; the control format shows LU and "Адрес 1" and hides MO.
void ShowNaturalFormat(Workbench& wb, FieldTexts texts) {
    Panel& p = wb.panel;
    const bool control = wb.machine.CurrentWord.Cell(kOuCell) == 1;
    p.ShowGroup(WordField::Mo, !control);
    p.ShowGroup(WordField::Lu, control);
    p.ShowGroup(WordField::Address1, control);
    if (!control) {
        ClearField(wb, WordField::Lu, texts);
        ClearField(wb, WordField::Address1, texts);
    }
}

} // namespace

void estClick(Workbench& wb) {
    wb.panel.ShowGroup(WordField::Ou, true);
    wb.panel.ShowGroup(WordField::Address2, false);
    ShowNaturalFormat(wb, FieldTexts::Rewrite);
    if (wb.machine.CurrentWord.Cell(kOuCell) == 1) {
        // Choosing natural addressing drops a control word's MO; the О/У rule keeps it.
        ClearField(wb, WordField::Mo);
    }
    SelectRadio(wb, Control::est);
    // Unticking may offer the other option and show "Адрес 2"; the next two steps undo that.
    SetBoxTicked(wb, Control::one, false);
    SetBoxTicked(wb, Control::two, false);
    wb.machine.addressing.oneAddress.offered = false;
    wb.machine.addressing.twoAddress.offered = false;
    ClearField(wb, WordField::Address2);
    wb.panel.ShowGroup(WordField::Address2, false);
}

void prinudClick(Workbench& wb) {
    SelectRadio(wb, Control::prinud);
    SetBoxTicked(wb, Control::two, true);
    wb.machine.addressing.oneAddress.offered = false;
    wb.machine.addressing.twoAddress.offered = true;
    // The О/У bit is hidden but kept: forced formats have no use for it.
    wb.panel.ShowGroup(WordField::Ou, false);
    wb.panel.ShowGroup(WordField::Mo, true);
    wb.panel.ShowGroup(WordField::Lu, true);
    wb.panel.ShowGroup(WordField::Address1, true);
    wb.panel.ShowGroup(WordField::Address2, true);
}

void oneClick(Workbench& wb) {
    AddressingMode& mode = wb.machine.addressing;
    if (mode.oneAddress.ticked) {
        mode.twoAddress.offered = false;
        wb.panel.ShowGroup(WordField::Address2, false);
        ClearField(wb, WordField::Address2);
    } else {
        mode.twoAddress.offered = true;
        wb.panel.ShowGroup(WordField::Address2, true);
    }
}

void twoClick(Workbench& wb) {
    AddressingMode& mode = wb.machine.addressing;
    if (mode.twoAddress.ticked) {
        mode.oneAddress.offered = false;
    } else {
        mode.oneAddress.offered = true;
    }
}

void OuBitChanged(Workbench& wb, FieldTexts texts) {
    // Under forced addressing the bit is hidden and the four forced fields stay as they are:
    // only the hidden О/У text follows the bit.
    const bool switchesFormat = wb.machine.addressing.kind != AddressKind::Forced;
    if (wb.machine.CurrentWord.Cell(kOuCell) == 0) {
        if (!wb.panel.TextOf(Entry::Edit34).empty()) {
            SetEntryText(wb, Entry::Edit34, U"0");
        }
    } else {
        SetEntryText(wb, Entry::Edit34, U"1");
    }
    if (switchesFormat) {
        // MO keeps its bits: a control microinstruction still performs its MO field.
        ShowNaturalFormat(wb, texts);
    }
}

} // namespace wb
