// The rules every reachable state obeys, whatever led to it.
#include "invariants.h"

#include "event_effects.h"
#include "listing.h"
#include "reference_readings.h"

#include <optional>

namespace wb::robust {

namespace {

// A condition changes only on accepting the designer; its truth depends on the registers.
std::string CheckConditions(const Workbench& bench) {
    for (int x = 1; x <= kConditionCount; ++x) {
        const Condition& condition =
            bench.machine.conditions.conditions[static_cast<std::size_t>(x - 1)];
        // The core's answer is held against a walk over the same terms and registers. A condition
        // without terms is false in the walk, so the core has to call it false too.
        if (Evaluate(bench.machine, x) != WalkTerms(bench.machine, condition)) {
            return Fail("a condition is the AND of its terms", "X" + std::to_string(x));
        }
    }
    return {};
}

// Works out which of the five field groups should be visible from the addressing mode and the О/У
// bit, cell 25 of the current word, and compares that with the panel's flags. The array order is
// that of kFields: О/У, MO, LU, Address 1, Address 2.
std::string CheckGroups(const Workbench& bench) {
    const AddressingMode& mode = bench.machine.addressing;
    const bool ou = bench.machine.CurrentWord.Cell(25) == 1;
    std::array<bool, 5> expected{};
    switch (mode.kind) {
    case AddressKind::None:
        // The state rules presuppose that start-up has run; a bench checked before it would fail
        // here.
        return Fail("after start-up one addressing type is selected");
    case AddressKind::Natural:
        if (mode.oneAddress.ticked || mode.oneAddress.offered || mode.twoAddress.ticked ||
            mode.twoAddress.offered) {
            return Fail("under natural addressing both options are unticked and withdrawn");
        }
        // With the bit at 0 the groups О/У and MO show; with it at 1, О/У, LU and Address 1.
        expected = {true, !ou, ou, ou, false};
        break;
    case AddressKind::Forced:
        // The О/У rule leaves the forced fields alone; "Адрес 2" goes with the two-address rule.
        expected = {false, true, true, true, mode.twoAddress.offered};
        break;
    }
    if (bench.panel.groupShown != expected) {
        // One digit per group in kFields order, so О/У and MO alone read 11000.
        std::string shown;
        for (WordField field : kFields) {
            shown += bench.panel.Shown(field) ? '1' : '0';
        }
        return Fail("the shown field groups are those of the addressing state",
                    "shown О/У,MO,LU,A1,A2 = " + shown);
    }
    return {};
}

std::string CheckEntries(const Workbench& bench) {
    const MachineState& m = bench.machine;
    const Panel& p = bench.panel;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const EntryInfo& info = InfoOf(static_cast<Entry>(i));
        // A limit of 0 or less means the entry has none, and its length is not checked.
        if (info.maxLength > 0 && p.Texts()[i].size() > static_cast<std::size_t>(info.maxLength)) {
            return Fail("no entry holds more characters than its limit", info.name);
        }
    }
    // Of the five field entries this one alone is compared here. The texts of MO, LU and the two
    // addresses are left to callers of CheckEntryReading.
    if (!Agrees(p.TextOf(Entry::Edit34), m.CurrentWord, WordField::Ou)) {
        return Fail("the О/У text always agrees with its bit");
    }
    constexpr std::array<Entry, 6> kDataEntries{Entry::Edit25, Entry::Edit26, Entry::Edit27,
                                                Entry::Edit28, Entry::Edit29, Entry::Edit30};
    if (std::string f = FirstFailureOf(
            kDataEntries, [&](Entry entry) { return CheckEntryReading(bench, entry); });
        !f.empty()) {
        return f;
    }
    const Text& data = p.TextOf(Entry::Edit30);
    // AllBinary holds for an empty text, so emptiness needs its own test.
    if (data.empty() || !AllBinary(data)) {
        return Fail("the data entry holds only 0 and 1 and is never empty", Shown(data));
    }
    const Text& address = p.TextOf(Entry::Edit1);
    unsigned value = 0;
    // One to three characters with no leading zero, except "0" itself: "7" passes and "07" does
    // not.
    bool decimal =
        !address.empty() && address.size() <= 3 && (address.size() == 1 || address.front() != U'0');
    for (char32_t c : address) {
        decimal = decimal && c >= U'0' && c <= U'9';
        // A character that is no digit makes this value meaningless, but decimal is false by then
        // and rejects the text by itself. Unsigned arithmetic merely wraps.
        value = value * 10 + static_cast<unsigned>(c - U'0');
    }
    if (!decimal || value > kLastMicroAddress) {
        return Fail("the address view shows a microprogram address", Shown(address));
    }
    return {};
}

} // namespace

// Reads the entry's text by the entry rule and compares the result with the cells it feeds: a
// field of the current word, a constant or the data row. CheckEntries uses it for the constants
// and the data entry; the field branch serves callers that ask about a field.
std::string CheckEntryReading(const Workbench& bench, Entry entry) {
    const MachineState& m = bench.machine;
    const Text& text = bench.panel.TextOf(entry);
    if (const std::optional<WordField> field = FieldOfEntry(entry)) {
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
    // The entry's limit doubles as the width of its row. ReadBits pads a short text in front, so
    // with a limit of 8 the text "101" reads as 5, and an empty text as 0.
    if (ReadBits(text, InfoOf(entry).maxLength) != *value) {
        return Fail("a constant or data row is what its entry's text reads as",
                    std::string(InfoOf(entry).name) + " shows " + Shown(text));
    }
    return {};
}

// Tests the whole state without changing it and returns the first broken rule, or an empty string.
// It takes no account of the event that led here, so it also serves for a bench that has just
// started or just opened a work.
std::string CheckState(const Workbench& bench) {
    const MachineState& m = bench.machine;
    const Panel& p = bench.panel;
    const std::array<std::pair<Control, Control>, 2> pairs{
        {{Control::zap, Control::vjp}, {Control::mk0, Control::op}}};
    for (const auto& [first, second] : pairs) {
        const ControlView a = ViewOf(bench, first);
        const ControlView b = ViewOf(bench, second);
        // With neither box ticked nothing is asked of their enabled flags; a ticked box requires
        // its partner to be both unticked and disabled.
        if ((a.ticked && b.ticked) || (a.ticked && b.enabled) || (b.ticked && a.enabled)) {
            return Fail("at most one box of a pair is ticked, and then the other is disabled",
                        std::string(InfoOf(first).name) + "/" + std::string(InfoOf(second).name));
        }
    }
    if (m.DataEntryAddress > kLastMainAddress) {
        return Fail("DataEntryAddress stays within 0..32");
    }
    // An address one past the last usable word exists in the array, and any content other than the
    // empty word there means something wrote to it.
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
    // No such window open requires an enabled main window, one open requires a disabled one, and
    // two open at once fail whatever the flag says.
    if (blocking > 1 || p.mainEnabled != (blocking == 0)) {
        return Fail("the main window is disabled exactly while the designer or an error window "
                    "is open");
    }
    // The length is required while the window is open; a listing left behind a closed window is
    // not examined.
    if (p.IsOpen(Window::TForm3) && p.listing.size() != kListingLines) {
        return Fail("the open listing has 255 lines");
    }
    // C++ leaves the order in which these arguments are evaluated open, which does not matter as
    // the checks only read. The report order is fixed: groups, then entries, then conditions.
    return FirstFailure(CheckGroups(bench), CheckEntries(bench), CheckConditions(bench));
}

} // namespace wb::robust
