#pragma once

#include "workbench.h"

#include <optional>

namespace wb {

// What a user can do to the panel, delivered as the window toolkit would deliver it: a click on
// a disabled control, or anything aimed at the disabled main window, does nothing.

// The main window's first showing: the workbench as the student first meets it.
void StartUp(Workbench& bench);

// The entry's whole text after the user typed, pasted or deleted. Too long a text is cut to
// the entry's limit, a read-only entry refuses it, and "Данные" filters every character.
void UserEdit(Workbench& bench, Entry entry, Text text);

// A click: a check box toggles and runs its rule, a radio button becomes selected.
void UserClick(Workbench& bench, Control control);

// The invisible main menu's shortcuts (their keys and items: commands.h). They run their handler
// whatever the state of the button that runs the same handler, but only while the main window is
// enabled.
enum class Shortcut {
    CtrlT,
    CtrlU,
    CtrlD,
    CtrlA,
    CtrlR,
    F1,
    CtrlM,
    CtrlL,
    ShiftF1,
    ShiftF2,
    ShiftF3,
    ShiftF4,
    CtrlQ,
};
void PressShortcut(Workbench& bench, Shortcut shortcut);

// A click on one of the designer's 132 boxes: condition 0..2, grid position 0..43.
void DesignerBoxClick(Workbench& bench, int condition, int position);

// The single button of a secondary window ("OK", "Принять", the About window's button); for
// SaveQuestion, whose buttons answer through AnswerSaveQuestion, its Escape: "Отмена".
void WindowButtonClick(Workbench& bench, Window window);

// The window manager's close: the windows without a close box do what their button does,
// so the main window is never left disabled with nothing to enable it.
void WindowCloseRequest(Workbench& bench, Window window);

// The window manager's close of the main window: the exit, refused while the main window is
// disabled, as Ctrl+Q is then, so that an open designer or error window keeps its answer.
void MainWindowCloseRequest(Workbench& bench);

// The window that has disabled the main window (the condition designer or an error window),
// to be brought to the front whenever the user reaches for the main window.
std::optional<Window> WindowHoldingMain(const Workbench& bench);

// What a renderer shows of a control and of an entry, the same in both editions. The one rule
// for what counts as a change: a renderer sets a property of a widget or a page element only
// where it shows other than the view. A renderer may keep the view it last applied as a stand-in
// for what its widget shows (the desktop's does, and drops it when the widget changes itself,
// typed into or toggled by a click), so that an unchanged view spares the look at the widget.
struct ControlView {
    bool enabled;
    bool ticked; // check boxes ticked, radio buttons selected
    friend bool operator==(const ControlView&, const ControlView&) = default;
};
ControlView ViewOf(const Workbench& bench, Control control);

struct EntryView {
    Text text;
    bool shown;
    bool marked; // the last step of work changed it, and the user has the marking on
    friend bool operator==(const EntryView&, const EntryView&) = default;
};
EntryView EntryViewOf(const Workbench& bench, Entry entry, bool marked);
// Whether a view is the entry's now: EntryViewOf(bench, entry, marked) == view, without a copy.
bool SameView(const EntryView& view, const Workbench& bench, Entry entry, bool marked);

// Whether an entry is shown (the field entries follow their groups).
bool EntryShown(const Workbench& bench, Entry entry);

} // namespace wb
