#include "invariants.h"

#include "tick.h"

#include "listing.h"
#include "micro_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace wb::robust {

namespace {

// Microprogram addresses are bytes: 0..255 by their type, wrapping as the machine's do.
static_assert(std::is_same_v<decltype(MachineState::MicroAddress), std::uint8_t>);

// --- Reference readings, written from the rules and not from the core's code ---------------

constexpr std::array<WordField, 5> kFields{WordField::Ou, WordField::Mo, WordField::Lu,
                                           WordField::Address1, WordField::Address2};
constexpr std::array<WordField, 4> kTextFields{WordField::Mo, WordField::Lu, WordField::Address1,
                                               WordField::Address2};
constexpr std::array<Entry, 5> kFieldEntries{Entry::Edit34, Entry::Edit24, Entry::Edit31,
                                             Entry::Edit32, Entry::Edit33};

Entry FieldEntry(WordField field) {
    return kFieldEntries[static_cast<std::size_t>(field)];
}

Text Ascii(std::string_view text) {
    return Text(text.begin(), text.end());
}

Text Decimal(unsigned value) {
    return Ascii(std::to_string(value));
}

// The field's cells, most significant first.
Text FieldBinary(MicroInstruction word, WordField field) {
    const FieldLayout layout = LayoutOf(field);
    Text text;
    for (int k = layout.lowCell + layout.width - 1; k >= layout.lowCell; --k) {
        text += word.Cell(k) == 1 ? U'1' : U'0';
    }
    return text;
}

template <int N> Text RowBinary(BitCells<N> row) {
    Text text;
    for (int i = 1; i <= N; ++i) {
        text += row.Cell(i) == 1 ? U'1' : U'0';
    }
    return text;
}

// The value an entry rule reads from a text of a row `width` cells wide: padded with spaces in
// front to the width, "1" a one, anything else a zero, characters past the width ignored.
unsigned ReadBits(const Text& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    const std::size_t pad = text.size() < w ? w - text.size() : 0;
    unsigned value = 0;
    for (std::size_t i = 0; i < w; ++i) {
        value <<= 1;
        if (i >= pad && text[i - pad] == U'1') {
            value |= 1u;
        }
    }
    return value;
}

unsigned ReadField(const Text& text, WordField field) {
    if (field == WordField::Ou) {
        return !text.empty() && text.front() == U'1' ? 1u : 0u;
    }
    return ReadBits(text, LayoutOf(field).width);
}

bool Agrees(const Text& text, MicroInstruction word, WordField field) {
    return ReadField(text, field) == FieldValue(word, field);
}

bool AllBinary(const Text& text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U'0' || c == U'1'; });
}

// A condition's truth by walking its terms, the way the rule reads.
bool WalkTerms(const MachineState& m, const Condition& condition) {
    if (condition.termCount == 0) {
        return false;
    }
    for (int i = 0; i < condition.termCount; ++i) {
        const ConditionTerm term = condition.terms[static_cast<std::size_t>(i)];
        int cell = 0;
        bool wantOne = true;
        switch (term.source) {
        case TermSource::RgA:
            cell = m.RgA.Cell(term.cell);
            break;
        case TermSource::RgB:
            cell = m.RgB.Cell(term.cell);
            break;
        case TermSource::RgC:
            cell = m.RgC.Cell(term.cell);
            break;
        case TermSource::Ct1:
            cell = m.Ct1.Cell(term.cell);
            break;
        case TermSource::Ct1Inverted:
            cell = m.Ct1.Cell(term.cell);
            wantOne = false;
            break;
        case TermSource::Ct2:
            cell = m.Ct2.Cell(term.cell);
            break;
        case TermSource::Ct2Inverted:
            cell = m.Ct2.Cell(term.cell);
            wantOne = false;
            break;
        case TermSource::None:
            return false;
        }
        if ((cell == 1) != wantOne) {
            return false;
        }
    }
    return true;
}

// The grid position of a term, or nothing for a term no grid position stands for.
std::optional<int> PositionOf(ConditionTerm term) {
    constexpr std::array<int, 8> kFirst{-1, 0, 8, 16, 24, 29, 34, 39};
    const auto source = static_cast<std::size_t>(term.source);
    if (source < 1 || source > 7) {
        return std::nullopt;
    }
    const int cells = source <= 3 ? 8 : 5;
    if (term.cell < 1 || term.cell > cells) {
        return std::nullopt;
    }
    return kFirst[source] + term.cell - 1;
}

bool IsMemoryWrite(MicroInstruction word) {
    const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
    return row != nullptr && row->op == MicroOpKind::WriteMemory;
}

bool IsValidCommand(MicroInstruction word) {
    return LookupMicroOpByMo(FieldValue(word, WordField::Mo)) != nullptr;
}

bool IsStop(MicroInstruction word) {
    return FieldValue(word, WordField::Mo) == 63;
}

