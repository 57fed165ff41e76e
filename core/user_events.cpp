/*
 * Turns what a user does to the panel (edits, clicks, shortcuts, window closes) into calls of the
 * workbench's handlers, and works out what a renderer should show. Input aimed at the main window
 * first passes the panel's mainEnabled flag, while input for a secondary window needs that window
 * to be open. Clicks and edits then consult the same view functions the renderer uses, so what is
 * hidden or greyed out is also what refuses input. No state is held here: everything is read from
 * and written to the Workbench passed in.
 */
#include "user_events.h"

#include "addressing.h"
#include "auto_run.h"
#include "cascade.h"
#include "modes.h"
#include "save_question.h"
#include "shell.h"
#include "tick.h"

namespace wb {

bool EntryShown(const Workbench& bench, Entry entry) {
    // An entry that belongs to no word field has no group to follow and counts as shown.
    const std::optional<WordField> group = FieldOf(entry);
    return !group || bench.panel.Shown(*group);
}

EntryView EntryViewOf(const Workbench& bench, Entry entry, bool marked) {
    return {bench.panel.TextOf(entry), EntryShown(bench, entry), marked};
}

bool SameView(const EntryView& view, const Workbench& bench, Entry entry, bool marked) {
    // The flags are compared first, so the text is compared only when they agree.
    return view.marked == marked && view.shown == EntryShown(bench, entry) &&
           view.text == bench.panel.TextOf(entry);
}

ControlView ViewOf(const Workbench& bench, Control control) {
    const ControlInfo& info = InfoOf(control);
    const AddressingMode& mode = bench.machine.addressing;
    const bool enabled = bench.panel.enabled[Index(control)];
    switch (info.kind) {
    case ControlKind::PushButton:
        return {enabled, false};
    case ControlKind::CheckBox:
        // A check box without an option takes its tick from the panel member named in its row.
        if (info.option != nullptr) {
            // The forced-addressing options are offered or withdrawn by the addressing rules.
            const AddressOption& option = mode.*info.option;
            return {option.offered, option.ticked};
        }
        return {enabled, bench.panel.*info.ticked};
    case ControlKind::RadioButton:
        // The selection is derived from the addressing kind rather than stored per button, so
        // radio buttons have no tick of their own to keep in step.
        return {true, mode.kind == info.selects};
    }
    return {enabled, false};
}

void StartUp(Workbench& bench) {
    Panel1Click(bench);
}

void UserEdit(Workbench& bench, Entry entry, Text text) {
    const EntryInfo& info = InfoOf(entry);
    if (!bench.panel.mainEnabled || !info.userEditable || !EntryShown(bench, entry)) {
        return;
    }
    // Filtering and cutting come before the comparison below, so typing that they reduce to the
    // present text raises no change event.
    if (info.keyPress != nullptr) {
        for (char32_t& c : text) {
            c = info.keyPress(c);
        }
    }
    // A limit of zero or less means no limit; testing the sign first keeps a negative one from
    // turning into a huge size. With a limit of 8, ten characters keep their first eight.
    if (info.maxLength > 0 && text.size() > static_cast<std::size_t>(info.maxLength)) {
        text.resize(static_cast<std::size_t>(info.maxLength));
    }
    if (text == bench.panel.TextOf(entry)) {
        return; // no change, no change event
    }
    SetEntryText(bench, entry, text);
}

void UserClick(Workbench& bench, Control control) {
    if (!bench.panel.mainEnabled) {
        return;
    }
    // Taken before anything runs, so view.ticked is the state before the click and its negation is
    // the new one.
    const ControlView view = ViewOf(bench, control);
    if (!view.enabled) {
        return;
    }
    switch (InfoOf(control).kind) {
    case ControlKind::PushButton:
        // Called without a null test: every push button's row must carry a rule.
        InfoOf(control).rule(bench);
        return;
    case ControlKind::CheckBox:
        SetBoxTicked(bench, control, !view.ticked);
        return;
    case ControlKind::RadioButton:
        SelectRadio(bench, control);
        return;
    }
}

void PressShortcut(Workbench& bench, Shortcut shortcut) {
    if (!bench.panel.mainEnabled) {
        return;
    }
    // Shift+F3 and Shift+F4 act on forced addressing only: under natural addressing no forced
    // rule may come into force beside the natural one.
    const bool forced = bench.machine.addressing.kind == AddressKind::Forced;
    switch (shortcut) {
    case Shortcut::CtrlT:
        taktClick(bench);
        return;
    case Shortcut::CtrlU:
        ffClick(bench);
        return;
    case Shortcut::CtrlD:
        rewClick(bench);
        return;
    case Shortcut::CtrlA:
        autoClick(bench);
        return;
    case Shortcut::CtrlR:
        sbClick(bench);
        return;
    case Shortcut::F1:
        SpeedButton1Click(bench);
        return;
    case Shortcut::CtrlM:
        SpeedButton2Click(bench);
        return;
    case Shortcut::CtrlL:
        SpeedButton3Click(bench);
        return;
    case Shortcut::ShiftF1:
        estClick(bench);
        return;
    case Shortcut::ShiftF2:
        prinudClick(bench);
        return;
    case Shortcut::ShiftF3:
        if (forced) {
            oneClick(bench);
        }
        return;
    case Shortcut::ShiftF4:
        if (forced) {
            twoClick(bench);
        }
        return;
    case Shortcut::CtrlQ:
        Button1Click(bench);
        return;
    }
}

void DesignerBoxClick(Workbench& bench, int condition, int position) {
    // The range tests must precede the casts below, since -1 cast to std::size_t would index far
    // outside the grid.
    if (!bench.panel.IsOpen(Window::TForm4) || condition < 0 || condition >= kConditionCount ||
        position < 0 || position >= kGridPositions) {
        return;
    }
    bool& box =
        bench.panel
            .designer[static_cast<std::size_t>(condition)][static_cast<std::size_t>(position)];
    box = !box;
}

void WindowButtonClick(Workbench& bench, Window window) {
    if (!bench.panel.IsOpen(window)) {
        return;
    }
    switch (RowOf(window).answer) {
    case WindowAnswer::DesignerAccept:
        DesignerButton1Click(bench);
        return;
    case WindowAnswer::ErrorOk:
        ErrorOkClick(bench, window);
        return;
    case WindowAnswer::Close:
        bench.panel.Close(window);
        return;
    case WindowAnswer::SaveCancel:
        AnswerSaveQuestion(bench, SaveAnswer::Cancel);
        return;
    }
}

void WindowCloseRequest(Workbench& bench, Window window) {
    WindowButtonClick(bench, window);
}

void MainWindowCloseRequest(Workbench& bench) {
    if (!bench.panel.mainEnabled) {
        return;
    }
    Button1Click(bench);
}

std::optional<Window> WindowHoldingMain(const Workbench& bench) {
    if (bench.panel.mainEnabled) {
        return std::nullopt;
    }
    // If several such windows are open, the first in kWindows order is returned.
    for (const WindowRow& row : kWindows) {
        if (row.holdsMain && bench.panel.IsOpen(row.window)) {
            return row.window;
        }
    }
    // An empty result therefore does not prove that the main window is enabled: it may be disabled
    // with no holding window open.
    return std::nullopt;
}

} // namespace wb
