#pragma once

#include "user_events.h"

#include <string>
#include <variant>

namespace wb::robust {

// One thing a user does to the workbench, as plain data: a session is a list of these, so the
// core driver below and a driver of the real windows can replay the same list.
struct EditEvent {
    Entry entry;
    Text text; // the entry's whole text after the user typed or pasted
};
struct ClickEvent {
    Control control;
};
struct ShortcutEvent {
    Shortcut shortcut;
};
struct DesignerBoxEvent {
    int condition; // 0..2
    int position;  // 0..43
};
struct WindowButtonEvent {
    Window window;
};
struct WindowCloseEvent {
    Window window;
};

using PanelEvent = std::variant<EditEvent, ClickEvent, ShortcutEvent, DesignerBoxEvent,
                                WindowButtonEvent, WindowCloseEvent>;

// Delivers the event through the core's user events.
void Apply(Workbench& bench, const PanelEvent& event);

// A readable one-line form, UTF-8: `UserEdit Edit24 "0101"`, `PressShortcut Ctrl+T`.
std::string Describe(const PanelEvent& event);

std::string_view NameOf(Shortcut shortcut);

} // namespace wb::robust