std::string Fail(std::string_view rule, std::string_view detail = {}) {
    std::string text(rule);
    if (!detail.empty()) {
        text += ": ";
        text += detail;
    }
    return text;
}

std::string Shown(const Text& text) {
    return "\"" + ToUtf8(text) + "\"";
}

// --- What an event does, by the toolkit's rules ---------------------------------------------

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

std::optional<WordField> FieldOf(Entry entry) {
    for (WordField field : kFields) {
        if (FieldEntry(field) == entry) {
            return field;
        }
    }
    return std::nullopt;
}

Effect OfEdit(const Observed& o, const EditEvent& e) {
    const std::optional<WordField> field = FieldOf(e.entry);
    const bool shown = !field || o.groupShown[static_cast<std::size_t>(*field)];
    if (!o.mainEnabled || !InfoOf(e.entry).userEditable || !shown) {
        return {};
    }
    const Action action = IsFieldEntry(e.entry)  ? Action::EditField
                          : IsDataEntry(e.entry) ? Action::EditData
                                                 : Action::EditView;
    return {action, e.entry};
}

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
        return {Action::Open, Entry::Edit1, Control::SpeedButton1, Window::TForm2};
    case Shortcut::CtrlM:
        return {Action::Open, Entry::Edit1, Control::SpeedButton2, Window::TForm3};
    case Shortcut::CtrlL:
        return {Action::Open, Entry::Edit1, Control::SpeedButton3, Window::TForm4};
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

Effect EffectOf(const Observed& o, const PanelEvent& event) {
    struct Visitor {
        const Observed& o;
        Effect operator()(const EditEvent& e) const { return OfEdit(o, e); }
        Effect operator()(const ClickEvent& e) const { return OfClick(o, e.control); }
        Effect operator()(const ShortcutEvent& e) const { return OfShortcut(o, e.shortcut); }
        Effect operator()(const DesignerBoxEvent& e) const {
            const bool inGrid = e.condition >= 0 && e.condition < kConditionCount &&
                                e.position >= 0 && e.position < kGridPositions;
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
            return {Action::Close, Entry::Edit1, Control::takt, window};
        }
    };
    return std::visit(Visitor{o}, event);
}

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

// --- Which parts an action may write ---------------------------------------------------------

enum class Part : std::uint8_t {
    Registers,
    Constants,
    DataInput,
    MainMemory,
    DataEntryAddress,
    MicroMemory,
    MicroAddress,
    CurrentWord,
    StopFlag,
    Conditions,
    Addressing,
    Enabled,
    ModeTicks,
    Groups,
    Windows,
    MainEnabled,
    Exit,
    Designer,
    Listing,
};
constexpr int kPartCount = 19;
constexpr std::array<std::string_view, kPartCount> kPartNames{
    "registers and counters",
    "constant inputs",
    "DataInput",
    "MainMemory",
    "DataEntryAddress",
    "MicroMemory",
    "MicroAddress",
    "CurrentWord",
    "StopFlag",
    "conditions",
    "addressing type",
    "enabled states",
    "mode boxes",
    "shown field groups",
    "secondary windows",
    "main window enabled",
    "exit",
    "designer boxes",
    "listing",
};

using Parts = std::uint64_t;
constexpr Parts Bit(Part part) {
    return Parts{1} << static_cast<unsigned>(part);
}
constexpr Parts Bit(Entry entry) {
    return Parts{1} << (kPartCount + static_cast<unsigned>(entry));
}
constexpr Parts Bits(std::initializer_list<Part> parts, std::initializer_list<Entry> entries) {
    Parts bits = 0;
    for (Part part : parts) {
        bits |= Bit(part);
    }
    for (Entry entry : entries) {
        bits |= Bit(entry);
    }
    return bits;
}

std::string NameOfBit(unsigned bit) {
    if (bit < kPartCount) {
        return std::string(kPartNames[bit]);
    }
    return "text of " + std::string(InfoOf(static_cast<Entry>(bit - kPartCount)).name);
}

constexpr Parts kFieldTexts =
    Bits({}, {Entry::Edit34, Entry::Edit24, Entry::Edit31, Entry::Edit32, Entry::Edit33});
constexpr Parts kRegisterViews =
    Bits({}, {Entry::Edit2, Entry::Edit3, Entry::Edit4, Entry::Edit5, Entry::Edit6});
constexpr Parts kMemoryViews = Bits({}, {Entry::Edit7, Entry::Edit13});
// The О/У rule may hide and show groups and clear "ЛУ" and "Адрес 1" wherever the bit changes.
constexpr Parts kWordChange = kFieldTexts | Bits({Part::CurrentWord, Part::Groups}, {});

