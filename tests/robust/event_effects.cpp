/*
 * Predicts what a panel event amounts to on an observed state, without changing that state.
 * EffectOf passes edits, clicks and shortcuts to a function of their own and judges designer boxes
 * and window closings inside its visitor. Each path first asks whether the event can take hold, by
 * the main window being enabled, the control enabled, the field's group shown or the addressed
 * window open. If not, the answer is a default Effect, whose action is Nothing and whose other
 * members then mean nothing.
 */
#include "event_effects.h"

#include "reference_readings.h"

#include <algorithm>

namespace wb::robust {

// The order of modeTicks is fixed here: 0 to 3 are zap, vjp, mk0 and op. The two address options
// are read from the machine's addressing instead. A control without a case gives false, the same
// answer as a clear box.
bool BoxTicked(const Observed& o, Control control) {
    const AddressingMode& mode = o.machine.addressing;
    switch (control) {
    case Control::zap:
        return o.modeTicks[0];
    case Control::vjp:
        return o.modeTicks[1];
    case Control::mk0:
        return o.modeTicks[2];
    case Control::op:
        return o.modeTicks[3];
    case Control::one:
        return mode.oneAddress.ticked;
    case Control::two:
        return mode.twoAddress.ticked;
    default:
        return false;
    }
}

// The main window's own state is left out, so a caller such as OfClick has to test mainEnabled as
// well. The radio buttons est and prinud count as enabled in every state, while one and two follow
// what the addressing offers.
bool ControlEnabled(const Observed& o, Control control) {
    const AddressingMode& mode = o.machine.addressing;
    switch (control) {
    case Control::est:
    case Control::prinud:
        return true;
    case Control::one:
        return mode.oneAddress.offered;
    case Control::two:
        return mode.twoAddress.offered;
    default:
        return o.enabled[Index(control)];
    }
}

bool IsFieldEntry(Entry entry) {
    return std::find(kFieldEntries.begin(), kFieldEntries.end(), entry) != kFieldEntries.end();
}

bool IsDataEntry(Entry entry) {
    switch (entry) {
    case Entry::Edit25:
    case Entry::Edit26:
    case Entry::Edit27:
    case Entry::Edit28:
    case Entry::Edit29:
    case Entry::Edit30:
        return true;
    default:
        return false;
    }
}

// Inverts FieldEntry by trying each field, so there is no second table to keep in step with it.
std::optional<WordField> FieldOfEntry(Entry entry) {
    for (WordField field : kFields) {
        if (FieldEntry(field) == entry) {
            return field;
        }
    }
    return std::nullopt;
}

namespace {

Effect OfEdit(const Observed& o, const EditEvent& e) {
    const std::optional<WordField> field = FieldOfEntry(e.entry);
    // An entry that belongs to no field has no group to hide it. The test of field comes first
    // because *field may be read only when it holds a value.
    const bool shown = !field || o.groupShown[static_cast<std::size_t>(*field)];
    if (!o.mainEnabled || !InfoOf(e.entry).userEditable || !shown) {
        return {};
    }
    // The order decides: an entry is taken as a field first, then as data, and whatever is left is
    // a view.
    const Action action = IsFieldEntry(e.entry)  ? Action::EditField
                          : IsDataEntry(e.entry) ? Action::EditData
                                                 : Action::EditView;
    return {action, e.entry};
}

// A refused click returns the default Effect, but a click on the selected radio button returns
// Nothing with control filled in. Compare the action before the other members.
Effect OfClick(const Observed& o, Control control) {
    if (!o.mainEnabled || !ControlEnabled(o, control)) {
        return {};
    }
    Effect effect;
    effect.control = control;
    const AddressKind kind = o.machine.addressing.kind;
    switch (control) {
    case Control::takt:
        effect.action = Action::Tick;
        break;
    case Control::auto_:
        effect.action = Action::Auto;
        break;
    case Control::nah:
        effect.action = Action::InitialSetting;
        break;
    case Control::sb:
        effect.action = Action::Reset;
        break;
    case Control::rew:
        effect.action = Action::Back;
        break;
    case Control::ff:
        effect.action = Action::Forward;
        break;
    case Control::zap:
    case Control::vjp:
    case Control::mk0:
    case Control::op:
        effect.action = Action::ModeBox;
        break;
    case Control::est:
        // A click on the selected radio button runs nothing.
        effect.action = kind == AddressKind::Natural ? Action::Nothing : Action::Natural;
        break;
    case Control::prinud:
        effect.action = kind == AddressKind::Forced ? Action::Nothing : Action::Forced;
        break;
    case Control::one:
        effect.action = Action::OneAddress;
        break;
    case Control::two:
        effect.action = Action::TwoAddress;
        break;
    // This replaces the whole effect, so control has to be given again. Entry::Edit1 only fills
    // the place before it, since the members are set by position.
    case Control::SpeedButton1:
        effect = {Action::Open, Entry::Edit1, control, Window::TForm2};
        break;
    case Control::SpeedButton2:
        effect = {Action::Open, Entry::Edit1, control, Window::TForm3};
        break;
    case Control::SpeedButton3:
        effect = {Action::Open, Entry::Edit1, control, Window::TForm4};
        break;
    case Control::SpeedButton4:
        effect = {Action::Open, Entry::Edit1, control, Window::TForm7};
        break;
    case Control::Button1:
        effect.action = Action::Exit;
        break;
    }
    return effect;
}

// Only a disabled main window stops a shortcut; ControlEnabled is not asked. Ctrl+T is therefore a
// Tick even on a state where a click on a disabled takt gives Nothing.
Effect OfShortcut(const Observed& o, Shortcut shortcut) {
    if (!o.mainEnabled) {
        return {};
    }
    const bool natural = o.machine.addressing.kind == AddressKind::Natural;
    switch (shortcut) {
    case Shortcut::CtrlT:
        return {Action::Tick};
    case Shortcut::CtrlU:
        return {Action::Forward};
    case Shortcut::CtrlD:
        return {Action::Back};
    case Shortcut::CtrlA:
        return {Action::Auto};
    case Shortcut::CtrlR:
        return {Action::Reset};
    case Shortcut::F1:
        // The button's control goes along, so F1 and a click on SpeedButton1 give the same effect
        // in every member.
        return {Action::Open, Entry::Edit1, Control::SpeedButton1, Window::TForm2};
    case Shortcut::CtrlM:
        return {Action::Open, Entry::Edit1, Control::SpeedButton2, Window::TForm3};
    case Shortcut::CtrlL:
        return {Action::Open, Entry::Edit1, Control::SpeedButton3, Window::TForm4};
    // Unlike a click on est, this is Natural even when natural addressing is already selected.
    case Shortcut::ShiftF1:
        return {Action::Natural};
    case Shortcut::ShiftF2:
        return {Action::Forced};
    case Shortcut::ShiftF3:
        // Under natural addressing the forced options stay out of force.
        return {natural ? Action::Nothing : Action::OneAddress};
    case Shortcut::ShiftF4:
        return {natural ? Action::Nothing : Action::TwoAddress};
    case Shortcut::CtrlQ:
        return {Action::Exit};
    }
    return {};
}

} // namespace

// The visitor has one overload for each event kind; a new alternative in PanelEvent that none of
// them accepts fails to compile here.
Effect EffectOf(const Observed& o, const PanelEvent& event) {
    struct Visitor {
        const Observed& o;
        Effect operator()(const EditEvent& e) const { return OfEdit(o, e); }
        Effect operator()(const ClickEvent& e) const { return OfClick(o, e.control); }
        Effect operator()(const ShortcutEvent& e) const { return OfShortcut(o, e.shortcut); }
        Effect operator()(const DesignerBoxEvent& e) const {
            // Both numbers are signed and may lie outside the grid: a condition of -1 or a
            // position equal to kGridPositions ends in Nothing.
            const bool inGrid = e.condition >= 0 && e.condition < kConditionCount &&
                                e.position >= 0 && e.position < kGridPositions;
            // mainEnabled is not asked, because the designer takes its clicks while the main
            // window is disabled.
            if (!o.windowShown[Index(Window::TForm4)] || !inGrid) {
                return {};
            }
            Effect effect{Action::DesignerBox};
            effect.condition = e.condition;
            effect.position = e.position;
            return effect;
        }
        Effect operator()(const WindowButtonEvent& e) const { return Closing(e.window); }
        // The windows without a close box do on a window manager's close what their button does.
        Effect operator()(const WindowCloseEvent& e) const { return Closing(e.window); }
        Effect Closing(Window window) const {
            if (!o.windowShown[Index(window)]) {
                return {};
            }
            // Only action and window carry meaning here; the entry and control are the defaults,
            // written out to reach the fourth member.
            return {Action::Close, Entry::Edit1, Control::takt, window};
        }
    };
    return std::visit(Visitor{o}, event);
}

// The views point at string literals, so they stay valid for the whole run. The switch has no
// default, which lets a compiler warn when a new Action lacks a name.
std::string_view NameOf(Action action) {
    switch (action) {
    case Action::Nothing:
        return "nothing";
    case Action::EditField:
        return "field entry";
    case Action::EditData:
        return "register or data entry";
    case Action::EditView:
        return "typing into a view";
    case Action::Tick:
        return "tick";
    case Action::Auto:
        return "automatic run";
    case Action::Forward:
        return "forward";
    case Action::Back:
        return "back";
    case Action::InitialSetting:
        return "initial setting";
    case Action::Reset:
        return "reset";
    case Action::ModeBox:
        return "mode box";
    case Action::Natural:
        return "natural addressing";
    case Action::Forced:
        return "forced addressing";
    case Action::OneAddress:
        return "one-address option";
    case Action::TwoAddress:
        return "two-address option";
    case Action::Open:
        return "opening a window";
    case Action::Exit:
        return "exit";
    case Action::DesignerBox:
        return "designer box";
    case Action::Close:
        return "closing a window";
    }
    return "?";
}

} // namespace wb::robust
