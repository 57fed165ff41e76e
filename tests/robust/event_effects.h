#pragma once

// What an event does, by the window toolkit's rules: the action it amounts to on the observed
// state, whatever the core makes of it.
#include "invariants.h"

#include <optional>
#include <string_view>

namespace wb::robust {

enum class Action {
    Nothing,
    EditField,
    EditData,
    EditView,
    Tick,
    Auto,
    Forward,
    Back,
    InitialSetting,
    Reset,
    ModeBox,
    Natural,
    Forced,
    OneAddress,
    TwoAddress,
    Open,
    Exit,
    DesignerBox,
    Close,
};

struct Effect {
    Action action = Action::Nothing;
    Entry entry = Entry::Edit1;
    Control control = Control::takt;
    Window window = Window::TForm2;
    int condition = 0;
    int position = 0;
};

Effect EffectOf(const Observed& o, const PanelEvent& event);
std::string_view NameOf(Action action);

bool BoxTicked(const Observed& o, Control control);
bool ControlEnabled(const Observed& o, Control control);
bool IsFieldEntry(Entry entry);
bool IsDataEntry(Entry entry);
// The field an entry shows, or nothing for an entry that is no field entry.
std::optional<WordField> FieldOfEntry(Entry entry);

} // namespace wb::robust