// The writers of each part of the state, by action.
Parts Allowed(const Effect& effect) {
    switch (effect.action) {
    case Action::Nothing:
        return 0;
    case Action::EditField:
        if (effect.entry == Entry::Edit34) {
            return Bits({Part::CurrentWord, Part::Groups},
                        {Entry::Edit34, Entry::Edit31, Entry::Edit32});
        }
        return Bit(Part::CurrentWord) | Bit(effect.entry);
    case Action::EditData:
        return Bit(effect.entry) |
               Bit(effect.entry == Entry::Edit30 ? Part::DataInput : Part::Constants);
    case Action::EditView:
        return Bit(effect.entry);
    case Action::Tick:
        return kWordChange | kRegisterViews | kMemoryViews |
               Bits({Part::MicroMemory, Part::MainMemory, Part::DataEntryAddress, Part::DataInput,
                     Part::MicroAddress, Part::StopFlag, Part::Registers, Part::Enabled,
                     Part::Windows, Part::MainEnabled},
                    {Entry::Edit30, Entry::Edit1});
    case Action::Auto:
        // Not the four field texts: the run leaves them as they were.
        return kRegisterViews | kMemoryViews |
               Bits({Part::Registers, Part::MainMemory, Part::MicroAddress, Part::CurrentWord,
                     Part::StopFlag, Part::Groups, Part::Enabled, Part::Windows, Part::MainEnabled},
                    {Entry::Edit34, Entry::Edit1});
    case Action::Forward:
    case Action::Back:
        return kWordChange | Bits({Part::DataEntryAddress, Part::DataInput, Part::MicroAddress},
                                  {Entry::Edit30, Entry::Edit7, Entry::Edit13, Entry::Edit1});
    case Action::InitialSetting:
        return kWordChange | Bits({Part::MicroAddress, Part::DataEntryAddress},
                                  {Entry::Edit1, Entry::Edit7, Entry::Edit13});
    case Action::Reset:
        return kWordChange | kRegisterViews |
               Bits({Part::Enabled, Part::Registers, Part::MicroAddress}, {Entry::Edit1});
    case Action::ModeBox:
        return Bits({Part::ModeTicks, Part::Enabled}, {});
    case Action::Natural:
    case Action::Forced:
    case Action::OneAddress:
    case Action::TwoAddress:
        return kWordChange | Bit(Part::Addressing);
    case Action::Open:
        return Bits({Part::Windows, Part::MainEnabled, Part::Listing}, {});
    case Action::Exit:
        return Bit(Part::Exit);
    case Action::DesignerBox:
        return Bit(Part::Designer);
    case Action::Close:
        return Bits({Part::Windows, Part::MainEnabled, Part::Conditions},
                    {Entry::Edit14, Entry::Edit15, Entry::Edit16});
    }
    return 0;
}

// Byte compares: in the debug build the element-wise ones cost more than the step they check.
bool SameText(const Text& a, const Text& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char32_t)) == 0;
}
template <typename T, std::size_t N>
bool SameArray(const std::array<T, N>& a, const std::array<T, N>& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) * N == sizeof(a));
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

bool SameConditions(const ConditionSet& a, const ConditionSet& b) {
    for (std::size_t x = 0; x < kConditionCount; ++x) {
        const Condition& p = a.conditions[x];
        const Condition& q = b.conditions[x];
        if (p.termCount != q.termCount || !SameArray(p.terms, q.terms) || p.formula != q.formula) {
            return false;
        }
    }
    return true;
}

bool SameAddressing(const AddressingMode& a, const AddressingMode& b) {
    return a.kind == b.kind && a.oneAddress.ticked == b.oneAddress.ticked &&
           a.oneAddress.offered == b.oneAddress.offered &&
           a.twoAddress.ticked == b.twoAddress.ticked &&
           a.twoAddress.offered == b.twoAddress.offered;
}

std::array<bool, 4> ModeTicks(const Panel& p) {
    return {p.zapTicked, p.vjpTicked, p.mk0Ticked, p.opTicked};
}

Parts Changed(const Observed& o, const Workbench& wb) {
    const MachineState& a = o.machine;
    const MachineState& b = wb.machine;
    const Panel& p = wb.panel;
    Parts changed = 0;
    const auto note = [&changed](bool differs, Part part) {
        if (differs) {
            changed |= Bit(part);
        }
    };
    note(a.RgA != b.RgA || a.RgB != b.RgB || a.RgC != b.RgC || a.Ct1 != b.Ct1 || a.Ct2 != b.Ct2,
         Part::Registers);
    note(a.ConstA != b.ConstA || a.ConstB != b.ConstB || a.ConstC != b.ConstC ||
             a.ConstCt1 != b.ConstCt1 || a.ConstCt2 != b.ConstCt2,
         Part::Constants);
    note(a.DataInput != b.DataInput, Part::DataInput);
    note(!SameArray(a.MainMemory, b.MainMemory), Part::MainMemory);
    note(a.DataEntryAddress != b.DataEntryAddress, Part::DataEntryAddress);
    note(!SameArray(a.MicroMemory, b.MicroMemory), Part::MicroMemory);
    note(a.MicroAddress != b.MicroAddress, Part::MicroAddress);
    note(a.CurrentWord != b.CurrentWord, Part::CurrentWord);
    note(a.StopFlag != b.StopFlag, Part::StopFlag);
    note(!SameConditions(a.conditions, b.conditions), Part::Conditions);
    note(!SameAddressing(a.addressing, b.addressing), Part::Addressing);
    note(o.enabled != p.enabled, Part::Enabled);
    note(o.modeTicks != ModeTicks(p), Part::ModeTicks);
    note(o.groupShown != p.groupShown, Part::Groups);
    note(o.windowShown != p.windowShown || o.openCount != p.openCount, Part::Windows);
    note(o.mainEnabled != p.mainEnabled, Part::MainEnabled);
    note(o.exitRequested != p.exitRequested, Part::Exit);
    note(o.designer != p.designer, Part::Designer);
    note(o.listingLines != p.listing.size(), Part::Listing);
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        if (!SameText(o.texts[i], p.texts[i])) {
            changed |= Parts{1} << (kPartCount + i);
        }
    }
    return changed;
}

