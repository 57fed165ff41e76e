#include "shell.h"

#include "cascade.h"
#include "field_entry.h"
#include "listing.h"
#include "micro_ops.h"

namespace wb {

void Panel1Click(Workbench& wb) {
    Panel& p = wb.panel;
    wb.machine.MicroAddress = 0;
    p.ShowNumber(Entry::Edit1, 0);
    p.Enable({Control::auto_, Control::nah, Control::sb}, false);
    SetWordCell(wb, kOuCell, 0);
    for (WordField group : {WordField::Lu, WordField::Address1, WordField::Address2}) {
        p.ShowGroup(group, false);
    }
    // Natural addressing's own rule withdraws both forced options and hides "Адрес 2".
    SelectRadio(wb, Control::est);
    p.Enable({Control::rew, Control::ff, Control::takt}, false);
}

void SpeedButton1Click(Workbench& wb) {
    wb.panel.Open(Window::TForm2);
}

void SpeedButton2Click(Workbench& wb) {
    wb.panel.listing = BuildMicroListing(wb.machine.MicroMemory);
    wb.panel.Open(Window::TForm3);
}

void SpeedButton3Click(Workbench& wb) {
    wb.panel.OpenOverMain(Window::TForm4);
}

void SpeedButton4Click(Workbench& wb) {
    wb.panel.Open(Window::TForm7);
}

void Button1Click(Workbench& wb) {
    wb.panel.exitRequested = true;
}

void ErrorOkClick(Workbench& wb, Window window) {
    wb.panel.CloseOverMain(window);
}

void DesignerButton1Click(Workbench& wb) {
    ConditionSet& set = wb.machine.conditions;
    Accept(set, wb.panel.designer);
    wb.panel.ShowText(Entry::Edit14, FormulaText(set, 1));
    wb.panel.ShowText(Entry::Edit15, FormulaText(set, 2));
    wb.panel.ShowText(Entry::Edit16, FormulaText(set, 3));
    wb.panel.CloseOverMain(Window::TForm4);
}

} // namespace wb
