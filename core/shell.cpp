/*
 * Prepares the main window for its first showing, opens and closes the secondary windows, and
 * hands the designer's conditions to the machine. The handlers act through the workbench: they
 * change machine or panel fields, and windows go through Panel::Open and Panel::Close. The trace
 * and diagram openers check that the main window is enabled; the button handlers make no such
 * check.
 */
#include "shell.h"

#include "cascade.h"
#include "field_entry.h"
#include "listing.h"
#include "micro_ops.h"

namespace wb {

void Panel1Click(Workbench& bench) {
    Panel& p = bench.panel;
    bench.machine.MicroAddress = 0;
    p.ShowNumber(Entry::Edit1, 0);
    p.Enable({Control::auto_, Control::nah, Control::sb}, false);
    SetWordCell(bench, kOuCell, 0);
    for (WordField group : {WordField::Lu, WordField::Address1, WordField::Address2}) {
        p.ShowGroup(group, false);
    }
    // Natural addressing's own rule withdraws both forced options and hides "Адрес 2".
    SelectRadio(bench, Control::est);
    p.Enable({Control::rew, Control::ff, Control::takt}, false);
}

void SpeedButton1Click(Workbench& bench) {
    bench.panel.Open(Window::TForm2);
}

void SpeedButton2Click(Workbench& bench) {
    // Built before the window opens, from microprogram memory as it is at this click.
    bench.panel.listing = BuildMicroListing(bench.machine.MicroMemory);
    bench.panel.Open(Window::TForm3);
}

void SpeedButton3Click(Workbench& bench) {
    bench.panel.Open(Window::TForm4);
}

void SpeedButton4Click(Workbench& bench) {
    bench.panel.Open(Window::TForm7);
}

void OpenTrace(Workbench& bench) {
    if (bench.panel.mainEnabled) {
        bench.panel.Open(Window::TForm8);
    }
}

void OpenDiagram(Workbench& bench) {
    if (bench.panel.mainEnabled) {
        bench.panel.Open(Window::TForm11);
    }
}

void Button1Click(Workbench& bench) {
    // Just raises a flag; nothing is closed or saved here.
    bench.panel.exitRequested = true;
}

void ErrorOkClick(Workbench& bench, Window window) {
    bench.panel.Close(window);
}

void DesignerButton1Click(Workbench& bench) {
    ConditionSet& set = bench.machine.conditions;
    // Accept must come first: the formulas shown next are read from the machine's set, not from
    // the designer.
    Accept(set, bench.panel.designer);
    bench.panel.ShowText(Entry::Edit14, FormulaText(set, 1));
    bench.panel.ShowText(Entry::Edit15, FormulaText(set, 2));
    bench.panel.ShowText(Entry::Edit16, FormulaText(set, 3));
    bench.panel.Close(Window::TForm4);
}

} // namespace wb