// --- The rules over one event ----------------------------------------------------------------

std::string ExpectText(const Workbench& wb, Entry entry, const Text& expected,
                       std::string_view rule) {
    const Text& actual = wb.panel.TextOf(entry);
    if (actual == expected) {
        return {};
    }
    return Fail(rule, std::string(InfoOf(entry).name) + " shows " + Shown(actual) + ", expected " +
                          Shown(expected));
}

std::string ExpectRegisterViews(const Workbench& wb, std::string_view rule) {
    const MachineState& m = wb.machine;
    const std::array<std::pair<Entry, unsigned>, 5> views{{
        {Entry::Edit2, CellsValue(m.RgA)},
        {Entry::Edit3, CellsValue(m.RgB)},
        {Entry::Edit4, CellsValue(m.RgC)},
        {Entry::Edit5, CellsValue(m.Ct1)},
        {Entry::Edit6, CellsValue(m.Ct2)},
    }};
    for (const auto& [entry, value] : views) {
        if (std::string f = ExpectText(wb, entry, Decimal(value), rule); !f.empty()) {
            return f;
        }
    }
    return {};
}

// ShowWord: the word in all 26 cells, its four field texts in full width.
std::string ExpectShown(const Workbench& wb, MicroInstruction word, std::string_view rule) {
    if (wb.machine.CurrentWord != word) {
        return Fail(rule, "CurrentWord is not the loaded word");
    }
    for (WordField field : kTextFields) {
        if (std::string f = ExpectText(wb, FieldEntry(field), FieldBinary(word, field), rule);
            !f.empty()) {
            return f;
        }
    }
    return {};
}

std::string CheckTick(const Observed& o, const Workbench& wb) {
    const MachineState& before = o.machine;
    const MachineState& m = wb.machine;
    const bool op = o.modeTicks[3];
    const bool mk0 = o.modeTicks[2];
    const bool execute = mk0 && o.modeTicks[1];
    const bool write = mk0 && o.modeTicks[0];
    auto micro = before.MicroMemory;
    auto main = before.MainMemory;
    if (op) {
        const unsigned a = before.DataEntryAddress;
        if (a < kLastMainAddress) {
            main[a] = before.DataInput;
            if (m.DataEntryAddress != a + 1 || CellsValue(m.DataInput) != 0) {
                return Fail("a data-entry step stores, advances and clears DataInput");
            }
            if (std::string f = ExpectText(wb, Entry::Edit30, U"00000000", "data-entry step");
                !f.empty()) {
                return f;
            }
            if (std::string f = ExpectText(wb, Entry::Edit7, Decimal(a + 1), "data-entry step");
                !f.empty()) {
                return f;
            }
        } else if (m.DataEntryAddress != a) {
            return Fail("a data-entry step at address 32 does nothing");
        }
    }
    if (execute) {
        const std::uint8_t a = before.MicroAddress;
        if (a != kLastMicroAddress) {
            const MicroInstruction word = before.MicroMemory[a];
            if (std::string f = ExpectShown(wb, word, "the execute step fetches the word");
                !f.empty()) {
                return f;
            }
            if (!IsValidCommand(word)) {
                if (!wb.panel.IsOpen(Window::TForm6) || wb.panel.mainEnabled ||
                    m.MicroAddress != a) {
                    return Fail("an invalid command opens its error window and keeps the address");
                }
                if (o.texts[Index(Entry::Edit1)] != wb.panel.TextOf(Entry::Edit1)) {
                    return Fail("an invalid command leaves the address view");
                }
            } else {
                if (IsMemoryWrite(word)) {
                    main[CellsValue(before.Ct1)] = before.RgA;
                }
                if (IsStop(word) && (!m.StopFlag || wb.panel.enabled[Index(Control::takt)])) {
                    return Fail("a performed stop sets StopFlag and disables the tick button");
                }
            }
        } else if (m.CurrentWord != before.CurrentWord) {
            return Fail("an execute step at address 255 fetches nothing");
        }
        if (a == kLastMicroAddress || IsValidCommand(before.MicroMemory[a])) {
            if (std::string f = ExpectText(wb, Entry::Edit1, Decimal(a), "execute step");
                !f.empty()) {
                return f;
            }
            if (std::string f = ExpectRegisterViews(wb, "execute step"); !f.empty()) {
                return f;
            }
        }
    }
    if (write) {
        const std::uint8_t a = before.MicroAddress;
        if (a != kLastMicroAddress) {
            micro[a] = before.CurrentWord;
            const auto next = static_cast<std::uint8_t>(a + 1);
            if (m.MicroAddress != next) {
                return Fail("a write step advances the address");
            }
            if (std::string f = ExpectShown(wb, micro[next], "a write step shows the next word");
                !f.empty()) {
                return f;
            }
            if (std::string f = ExpectText(wb, Entry::Edit1, Decimal(next), "write step");
                !f.empty()) {
                return f;
            }
        } else if (m.MicroAddress != a || m.CurrentWord != before.CurrentWord) {
            return Fail("a write step at address 255 stores nothing and stays");
        }
    }
    if (m.MicroMemory != micro) {
        return Fail("MicroMemory changes only in a write step, at its address, to CurrentWord");
    }
    if (m.MainMemory != main) {
        return Fail("MainMemory changes only by a data-entry step or a memory-write operation");
    }
    if (!op && !execute && !write && Changed(o, wb) != 0) {
        return Fail("a tick without a step does nothing");
    }
    return {};
}

