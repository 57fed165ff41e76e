#pragma once

#include "addressing_mode.h"
#include "conditions.h"
#include "micro_instruction.h"
#include "secondary_windows.h"
#include "text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The entries of the main window, by control name.
enum class Entry : std::uint8_t {
    Edit1, // "Адрес микрокоманды"
    Edit2, // decimal views of RG A, RG B, RG C, CT1, CT2
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,  // "Адр." of "ОП"
    Edit13, // "Дан." of "ОП"
    Edit14, // formula texts X1, X2, X3
    Edit15,
    Edit16,
    Edit24, // "Поле МО"
    Edit25, // constants RG A, RG B, RG C, CT1, CT2
    Edit26,
    Edit27,
    Edit28,
    Edit29,
    Edit30, // "Данные"
    Edit31, // "ЛУ"
    Edit32, // "Адрес 1"
    Edit33, // "Адрес 2"
    Edit34, // "О/У"
};
inline constexpr int kEntryCount = static_cast<int>(Entry::Edit34) + 1; // the last

constexpr std::size_t Index(Entry entry) {
    return static_cast<std::size_t>(entry);
}

// The views: the entries the program writes and never reads back (the address, the decimal
// views, "Адр." and "Дан.", the formulas). Their rule is to do nothing.
constexpr bool IsView(Entry entry) {
    return Index(entry) <= Index(Entry::Edit16);
}

// An entry known when compiling to be a view: ShowNumber and ShowText run no change rule, so
// they write nothing else.
class ViewEntry {
public:
    consteval ViewEntry(Entry entry) : entry_(entry) {
        if (!IsView(entry)) {
            NotAView();
        }
    }
    constexpr Entry entry() const { return entry_; }

private:
    static void NotAView(); // never defined: a call does not compile in a constant expression
    Entry entry_;
};

// The buttons, check boxes and radio buttons of the main window, by control name.
enum class Control : std::uint8_t {
    takt,
    auto_, // "auto"
    nah,
    sb,
    rew,
    ff,
    zap,
    vjp,
    mk0,
    op,
    est,
    prinud,
    one,
    two,
    SpeedButton1,
    SpeedButton2,
    SpeedButton3,
    SpeedButton4,
    Button1,
};
inline constexpr int kControlCount = static_cast<int>(Control::Button1) + 1; // the last

enum class ControlKind { PushButton, CheckBox, RadioButton };

constexpr std::size_t Index(Control control) {
    return static_cast<std::size_t>(control);
}

std::string_view NameOf(Window window);

// The entry, control or window of a control name ("Edit24", "takt", "TForm4"), as the layout
// tables and the page name them.
std::optional<Entry> EntryNamed(std::string_view name);
std::optional<Control> ControlNamed(std::string_view name);
std::optional<Window> WindowNamed(std::string_view name);

struct Workbench;
class History;
void SetEntryText(Workbench& bench, Entry entry, TextView text);

// Everything the windows show that is not machine data: entry texts, enabled and shown states,
// which secondary windows are open. The windows render it and never decide anything.
struct Panel {
    Panel();

    // Enabled states of the push buttons and of the four mode boxes; the addressing
    // controls take theirs from the machine's AddressingMode.
    std::array<bool, kControlCount> enabled;
    // Ticked states of "Запись", "Выполнение", "МК", "ОП".
    bool zapTicked = false;
    bool vjpTicked = false;
    bool mk0Ticked = false;
    bool opTicked = false;

    // Shown states of the field groups (caption, entry and frame), indexed by WordField.
    std::array<bool, 5> groupShown;

    std::array<bool, kWindowCount> windowShown{};
    // How often each window was opened; a window opened again while open comes to the front.
    std::array<unsigned, kWindowCount> openCount{};
    bool mainEnabled = true;
    bool exitRequested = false;

