// Addressing types and the microinstruction formats they give.
#include "addressing.h"

#include "cascade.h"

namespace wb {

namespace {

// The natural formats, chosen by the О/У cell: the operational format shows MO and withdraws
// LU and "Адрес 1", clearing them; the control format shows LU and "Адрес 1" and hides MO.
void ShowNaturalFormat(Workbench& bench, FieldTexts texts) {
    Panel& p = bench.panel;
    const bool control = bench.machine.CurrentWord.Cell(kOuCell) == 1;
    p.ShowGroup(WordField::Mo, !control);
    p.ShowGroup(WordField::Lu, control);
    p.ShowGroup(WordField::Address1, control);
    if (!control) {
        ClearField(bench, WordField::Lu, texts);
        ClearField(bench, WordField::Address1, texts);
    }
}

} // namespace

void estClick(Workbench& bench) {
    bench.panel.ShowGroup(WordField::Ou, true);
    bench.panel.ShowGroup(WordField::Address2, false);
    ShowNaturalFormat(bench, FieldTexts::Rewrite);
    if (bench.machine.CurrentWord.Cell(kOuCell) == 1) {
        // Choosing natural addressing drops a control word's MO; the О/У rule keeps it.
        ClearField(bench, WordField::Mo);
    }
    SelectRadio(bench, Control::est);
    // Unticking may offer the other option and show "Адрес 2"; the next two steps undo that.
    SetBoxTicked(bench, Control::one, false);
    SetBoxTicked(bench, Control::two, false);
    bench.machine.addressing.oneAddress.offered = false;
    bench.machine.addressing.twoAddress.offered = false;
    ClearField(bench, WordField::Address2);
    bench.panel.ShowGroup(WordField::Address2, false);
}

void prinudClick(Workbench& bench) {
    SelectRadio(bench, Control::prinud);
    SetBoxTicked(bench, Control::two, true);
    bench.machine.addressing.oneAddress.offered = false;
    bench.machine.addressing.twoAddress.offered = true;
    // The О/У bit is hidden but kept: forced formats have no use for it.
    bench.panel.ShowGroup(WordField::Ou, false);
    bench.panel.ShowGroup(WordField::Mo, true);
    bench.panel.ShowGroup(WordField::Lu, true);
    bench.panel.ShowGroup(WordField::Address1, true);
    bench.panel.ShowGroup(WordField::Address2, true);
}

void oneClick(Workbench& bench) {
    AddressingMode& mode = bench.machine.addressing;
    if (mode.oneAddress.ticked) {
        mode.twoAddress.offered = false;
        bench.panel.ShowGroup(WordField::Address2, false);
        ClearField(bench, WordField::Address2);
    } else {
        mode.twoAddress.offered = true;
        bench.panel.ShowGroup(WordField::Address2, true);
    }
}

void twoClick(Workbench& bench) {
    AddressingMode& mode = bench.machine.addressing;
    if (mode.twoAddress.ticked) {
        mode.oneAddress.offered = false;
    } else {
        mode.oneAddress.offered = true;
    }
}

void OuBitChanged(Workbench& bench, FieldTexts texts) {
    // Under forced addressing the bit is hidden and the four forced fields stay as they are:
    // only the hidden О/У text follows the bit.
    const bool switchesFormat = bench.machine.addressing.kind != AddressKind::Forced;
    if (bench.machine.CurrentWord.Cell(kOuCell) == 0) {
        if (!bench.panel.TextOf(Entry::Edit34).empty()) {
            SetEntryText(bench, Entry::Edit34, U"0");
        }
    } else {
        SetEntryText(bench, Entry::Edit34, U"1");
    }
    if (switchesFormat) {
        // MO keeps its bits: a control microinstruction still performs its MO field.
        ShowNaturalFormat(bench, texts);
    }
}

} // namespace wb