std::string CheckAuto(const Observed& o, const Workbench& wb) {
    const MachineState& m = wb.machine;
    const auto& memory = o.machine.MicroMemory;
    const bool writes = std::any_of(memory.begin(), memory.end(), IsMemoryWrite);
    if (!writes && m.MainMemory != o.machine.MainMemory) {
        return Fail("an automatic run changes MainMemory only by a memory-write operation");
    }
    const bool invalid = wb.panel.IsOpen(Window::TForm6);
    const bool endless = wb.panel.IsOpen(Window::TForm5);
    if (invalid && m.CurrentWord != memory[m.MicroAddress]) {
        return Fail("an invalid command stops the run at the invalid word");
    }
    if (endless && !m.StopFlag) {
        return Fail("an endless loop sets StopFlag");
    }
    if (!invalid && !endless) {
        if (m.MicroAddress != kLastMicroAddress && !m.StopFlag) {
            return Fail("a run ends at address 255, at a stop or in an error window");
        }
        if (std::string f = ExpectRegisterViews(wb, "automatic run"); !f.empty()) {
            return f;
        }
    }
    return {};
}

std::string CheckStepping(const Observed& o, const Workbench& wb, bool forward) {
    const MachineState& before = o.machine;
    const MachineState& m = wb.machine;
    if (o.modeTicks[3]) {
        const unsigned a = before.DataEntryAddress;
        const unsigned expected =
            forward ? std::min(a + 1, unsigned{kLastMainAddress}) : (a > 0 ? a - 1 : 0);
        if (m.DataEntryAddress != expected || m.DataInput != m.MainMemory[expected]) {
            return Fail("stepping through main memory loads the addressed cell");
        }
        if (std::string f = ExpectText(wb, Entry::Edit30, RowBinary(m.DataInput), "stepping");
            !f.empty()) {
            return f;
        }
        if (std::string f = ExpectText(wb, Entry::Edit7, Decimal(expected), "stepping");
            !f.empty()) {
            return f;
        }
        if (std::string f =
                ExpectText(wb, Entry::Edit13, Decimal(CellsValue(m.DataInput)), "stepping");
            !f.empty()) {
            return f;
        }
    }
    if (o.modeTicks[2]) {
        const unsigned a = before.MicroAddress;
        if (forward && a == kLastMicroAddress) {
            if (m.MicroAddress != a || m.CurrentWord != before.CurrentWord) {
                return Fail("forward at address 255 leaves the fields");
            }
            return {};
        }
        const unsigned expected = forward ? a + 1 : (a > 0 ? a - 1 : 0);
        if (m.MicroAddress != expected) {
            return Fail("stepping moves the microinstruction address by one");
        }
        if (std::string f = ExpectShown(wb, m.MicroMemory[expected], "stepping shows the word");
            !f.empty()) {
            return f;
        }
        if (std::string f = ExpectText(wb, Entry::Edit1, Decimal(expected), "stepping");
            !f.empty()) {
            return f;
        }
    }
    return {};
}

