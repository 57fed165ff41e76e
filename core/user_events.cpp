#include "user_events.h"

namespace wb {

namespace {

std::optional<WordField> GroupOf(Entry entry) {
    switch (entry) {
    case Entry::Edit34:
        return WordField::Ou;
    case Entry::Edit24:
        return WordField::Mo;
    case Entry::Edit31:
        return WordField::Lu;
    case Entry::Edit32:
        return WordField::Address1;
    case Entry::Edit33:
        return WordField::Address2;
    default:
        return std::nullopt;
    }
}

void RunButton(Workbench& wb, Control control) {
    switch (control) {
    case Control::takt:
        taktClick(wb);
        return;
    case Control::auto_:
        autoClick(wb);
        return;
    case Control::nah:
        nahClick(wb);
        return;
    case Control::sb:
        sbClick(wb);
        return;
    case Control::rew:
        rewClick(wb);
        return;
    case Control::ff:
        ffClick(wb);
        return;
    case Control::SpeedButton1:
        SpeedButton1Click(wb);
        return;
    case Control::SpeedButton2:
        SpeedButton2Click(wb);
        return;
    case Control::SpeedButton3:
        SpeedButton3Click(wb);
        return;
    case Control::SpeedButton4:
        SpeedButton4Click(wb);
        return;
    case Control::Button1:
        Button1Click(wb);
        return;
    default:
        return;
    }
}

} // namespace

bool EntryShown(const Workbench& wb, Entry entry) {
    const std::optional<WordField> group = GroupOf(entry);
    return !group || wb.panel.Shown(*group);
}

ControlView ViewOf(const Workbench& wb, Control control) {
    const AddressingMode& mode = wb.machine.addressing;
    const Panel& p = wb.panel;
    switch (control) {
    case Control::est:
        return {true, mode.kind == AddressKind::Natural};
    case Control::prinud:
        return {true, mode.kind == AddressKind::Forced};
    case Control::one:
        return {mode.oneAddress.offered, mode.oneAddress.ticked};
    case Control::two:
        return {mode.twoAddress.offered, mode.twoAddress.ticked};
    case Control::zap:
        return {p.enabled[Index(control)], p.zapTicked};
    case Control::vjp:
        return {p.enabled[Index(control)], p.vjpTicked};
    case Control::mk0:
        return {p.enabled[Index(control)], p.mk0Ticked};
    case Control::op:
        return {p.enabled[Index(control)], p.opTicked};
    default:
        return {p.enabled[Index(control)], false};
    }
}

void UserEdit(Workbench& wb, Entry entry, Text text) {
    const EntryInfo& info = InfoOf(entry);
    if (!wb.panel.mainEnabled || !info.userEditable || !EntryShown(wb, entry)) {
        return;
    }
    if (entry == Entry::Edit30) {
        for (char32_t& c : text) {
            c = Edit30KeyPress(c);
        }
    }
    if (info.maxLength > 0 && text.size() > static_cast<std::size_t>(info.maxLength)) {
        text.resize(static_cast<std::size_t>(info.maxLength));
    }
    if (text == wb.panel.TextOf(entry)) {
        return; // no change, no change event
    }
    SetEntryText(wb, entry, text);
}

void UserClick(Workbench& wb, Control control) {
    if (!wb.panel.mainEnabled) {
        return;
    }
    const ControlView view = ViewOf(wb, control);
    if (!view.enabled) {
        return;
    }
    switch (InfoOf(control).kind) {
    case ControlKind::PushButton:
        RunButton(wb, control);
        return;
    case ControlKind::CheckBox:
        SetBoxTicked(wb, control, !view.ticked);
        return;
    case ControlKind::RadioButton:
        SelectRadio(wb, control);
        return;
    }
}

void PressShortcut(Workbench& wb, Shortcut shortcut) {
    if (!wb.panel.mainEnabled) {
        return;
    }
    // Shift+F3 and Shift+F4 act on forced addressing only: under natural addressing no forced
    // rule may come into force beside the natural one.
    const bool forced = wb.machine.addressing.kind == AddressKind::Forced;
    switch (shortcut) {
    case Shortcut::CtrlT:
        taktClick(wb);
        return;
    case Shortcut::CtrlU:
        ffClick(wb);
        return;
    case Shortcut::CtrlD:
        rewClick(wb);
        return;
    case Shortcut::CtrlA:
        autoClick(wb);
        return;
    case Shortcut::CtrlR:
        sbClick(wb);
        return;
    case Shortcut::F1:
        SpeedButton1Click(wb);
        return;
    case Shortcut::CtrlM:
        SpeedButton2Click(wb);
        return;
    case Shortcut::CtrlL:
        SpeedButton3Click(wb);
        return;
    case Shortcut::ShiftF1:
        estClick(wb);
        return;
    case Shortcut::ShiftF2:
        prinudClick(wb);
        return;
    case Shortcut::ShiftF3:
        if (forced) {
            oneClick(wb);
        }
        return;
    case Shortcut::ShiftF4:
        if (forced) {
            twoClick(wb);
        }
        return;
    case Shortcut::CtrlQ:
        Button1Click(wb);
        return;
    }
}

void DesignerBoxClick(Workbench& wb, int condition, int position) {
    if (!wb.panel.IsOpen(Window::TForm4) || condition < 0 || condition >= kConditionCount ||
        position < 0 || position >= kGridPositions) {
        return;
    }
    bool& box =
        wb.panel.designer[static_cast<std::size_t>(condition)][static_cast<std::size_t>(position)];
    box = !box;
}

void WindowButtonClick(Workbench& wb, Window window) {
    if (!wb.panel.IsOpen(window)) {
        return;
    }
    switch (window) {
    case Window::TForm4:
        DesignerButton1Click(wb);
        return;
    case Window::TForm5:
    case Window::TForm6:
        ErrorOkClick(wb, window);
        return;
    case Window::TForm2:
    case Window::TForm3:
    case Window::TForm7:
        wb.panel.windowShown[Index(window)] = false;
        return;
    }
}

void WindowCloseRequest(Workbench& wb, Window window) {
    WindowButtonClick(wb, window);
}

void MainWindowCloseRequest(Workbench& wb) {
    if (!wb.panel.mainEnabled) {
        return;
    }
    Button1Click(wb);
}

std::optional<Window> WindowHoldingMain(const Workbench& wb) {
    if (wb.panel.mainEnabled) {
        return std::nullopt;
    }
    for (Window window : {Window::TForm4, Window::TForm5, Window::TForm6}) {
        if (wb.panel.IsOpen(window)) {
            return window;
        }
    }
    return std::nullopt;
}

} // namespace wb