    // The listing window's lines, a snapshot taken when it was opened.
    std::vector<Text> listing;
    // The self-check window's lines (UTF-8), the results of the last check.
    std::vector<std::string> checkLines;
    // The lines of "Задание" (UTF-8), the task's text.
    std::vector<std::string> taskLines;
    // SaveQuestion's line (UTF-8), "Сохранить изменения в …?".
    std::string saveQuestion;
    // The condition designer's check boxes, one grid per condition.
    std::array<SelectionGrid, kConditionCount> designer{};

    // The entry texts. A rule writes an entry through the change cascade (SetEntryText, which
    // runs the entry's rule), a view through ShowNumber or ShowText.
    const std::array<Text, kEntryCount>& Texts() const { return texts_; }
    const Text& TextOf(Entry entry) const { return texts_[Index(entry)]; }
    // Writes a view's decimal text.
    void ShowNumber(ViewEntry view, unsigned value);
    void ShowText(ViewEntry view, TextView text);
    bool Shown(WordField group) const { return groupShown[static_cast<std::size_t>(group)]; }
    bool IsOpen(Window window) const { return windowShown[Index(window)]; }
    // Shows a window, or brings it to the front when it is open already. A window that holds
    // the main window (its row's holdsMain) disables it until the window closes.
    void Open(Window window) {
        windowShown[Index(window)] = true;
        ++openCount[Index(window)];
        if (RowOf(window).holdsMain) {
            mainEnabled = false;
        }
    }
    void Close(Window window) {
        windowShown[Index(window)] = false;
        if (RowOf(window).holdsMain) {
            mainEnabled = true;
        }
    }
    // The windows kept over a file opening (their rows' keptOverOpening) as another panel has
    // them, with the self-check's lines: they stay as the student left them.
    void KeepWindowsOverOpening(const Panel& from);
    void Enable(std::initializer_list<Control> controls, bool on) {
        for (Control control : controls) {
            enabled[Index(control)] = on;
        }
    }
    void ShowGroup(WordField group, bool shown) {
        groupShown[static_cast<std::size_t>(group)] = shown;
    }

    friend bool operator==(const Panel&, const Panel&) = default;

private:
    friend void SetEntryText(Workbench& bench, Entry entry, TextView text);
    friend class History; // puts back the texts of an earlier state
    std::array<Text, kEntryCount> texts_;
};

// A control's rule: what the workbench does when the control's text, tick or selection changes,
// or when a push button is clicked. It has no empty state, so a row without its rule does not
// compile.
class Rule {
public:
    constexpr Rule(void (*run)(Workbench&)) : run_(run) {}
    Rule(std::nullptr_t) = delete;
    void operator()(Workbench& bench) const { run_(bench); }
    friend constexpr bool operator==(Rule, Rule) = default;

private:
    void (*run_)(Workbench&);
};

// One row per entry: everything the rules and the windows need to know about it.
struct EntryInfo {
    Entry entry;
    std::string_view name;
    int maxLength; // characters a user can type; 0 for no limit
    TextView initialText;
    bool userEditable; // false for the read-only views
    Rule change;       // runs on every write of the text, by a user or by a rule
    char32_t (*keyPress)(char32_t) = nullptr; // replaces each typed character
};

// One row per field of the word: the entry that shows it, and the caption of its group, by
// which a file's messages also name the field. The group shows and hides the entry.
struct FieldInfo {
    WordField field;
    Entry entry;
    std::string_view caption;
};

// One row per button or box: its kind, its rule and where its state lives.
struct ControlInfo {
    Control control;
    std::string_view name;
    ControlKind kind;
    Rule rule; // a push button's click, a box's tick change, a radio button's selection
    bool Panel::*ticked = nullptr;                   // the mode boxes' ticked state
    AddressOption AddressingMode::*option = nullptr; // the forced-addressing options' state
    AddressKind selects = AddressKind::None;         // what a radio button selects
};

const EntryInfo& InfoOf(Entry entry);
const ControlInfo& InfoOf(Control control);
const FieldInfo& InfoOf(WordField field);
Entry EntryOf(WordField field);
// The field an entry shows, if it shows one.
std::optional<WordField> FieldOf(Entry entry);

} // namespace wb