// Initial setting and reset: an all-zero word with its texts, the address back at 0 for "МК".
std::string CheckClearing(const Observed& o, const Workbench& wb, bool reset) {
    const MachineState& m = wb.machine;
    if (m.CurrentWord != MicroInstruction{}) {
        return Fail("initial setting and reset clear CurrentWord");
    }
    for (WordField field : kFields) {
        if (std::string f = ExpectText(wb, FieldEntry(field), FieldBinary({}, field),
                                       "initial setting and reset write zero texts");
            !f.empty()) {
            return f;
        }
    }
    if (o.modeTicks[2] && m.MicroAddress != 0) {
        return Fail("with МК ticked the address goes back to 0");
    }
    if (reset) {
        if (CellsValue(m.RgA) != 0 || CellsValue(m.RgB) != 0 || CellsValue(m.RgC) != 0 ||
            CellsValue(m.Ct1) != 0 || CellsValue(m.Ct2) != 0 ||
            !wb.panel.enabled[Index(Control::takt)]) {
            return Fail("reset clears registers and counters and enables the tick button");
        }
        // Refreshed whatever the step target.
        return ExpectRegisterViews(wb, "reset");
    }
    if (o.modeTicks[3] && m.DataEntryAddress != 0) {
        return Fail("initial setting with ОП ticked sets the data-entry address to 0");
    }
    return {};
}

std::string CheckAddressing(const Observed& o, const Effect& effect, const Workbench& wb) {
    const MicroInstruction before = o.machine.CurrentWord;
    const MicroInstruction after = wb.machine.CurrentWord;
    const auto kept = [&](WordField field) {
        return FieldValue(before, field) == FieldValue(after, field);
    };
    const auto cleared = [&](WordField field) { return FieldValue(after, field) == 0; };
    switch (effect.action) {
    case Action::Natural:
        if (!cleared(WordField::Address2) || !kept(WordField::Ou)) {
            return Fail("natural addressing clears Address 2 and keeps the О/У bit");
        }
        if (before.Cell(25) == 1
                ? !(cleared(WordField::Mo) && kept(WordField::Lu) && kept(WordField::Address1))
                : !(kept(WordField::Mo) && cleared(WordField::Lu) &&
                    cleared(WordField::Address1))) {
            return Fail("natural addressing keeps the fields of its format and clears the rest");
        }
        return {};
    case Action::Forced:
        if (after != before) {
            return Fail("forced addressing clears nothing");
        }
        return {};
    case Action::OneAddress:
        if (wb.machine.addressing.oneAddress.ticked && !cleared(WordField::Address2)) {
            return Fail("the ticked one-address option clears Address 2");
        }
        return {};
    default:
        return {};
    }
}

std::string CheckWindows(const Observed& o, const Effect& effect, const Workbench& wb) {
    const Panel& p = wb.panel;
    const std::size_t w = Index(effect.window);
    if (effect.action == Action::Open) {
        if (!p.windowShown[w] || p.openCount[w] != o.openCount[w] + 1) {
            return Fail("opening shows the window or brings it to the front");
        }
        if (effect.window == Window::TForm3 && p.listing.size() != kListingLines) {
            return Fail("the listing has a line for each of the words 0 to 254");
        }
        return {};
    }
    if (p.windowShown[w]) {
        return Fail("its button or a close hides the window");
    }
    if (effect.window == Window::TForm4) {
        const std::array<Entry, 3> formulas{Entry::Edit14, Entry::Edit15, Entry::Edit16};
        for (int x = 0; x < kConditionCount; ++x) {
            const auto i = static_cast<std::size_t>(x);
            const Condition& condition = wb.machine.conditions.conditions[i];
            const auto ticked = std::count(p.designer[i].begin(), p.designer[i].end(), true);
            if (condition.termCount != ticked) {
                return Fail("accepting gives each condition one term per ticked box");
            }
            int last = -1;
            for (int t = 0; t < condition.termCount; ++t) {
                const std::optional<int> position =
                    PositionOf(condition.terms[static_cast<std::size_t>(t)]);
                if (!position || *position <= last ||
                    !p.designer[i][static_cast<std::size_t>(*position)]) {
                    return Fail("a condition's terms are its ticked boxes in scan order");
                }
                last = *position;
            }
            if (std::string f = ExpectText(wb, formulas[i], condition.formula,
                                           "accepting shows the formula texts");
                !f.empty()) {
                return f;
            }
        }
    }
    return {};
}

// The field texts that the program wrote agree with the cells: a field may disagree only where
// an automatic run left its text behind, and then only until its text or cells change.
std::string CheckFieldTexts(const Observed& o, const Effect& effect, const Workbench& wb) {
    for (WordField field : kFields) {
        const Entry entry = FieldEntry(field);
        const Text& textBefore = o.texts[Index(entry)];
        const Text& textAfter = wb.panel.TextOf(entry);
        if (Agrees(textAfter, wb.machine.CurrentWord, field)) {
            continue;
        }
        if (effect.action == Action::Auto && field != WordField::Ou) {
            continue;
        }
        const bool laggedBefore = !Agrees(textBefore, o.machine.CurrentWord, field);
        const bool touched =
            textBefore != textAfter ||
            FieldValue(o.machine.CurrentWord, field) != FieldValue(wb.machine.CurrentWord, field);
        if (!laggedBefore || touched) {
            return Fail("a field text and its cells disagree",
                        std::string(InfoOf(entry).name) + " shows " + Shown(textAfter) +
                            ", cells " + ToUtf8(FieldBinary(wb.machine.CurrentWord, field)));
        }
    }
    return {};
}

