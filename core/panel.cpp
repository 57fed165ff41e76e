/*
 * Holds the fixed tables that describe the main window's entries, word fields and controls, and
 * the parts of Panel that rest on them. Each table is indexed directly by its enum, so
 * compile-time checks below the tables prove the row order and the consistency of each row before
 * any lookup relies on it. A new Panel takes its starting texts from the entry table; name lookups
 * search the rows and return nothing when no name matches. The rules in the rows connect a user's
 * edit or click to the functions of the other modules.
 */
#include "panel.h"

#include "addressing.h"
#include "auto_run.h"
#include "constants.h"
#include "data_entry.h"
#include "field_entry.h"
#include "modes.h"
#include "shell.h"
#include "tick.h"

namespace wb {

namespace {

// The decimal views, the formulas and the address view: the program writes them and never
// reads them back.
void ViewOnly(Workbench&) {}

// A constant's entry: as wide as its register or counter (its row in constants.h), all zeros.
template <Entry entry> constexpr EntryInfo ConstantEntry(std::string_view name) {
    // Evaluated for each instantiation, so naming an entry that has no row of its own in the
    // constants table stops the build.
    static_assert(ConstantOf(entry).entry == entry, "not a constant's entry");
    constexpr std::u32string_view kZeros = U"00000000";
    // The width serves as both typing limit and length of the initial text: a width of 4 gives a
    // limit of 4 and the text 0000. As kZeros has eight digits, a wider register would start with
    // a text shorter than its limit.
    const int width = ConstantOf(entry).machine.Width();
    return {entry, name,
            width, kZeros.substr(0, static_cast<std::size_t>(width)),
            true,  ConstantChange<entry>};
}

using CK = ControlKind;
using Field = WordField;

// Rows must follow the order of Entry, since InfoOf and the Panel constructor index by position.
// The columns are entry, name, typing limit (0 for none), initial text, whether the user may edit,
// the change rule and, for Edit30 alone, a key filter. A forgotten row does not compile, because
// Rule has no default value.
constexpr std::array<EntryInfo, kEntryCount> kEntries{{
    {Entry::Edit1, "Edit1", 0, U"0", false, ViewOnly},
    {Entry::Edit2, "Edit2", 0, U"0", true, ViewOnly},
    {Entry::Edit3, "Edit3", 0, U"0", true, ViewOnly},
    {Entry::Edit4, "Edit4", 0, U"0", true, ViewOnly},
    {Entry::Edit5, "Edit5", 0, U"0", true, ViewOnly},
    {Entry::Edit6, "Edit6", 0, U"0", true, ViewOnly},
    {Entry::Edit7, "Edit7", 0, U"0", true, ViewOnly},
    {Entry::Edit13, "Edit13", 0, U"0", true, ViewOnly},
    {Entry::Edit14, "Edit14", 0, U"", false, ViewOnly},
    {Entry::Edit15, "Edit15", 0, U"", false, ViewOnly},
    {Entry::Edit16, "Edit16", 0, U"", false, ViewOnly},
    {Entry::Edit24, "Edit24", 6, U"000000", true, Edit24Change},
    ConstantEntry<Entry::Edit25>("Edit25"),
    ConstantEntry<Entry::Edit26>("Edit26"),
    ConstantEntry<Entry::Edit27>("Edit27"),
    ConstantEntry<Entry::Edit28>("Edit28"),
    ConstantEntry<Entry::Edit29>("Edit29"),
    {Entry::Edit30, "Edit30", 8, U"00000000", true, Edit30Change, Edit30KeyPress},
    {Entry::Edit31, "Edit31", 3, U"000", true, Edit31Change},
    {Entry::Edit32, "Edit32", 8, U"00000000", true, Edit32Change},
    {Entry::Edit33, "Edit33", 8, U"00000000", true, Edit33Change},
    {Entry::Edit34, "Edit34", 1, U"0", true, Edit34Change},
}};

// Unlike the other tables, a forgotten row here would compile as an empty one; its empty caption
// then fails EveryFieldHasOneEntry.
constexpr std::array<FieldInfo, kWordFields.size()> kFields{{
    {Field::Ou, Entry::Edit34, "О/У"},
    {Field::Mo, Entry::Edit24, "Поле МО"},
    {Field::Lu, Entry::Edit31, "ЛУ"},
    {Field::Address1, Entry::Edit32, "Адрес 1"},
    {Field::Address2, Entry::Edit33, "Адрес 2"},
}};

// After the rule come up to three places for state: a ticked flag in Panel, an option in
// AddressingMode, or the address kind a radio button selects. The two nullptr values in the radio
// rows skip the first two places to reach the third.
constexpr std::array<ControlInfo, kControlCount> kControls{{
    {Control::takt, "takt", CK::PushButton, taktClick},
    {Control::auto_, "auto", CK::PushButton, autoClick},
    {Control::nah, "nah", CK::PushButton, nahClick},
    {Control::sb, "sb", CK::PushButton, sbClick},
    {Control::rew, "rew", CK::PushButton, rewClick},
    {Control::ff, "ff", CK::PushButton, ffClick},
    {Control::zap, "zap", CK::CheckBox, zapClick, &Panel::zapTicked},
    {Control::vjp, "vjp", CK::CheckBox, vjpClick, &Panel::vjpTicked},
    {Control::mk0, "mk0", CK::CheckBox, mk0Click, &Panel::mk0Ticked},
    {Control::op, "op", CK::CheckBox, opClick, &Panel::opTicked},
    {Control::est, "est", CK::RadioButton, estClick, nullptr, nullptr, AddressKind::Natural},
    {Control::prinud, "prinud", CK::RadioButton, prinudClick, nullptr, nullptr,
     AddressKind::Forced},
    {Control::one, "one", CK::CheckBox, oneClick, nullptr, &AddressingMode::oneAddress},
    {Control::two, "two", CK::CheckBox, twoClick, nullptr, &AddressingMode::twoAddress},
    {Control::SpeedButton1, "SpeedButton1", CK::PushButton, SpeedButton1Click},
    {Control::SpeedButton2, "SpeedButton2", CK::PushButton, SpeedButton2Click},
    {Control::SpeedButton3, "SpeedButton3", CK::PushButton, SpeedButton3Click},
    {Control::SpeedButton4, "SpeedButton4", CK::PushButton, SpeedButton4Click},
    {Control::Button1, "Button1", CK::PushButton, Button1Click},
}};

// Every row in its enum's place, with a name; each box and radio button says where
// its state lives, and no push button claims a state.
constexpr bool EntriesAreWhole() {
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const EntryInfo& row = kEntries[i];
        // The last comparison works both ways: a view must carry ViewOnly, and an entry after
        // Edit16 must not. So Edit30, at index 17, would fail here if it were given ViewOnly.
        if (Index(row.entry) != i || row.name.empty() || row.maxLength < 0 ||
            IsView(row.entry) != (row.change == Rule(ViewOnly))) {
            return false;
        }
    }
    return true;
}

constexpr bool StateIsWhereTheKindSays(const ControlInfo& row) {
    // The inequality acts as an exclusive or: a check box needs a ticked flag or an addressing
    // option, but not both, as two homes for one state could disagree.
    const bool box = (row.ticked != nullptr) != (row.option != nullptr);
    const bool none = row.ticked == nullptr && row.option == nullptr;
    switch (row.kind) {
    case ControlKind::PushButton:
        return none && row.selects == AddressKind::None;
    case ControlKind::CheckBox:
        return box && row.selects == AddressKind::None;
    case ControlKind::RadioButton:
        return none && row.selects != AddressKind::None;
    }
    // Reached only by a kind outside the enum, which then fails the check.
    return false;
}

constexpr bool ControlsAreWhole() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlInfo& row = kControls[i];
        if (Index(row.control) != i || row.name.empty() || !StateIsWhereTheKindSays(row)) {
            return false;
        }
    }
    return true;
}

