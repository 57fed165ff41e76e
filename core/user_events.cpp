#include "user_events.h"

#include "addressing.h"
#include "auto_run.h"
#include "cascade.h"
#include "modes.h"
#include "shell.h"
#include "tick.h"

namespace wb {

bool EntryShown(const Workbench& wb, Entry entry) {
    const std::optional<WordField> group = FieldOf(entry);
    return !group || wb.panel.Shown(*group);
}

ControlView ViewOf(const Workbench& wb, Control control) {
    const ControlInfo& info = InfoOf(control);
    const AddressingMode& mode = wb.machine.addressing;
    const bool enabled = wb.panel.enabled[Index(control)];
    switch (info.kind) {
    case ControlKind::PushButton:
        return {enabled, false};
    case ControlKind::CheckBox:
        if (info.option != nullptr) {
            // The forced-addressing options are offered or withdrawn by the addressing rules.
            const AddressOption& option = mode.*info.option;
            return {option.offered, option.ticked};
        }
        return {enabled, wb.panel.*info.ticked};
    case ControlKind::RadioButton:
        return {true, mode.kind == info.selects};
    }
    return {enabled, false};
}

void StartUp(Workbench& wb) {
    Panel1Click(wb);
}

void UserEdit(Workbench& wb, Entry entry, Text text) {
    const EntryInfo& info = InfoOf(entry);
    if (!wb.panel.mainEnabled || !info.userEditable || !EntryShown(wb, entry)) {
        return;
    }
    if (info.keyPress != nullptr) {
        for (char32_t& c : text) {
            c = info.keyPress(c);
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
        InfoOf(control).rule(wb);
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
        wb.panel.Close(window);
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