// --- The rules every state obeys ---------------------------------------------------------------

// A condition changes only on accepting the designer; its truth depends on the registers.
std::string CheckConditions(const Workbench& wb) {
    for (int x = 1; x <= kConditionCount; ++x) {
        const Condition& condition =
            wb.machine.conditions.conditions[static_cast<std::size_t>(x - 1)];
        if (Evaluate(wb.machine, x) != WalkTerms(wb.machine, condition)) {
            return Fail("a condition is the AND of its terms", "X" + std::to_string(x));
        }
    }
    return {};
}

std::string CheckGroups(const Workbench& wb) {
    const AddressingMode& mode = wb.machine.addressing;
    const bool ou = wb.machine.CurrentWord.Cell(25) == 1;
    std::array<bool, 5> expected{};
    switch (mode.kind) {
    case AddressKind::None:
        return Fail("after start-up one addressing type is selected");
    case AddressKind::Natural:
        if (mode.oneAddress.ticked || mode.oneAddress.offered || mode.twoAddress.ticked ||
            mode.twoAddress.offered) {
            return Fail("under natural addressing both options are unticked and withdrawn");
        }
        expected = {true, !ou, ou, ou, false};
        break;
    case AddressKind::Forced:
        // The О/У rule leaves the forced fields alone; "Адрес 2" goes with the two-address rule.
        expected = {false, true, true, true, mode.twoAddress.offered};
        break;
    }
    if (wb.panel.groupShown != expected) {
        std::string shown;
        for (WordField field : kFields) {
            shown += wb.panel.Shown(field) ? '1' : '0';
        }
        return Fail("the shown field groups are those of the addressing state",
                    "shown О/У,MO,LU,A1,A2 = " + shown);
    }
    return {};
}

std::string CheckEntries(const Workbench& wb) {
    const MachineState& m = wb.machine;
    const Panel& p = wb.panel;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const EntryInfo& info = InfoOf(static_cast<Entry>(i));
        if (info.maxLength > 0 && p.texts[i].size() > static_cast<std::size_t>(info.maxLength)) {
            return Fail("no entry holds more characters than its limit", info.name);
        }
    }
    if (!Agrees(p.TextOf(Entry::Edit34), m.CurrentWord, WordField::Ou)) {
        return Fail("the О/У text always agrees with its bit");
    }
    for (Entry entry : {Entry::Edit25, Entry::Edit26, Entry::Edit27, Entry::Edit28, Entry::Edit29,
                        Entry::Edit30}) {
        if (std::string f = CheckEntryReading(wb, entry); !f.empty()) {
            return f;
        }
    }
    const Text& data = p.TextOf(Entry::Edit30);
    if (data.empty() || !AllBinary(data)) {
        return Fail("the data entry holds only 0 and 1 and is never empty", Shown(data));
    }
    const Text& address = p.TextOf(Entry::Edit1);
    unsigned value = 0;
    bool decimal =
        !address.empty() && address.size() <= 3 && (address.size() == 1 || address.front() != U'0');
    for (char32_t c : address) {
        decimal = decimal && c >= U'0' && c <= U'9';
        value = value * 10 + static_cast<unsigned>(c - U'0');
    }
    if (!decimal || value > kLastMicroAddress) {
        return Fail("the address view shows a microprogram address", Shown(address));
    }
    return {};
}

} // namespace

std::string CheckEntryReading(const Workbench& wb, Entry entry) {
    const MachineState& m = wb.machine;
    const Text& text = wb.panel.TextOf(entry);
    if (const std::optional<WordField> field = FieldOf(entry)) {
        if (!Agrees(text, m.CurrentWord, *field)) {
            return Fail("a field's cells are what its entry's text reads as",
                        std::string(InfoOf(entry).name) + " shows " + Shown(text));
        }
        return {};
    }
    std::optional<unsigned> value;
    switch (entry) {
    case Entry::Edit25:
        value = CellsValue(m.ConstA);
        break;
    case Entry::Edit26:
        value = CellsValue(m.ConstB);
        break;
    case Entry::Edit27:
        value = CellsValue(m.ConstC);
        break;
    case Entry::Edit28:
        value = CellsValue(m.ConstCt1);
        break;
    case Entry::Edit29:
        value = CellsValue(m.ConstCt2);
        break;
    case Entry::Edit30:
        value = CellsValue(m.DataInput);
        break;
    default:
        return {}; // a view feeds nothing
    }
    if (ReadBits(text, InfoOf(entry).maxLength) != *value) {
        return Fail("a constant or data row is what its entry's text reads as",
                    std::string(InfoOf(entry).name) + " shows " + Shown(text));
    }
    return {};
}