// Each of the five fields in its place, shown by an entry of its own that the user types into.
constexpr bool EveryFieldHasOneEntry() {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const FieldInfo& row = kFields[i];
        if (row.field != kWordFields[i] || row.caption.empty() ||
            !kEntries[Index(row.entry)].userEditable) {
            return false;
        }
        // Comparing with the earlier rows is enough to find any shared entry. FieldOf depends on
        // this, since it returns the first row that matches.
        for (std::size_t other = 0; other < i; ++other) {
            if (kFields[other].entry == row.entry) {
                return false;
            }
        }
    }
    return true;
}

// These run when compiling, so a misplaced row breaks the build instead of making InfoOf return
// another item's row.
static_assert(EntriesAreWhole(),
              "an entry row is out of place, lacks its name, or is a view with a rule");
static_assert(EveryFieldHasOneEntry(), "a field has no entry, or more than one");
static_assert(ControlsAreWhole(), "a control row is out of place, lacks its rule or its state");

} // namespace

void Panel::ShowNumber(ViewEntry view, unsigned value) {
    // Written straight into texts_, so no change rule runs; the ViewEntry parameter keeps editable
    // entries, whose rules must run, from being passed here.
    texts_[Index(view.entry())] = DecimalText(value);
}
void Panel::ShowText(ViewEntry view, TextView text) {
    texts_[Index(view.entry())].assign(text);
}