Observed Observe(const Workbench& wb) {
    Observed observed{};
    Observe(wb, observed);
    return observed;
}

void Observe(const Workbench& wb, Observed& into) {
    const Panel& p = wb.panel;
    into.machine = wb.machine;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        into.texts[i].assign(p.texts[i]);
    }
    into.enabled = p.enabled;
    into.modeTicks = ModeTicks(p);
    into.groupShown = p.groupShown;
    into.windowShown = p.windowShown;
    into.openCount = p.openCount;
    into.mainEnabled = p.mainEnabled;
    into.exitRequested = p.exitRequested;
    into.designer = p.designer;
    into.listingLines = p.listing.size();
}

std::string CheckState(const Workbench& wb) {
    const MachineState& m = wb.machine;
    const Panel& p = wb.panel;
    const std::array<std::pair<Control, Control>, 2> pairs{
        {{Control::zap, Control::vjp}, {Control::mk0, Control::op}}};
    for (const auto& [first, second] : pairs) {
        const ControlView a = ViewOf(wb, first);
        const ControlView b = ViewOf(wb, second);
        if ((a.ticked && b.ticked) || (a.ticked && b.enabled) || (b.ticked && a.enabled)) {
            return Fail("at most one box of a pair is ticked, and then the other is disabled",
                        std::string(InfoOf(first).name) + "/" + std::string(InfoOf(second).name));
        }
    }
    if (m.DataEntryAddress > kLastMainAddress) {
        return Fail("DataEntryAddress stays within 0..32");
    }
    if (m.MicroMemory[kLastMicroAddress] != MicroInstruction{}) {
        return Fail("word 255 of MicroMemory is never written");
    }
    if (CellsValue(m.MainMemory[kLastMainAddress]) != 0) {
        return Fail("cell 32 of MainMemory is never written");
    }
    int blocking = 0;
    for (Window window : {Window::TForm4, Window::TForm5, Window::TForm6}) {
        blocking += p.IsOpen(window) ? 1 : 0;
    }
    if (blocking > 1 || p.mainEnabled != (blocking == 0)) {
        return Fail("the main window is disabled exactly while the designer or an error window "
                    "is open");
    }
    if (p.IsOpen(Window::TForm3) && p.listing.size() != kListingLines) {
        return Fail("the open listing has 255 lines");
    }
    if (std::string f = CheckGroups(wb); !f.empty()) {
        return f;
    }
    if (std::string f = CheckEntries(wb); !f.empty()) {
        return f;
    }
    return CheckConditions(wb);
}

std::string CheckStep(const Observed& before, const PanelEvent& event, const Workbench& after) {
    const Effect effect = EffectOf(before, event);
    const Parts changed = Changed(before, after);
    const Parts stray = changed & ~Allowed(effect);
    if (stray != 0) {
        unsigned bit = 0;
        while ((stray & (Parts{1} << bit)) == 0) {
            ++bit;
        }
        return Fail("an event changed what its action does not write",
                    NameOfBit(bit) + " changed by " + std::string(NameOf(effect.action)));
    }
    if (std::string f = CheckFieldTexts(before, effect, after); !f.empty()) {
        return f;
    }
    switch (effect.action) {
    case Action::Tick:
        return CheckTick(before, after);
    case Action::Auto:
        return CheckAuto(before, after);
    case Action::Forward:
    case Action::Back:
        return CheckStepping(before, after, effect.action == Action::Forward);
    case Action::InitialSetting:
    case Action::Reset:
        return CheckClearing(before, after, effect.action == Action::Reset);
    case Action::ModeBox:
        if (ViewOf(after, effect.control).ticked == BoxTicked(before, effect.control)) {
            return Fail("a click on an enabled mode box toggles it");
        }
        return {};
    case Action::Natural:
    case Action::Forced:
    case Action::OneAddress:
    case Action::TwoAddress:
        return CheckAddressing(before, effect, after);
    case Action::Open:
    case Action::Close:
        return CheckWindows(before, effect, after);
    case Action::DesignerBox: {
        auto expected = before.designer;
        auto& box = expected[static_cast<std::size_t>(effect.condition)]
                            [static_cast<std::size_t>(effect.position)];
        box = !box;
        if (after.panel.designer != expected) {
            return Fail("a click on a designer box toggles that box alone");
        }
        return {};
    }
    case Action::Exit:
        if (!after.panel.exitRequested) {
            return Fail("exit ends the program");
        }
        return {};
    case Action::Nothing:
    case Action::EditField:
    case Action::EditData:
    case Action::EditView:
        return {};
    }
    return {};
}

std::string CheckEvent(const Observed& before, const PanelEvent& event, const Workbench& after) {
    if (std::string f = CheckStep(before, event, after); !f.empty()) {
        return f;
    }
    return CheckState(after);
}

} // namespace wb::robust