void Panel::KeepWindowsOverOpening(const Panel& from) {
    for (const WindowRow& row : kWindows) {
        if (row.keptOverOpening) {
            windowShown[Index(row.window)] = from.windowShown[Index(row.window)];
            // The count travels with the shown flag, so a kept window does not appear to have been
            // opened anew or fewer times.
            openCount[Index(row.window)] = from.openCount[Index(row.window)];
        }
    }
    // Both sets of lines are copied whether or not their windows are open. mainEnabled is not
    // copied and keeps this panel's own value.
    checkLines = from.checkLines;
    taskLines = from.taskLines;
}

const FieldInfo& InfoOf(WordField field) {
    // The field's numeric value is the index, which holds because EveryFieldHasOneEntry compares
    // the rows with kWordFields.
    return kFields[static_cast<std::size_t>(field)];
}
Entry EntryOf(WordField field) {
    return InfoOf(field).entry;
}
std::optional<WordField> FieldOf(Entry entry) {
    for (const FieldInfo& row : kFields) {
        if (row.entry == entry) {
            return row.field;
        }
    }
    // Entries that show no field of the word, such as Edit7 or Edit30, end here.
    return std::nullopt;
}

const EntryInfo& InfoOf(Entry entry) {
    return kEntries[Index(entry)];
}
const ControlInfo& InfoOf(Control control) {
    return kControls[Index(control)];
}
std::string_view NameOf(Window window) {
    return RowOf(window).name;
}

std::optional<Entry> EntryNamed(std::string_view name) {
    for (const EntryInfo& row : kEntries) {
        if (row.name == name) {
            return row.entry;
        }
    }
    return std::nullopt;
}

std::optional<Control> ControlNamed(std::string_view name) {
    for (const ControlInfo& row : kControls) {
        // The match is exact and uses the name column, not the enumerator: "auto" finds
        // Control::auto_, while "auto_" finds nothing.
        if (row.name == name) {
            return row.control;
        }
    }
    return std::nullopt;
}

std::optional<Window> WindowNamed(std::string_view name) {
    for (const WindowRow& row : kWindows) {
        if (row.name == name) {
            return row.window;
        }
    }
    return std::nullopt;
}

Panel::Panel() {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Texts are set without running change rules, as there is no workbench yet for a rule to
        // act on.
        texts_[i] = Text(kEntries[i].initialText);
    }
    // enabled and groupShown have no initializers in the class, so without these fills their
    // values would be indeterminate.
    enabled.fill(true);
    groupShown.fill(true);
}

} // namespace wb
