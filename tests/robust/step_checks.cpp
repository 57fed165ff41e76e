// The rules over one event: what a tick, a run, stepping, clearing, the addressing controls and
// the windows do to the state observed right before the event.
#include "invariants.h"

#include "event_effects.h"
#include "listing.h"
#include "micro_ops.h"
#include "reference_readings.h"
#include "tick.h"
#include "written_parts.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace wb::robust {

namespace {

// Returns an empty string when the text matches and a message otherwise. Every check here keeps
// this convention, so callers test the result with empty() and pass a failure on unchanged.
std::string ExpectText(const Workbench& bench, Entry entry, const Text& expected,
                       std::string_view rule) {
    const Text& actual = bench.panel.TextOf(entry);
    if (actual == expected) {
        return {};
    }
    return Fail(rule, std::string(InfoOf(entry).name) + " shows " + Shown(actual) + ", expected " +
                          Shown(expected));
}

// The expected decimals come from the machine after the event, so this proves that the five views
// were refreshed, not that the registers hold the right values. Those have to be checked
// separately, as the reset check does.
std::string ExpectRegisterViews(const Workbench& bench, std::string_view rule) {
    const MachineState& m = bench.machine;
    const std::array<std::pair<Entry, unsigned>, 5> views{{
        {Entry::Edit2, CellsValue(m.RgA)},
        {Entry::Edit3, CellsValue(m.RgB)},
        {Entry::Edit4, CellsValue(m.RgC)},
        {Entry::Edit5, CellsValue(m.Ct1)},
        {Entry::Edit6, CellsValue(m.Ct2)},
    }};
    return FirstFailureOf(views, [&](const std::pair<Entry, unsigned>& view) {
        return ExpectText(bench, view.first, Decimal(view.second), rule);
    });
}

// ShowWord: the word in all 26 cells, its four field texts in full width.
std::string ExpectShown(const Workbench& bench, MicroInstruction word, std::string_view rule) {
    // The cells are compared before the texts. The texts below are derived from the expected word,
    // so they would say nothing about a machine that holds another word.
    if (bench.machine.CurrentWord != word) {
        return Fail(rule, "CurrentWord is not the loaded word");
    }
    return FirstFailureOf(kTextFields, [&](WordField field) {
        return ExpectText(bench, FieldEntry(field), FieldBinary(word, field), rule);
    });
}

// Works as a small model of the tick: copies of both memories from before the event receive just
// the stores that the ticked steps should make, and at the end they are compared whole with the
// real ones. A store that is missing, wrong or at another address therefore shows up whichever
// step caused it.
std::string CheckTick(const Observed& o, const Workbench& bench) {
    const MachineState& before = o.machine;
    const MachineState& m = bench.machine;
    // Index 3 of modeTicks selects data entry and index 2 the microprogram side, which acts only
    // together with index 1 (execute) or index 0 (write). The ticks are those from before the
    // event.
    const bool op = o.modeTicks[3];
    const bool mk0 = o.modeTicks[2];
    const bool execute = mk0 && o.modeTicks[1];
    const bool write = mk0 && o.modeTicks[0];
    auto micro = before.MicroMemory;
    auto main = before.MainMemory;
    if (op) {
        const unsigned a = before.DataEntryAddress;
        // With address 5, cell 5 must receive the old DataInput, the address become 6 and
        // DataInput become zero. At kLastMainAddress the copy stays as it was, so the comparison
        // at the end also demands that nothing was stored.
        if (a < kLastMainAddress) {
            main[a] = before.DataInput;
            if (m.DataEntryAddress != a + 1 || CellsValue(m.DataInput) != 0) {
                return Fail("a data-entry step stores, advances and clears DataInput");
            }
            // The input text has to return to eight zeros along with the cleared cells, and the
            // address view has to show the advanced address.
            if (std::string f = FirstFailure(
                    ExpectText(bench, Entry::Edit30, U"00000000", "data-entry step"),
                    ExpectText(bench, Entry::Edit7, Decimal(a + 1), "data-entry step"));
                !f.empty()) {
                return f;
            }
        } else if (m.DataEntryAddress != a) {
            return Fail("a data-entry step at address 32 does nothing");
        }
    }
    if (execute) {
        // The address and the word are taken from the state before the tick, because performing
        // the word may already have moved MicroAddress.
        const std::uint8_t a = before.MicroAddress;
        if (a != kLastMicroAddress) {
            const MicroInstruction word = before.MicroMemory[a];
            if (std::string f = ExpectShown(bench, word, "the execute step fetches the word");
                !f.empty()) {
                return f;
            }
            if (!IsValidCommand(word)) {
                // An invalid word is still fetched and shown, as checked above, but it is not
                // performed: the error window opens, the main window is disabled and the address
                // stays on the word.
                if (!bench.panel.IsOpen(Window::TForm6) || bench.panel.mainEnabled ||
                    m.MicroAddress != a) {
                    return Fail("an invalid command opens its error window and keeps the address");
                }
                if (o.texts[Index(Entry::Edit1)] != bench.panel.TextOf(Entry::Edit1)) {
                    return Fail("an invalid command leaves the address view");
                }
            } else {
                // Both the address and the value are read from the state before the tick: with CT1
                // = 3 and A = 200, cell 3 must hold 200 afterwards. This follows the data-entry
                // store, so if both fell on one cell the value of A would be expected.
                if (IsMemoryWrite(word)) {
                    main[CellsValue(before.Ct1)] = before.RgA;
                }
                if (IsStop(word) && (!m.StopFlag || bench.panel.enabled[Index(Control::takt)])) {
                    return Fail("a performed stop sets StopFlag and disables the tick button");
                }
            }
        } else if (m.CurrentWord != before.CurrentWord) {
            return Fail("an execute step at address 255 fetches nothing");
        }
        // The test for the last address comes first because the word there is not fetched, so its
        // validity does not matter. Edit1 must show the address that was performed, not the one
        // that follows: a word at 12 that jumps to 40 leaves 12 in the view.
        if (a == kLastMicroAddress || IsValidCommand(before.MicroMemory[a])) {
            if (std::string f =
                    FirstFailure(ExpectText(bench, Entry::Edit1, Decimal(a), "execute step"),
                                 ExpectRegisterViews(bench, "execute step"));
                !f.empty()) {
                return f;
            }
        }
    }
    // The old CurrentWord goes to the old address, and the panel then shows the word already
    // stored at the next one. Writing at 7 fills word 7 and shows word 8. The last address is
    // excluded first, so a + 1 cannot wrap round to 0.
    if (write) {
        const std::uint8_t a = before.MicroAddress;
        if (a != kLastMicroAddress) {
            micro[a] = before.CurrentWord;
            const auto next = static_cast<std::uint8_t>(a + 1);
            if (m.MicroAddress != next) {
                return Fail("a write step advances the address");
            }
            if (std::string f = FirstFailure(
                    ExpectShown(bench, micro[next], "a write step shows the next word"),
                    ExpectText(bench, Entry::Edit1, Decimal(next), "write step"));
                !f.empty()) {
                return f;
            }
        } else if (m.MicroAddress != a || m.CurrentWord != before.CurrentWord) {
            return Fail("a write step at address 255 stores nothing and stays");
        }
    }
    // These two comparisons have to come after all the step branches, since each branch may still
    // add an expected store to the copies. With no store expected, the copies equal the old
    // memories and any change fails.
    if (m.MicroMemory != micro) {
        return Fail("MicroMemory changes only in a write step, at its address, to CurrentWord");
    }
    if (m.MainMemory != main) {
        return Fail("MainMemory changes only by a data-entry step or a memory-write operation");
    }
    // Covers combinations such as the microprogram box ticked with neither execute nor write. The
    // memories are already compared, and this extends the rule to the rest of the observed state.
    if (!op && !execute && !write && ChangedAnything(o, bench)) {
        return Fail("a tick without a step does nothing");
    }
    return {};
}

// The run is not replayed step by step. Only what must hold at its end is checked: which memory
// may have changed, and that it stopped for one of the permitted reasons.
std::string CheckAuto(const Observed& o, const Workbench& bench) {
    const MachineState& m = bench.machine;
    const auto& memory = o.machine.MicroMemory;
    // Looks at the whole microprogram memory, not just the words that the run reached. A single
    // memory-write word anywhere is enough to allow a changed main memory, whether or not it was
    // performed.
    const bool writes = std::any_of(memory.begin(), memory.end(), IsMemoryWrite);
    if (!writes && m.MainMemory != o.machine.MainMemory) {
        return Fail("an automatic run changes MainMemory only by a memory-write operation");
    }
    const bool invalid = bench.panel.IsOpen(Window::TForm6);
    const bool endless = bench.panel.IsOpen(Window::TForm5);
    // The address after the run indexes the memory from before it, so the word left in CurrentWord
    // must be the one at which the run stopped.
    if (invalid && m.CurrentWord != memory[m.MicroAddress]) {
        return Fail("an invalid command stops the run at the invalid word");
    }
    if (endless && !m.StopFlag) {
        return Fail("an endless loop sets StopFlag");
    }
    // Without an error window the run must have reached the last address or a stop, and only then
    // are the register views required to match the registers.
    if (!invalid && !endless) {
        if (m.MicroAddress != kLastMicroAddress && !m.StopFlag) {
            return Fail("a run ends at address 255, at a stop or in an error window");
        }
        if (std::string f = ExpectRegisterViews(bench, "automatic run"); !f.empty()) {
            return f;
        }
    }
    return {};
}

std::string CheckStepping(const Observed& o, const Workbench& bench, bool forward) {
    const MachineState& before = o.machine;
    const MachineState& m = bench.machine;
    if (o.modeTicks[3]) {
        const unsigned a = before.DataEntryAddress;
        // Both ends clamp: forward stays at kLastMainAddress and back stays at 0. The test a > 0
        // is needed because a is unsigned and 0 - 1 would wrap to a huge index.
        const unsigned expected =
            forward ? std::min(a + 1, unsigned{kLastMainAddress}) : (a > 0 ? a - 1 : 0);
        // The cell must be loaded even when the address is clamped, so stepping back at 0 replaces
        // DataInput with cell 0.
        if (m.DataEntryAddress != expected || m.DataInput != m.MainMemory[expected]) {
            return Fail("stepping through main memory loads the addressed cell");
        }
        if (std::string f = FirstFailure(
                ExpectText(bench, Entry::Edit30, RowBinary(m.DataInput), "stepping"),
                ExpectText(bench, Entry::Edit7, Decimal(expected), "stepping"),
                ExpectText(bench, Entry::Edit13, Decimal(CellsValue(m.DataInput)), "stepping"));
            !f.empty()) {
            return f;
        }
    }
    if (o.modeTicks[2]) {
        const unsigned a = before.MicroAddress;
        // Unlike main memory, stepping forward at the last microinstruction address reloads
        // nothing. Stepping back at 0 is different: it falls through to the checks below and must
        // show word 0 again.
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
        return FirstFailure(ExpectShown(bench, m.MicroMemory[expected], "stepping shows the word"),
                            ExpectText(bench, Entry::Edit1, Decimal(expected), "stepping"));
    }
    return {};
}

// Initial setting and reset: an all-zero word with its texts, the address back at 0 for "МК".
std::string CheckClearing(const Observed& o, const Workbench& bench, bool reset) {
    const MachineState& m = bench.machine;
    if (m.CurrentWord != MicroInstruction{}) {
        return Fail("initial setting and reset clear CurrentWord");
    }
    // Goes over kFields rather than the kTextFields used for a shown word, so the О/У text is
    // required to be zero as well.
    if (std::string f =
            FirstFailureOf(kFields,
                           [&](WordField field) {
                               return ExpectText(bench, FieldEntry(field), FieldBinary({}, field),
                                                 "initial setting and reset write zero texts");
                           });
        !f.empty()) {
        return f;
    }
    if (o.modeTicks[2] && m.MicroAddress != 0) {
        return Fail("with МК ticked the address goes back to 0");
    }
    // Reset returns from this branch, so the rule on the data-entry address below applies to
    // initial setting alone. The tick button must be enabled again because a performed stop
    // disables it.
    if (reset) {
        if (CellsValue(m.RgA) != 0 || CellsValue(m.RgB) != 0 || CellsValue(m.RgC) != 0 ||
            CellsValue(m.Ct1) != 0 || CellsValue(m.Ct2) != 0 ||
            !bench.panel.enabled[Index(Control::takt)]) {
            return Fail("reset clears registers and counters and enables the tick button");
        }
        // Refreshed whatever the step target.
        return ExpectRegisterViews(bench, "reset");
    }
    if (o.modeTicks[3] && m.DataEntryAddress != 0) {
        return Fail("initial setting with ОП ticked sets the data-entry address to 0");
    }
    return {};
}

// Compares the current word field by field across the click. A field counts as kept when its value
// is unchanged and as cleared when it is zero afterwards, so a field that was already zero can
// satisfy both.
std::string CheckAddressing(const Observed& o, const Effect& effect, const Workbench& bench) {
    const MicroInstruction before = o.machine.CurrentWord;
    const MicroInstruction after = bench.machine.CurrentWord;
    const auto kept = [&](WordField field) {
        return FieldValue(before, field) == FieldValue(after, field);
    };
    const auto cleared = [&](WordField field) { return FieldValue(after, field) == 0; };
    switch (effect.action) {
    case Action::Natural:
        if (!cleared(WordField::Address2) || !kept(WordField::Ou)) {
            return Fail("natural addressing clears Address 2 and keeps the О/У bit");
        }
        // Cell 25 of the old word chooses the format. With 1 the word keeps Lu and Address 1 and
        // loses Mo; otherwise it keeps Mo and loses the other two.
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
        // The rule holds only if the option is ticked after the click, so a click that unticks it
        // may leave Address 2 filled.
        if (bench.machine.addressing.oneAddress.ticked && !cleared(WordField::Address2)) {
            return Fail("the ticked one-address option clears Address 2");
        }
        return {};
    default:
        return {};
    }
}

std::string CheckWindows(const Observed& o, const Effect& effect, const Workbench& bench) {
    const Panel& p = bench.panel;
    const std::size_t w = Index(effect.window);
    if (effect.action == Action::Open) {
        // The count must grow by exactly one even if the window was already shown, which is how
        // bringing it to the front is told from doing nothing.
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
    // Hiding the designer also accepts the design, so the conditions in the machine must now match
    // the boxes on the panel.
    if (effect.window == Window::TForm4) {
        const std::array<Entry, 3> formulas{Entry::Edit14, Entry::Edit15, Entry::Edit16};
        for (int x = 0; x < kConditionCount; ++x) {
            const auto i = static_cast<std::size_t>(x);
            const Condition& condition = bench.machine.conditions.conditions[i];
            const auto ticked = std::count(p.designer[i].begin(), p.designer[i].end(), true);
            if (condition.termCount != ticked) {
                return Fail("accepting gives each condition one term per ticked box");
            }
            // Starting at -1 lets position 0 be the first term. Each term must lie on a ticked box
            // and after the previous one; with the equal count above, the terms are then exactly
            // the ticked boxes. For boxes 2 and 7, the terms 2, 7 pass, while 7, 2 and 2, 2 fail.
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
            if (std::string f = ExpectText(bench, formulas[i], condition.formula,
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
std::string CheckFieldTexts(const Observed& o, const Effect& effect, const Workbench& bench) {
    for (WordField field : kFields) {
        const Entry entry = FieldEntry(field);
        const Text& textBefore = o.texts[Index(entry)];
        const Text& textAfter = bench.panel.TextOf(entry);
        if (Agrees(textAfter, bench.machine.CurrentWord, field)) {
            continue;
        }
        // A run may leave the other field texts behind its cells, but the О/У text has to agree
        // even then.
        if (effect.action == Action::Auto && field != WordField::Ou) {
            continue;
        }
        // A disagreement is tolerated only if it existed before the event and neither the text nor
        // the field's cells changed. If a run left a text behind, clicking elsewhere may keep it
        // so, but an event that rewrites that text or the cells must make the two agree.
        const bool laggedBefore = !Agrees(textBefore, o.machine.CurrentWord, field);
        const bool touched =
            textBefore != textAfter || FieldValue(o.machine.CurrentWord, field) !=
                                           FieldValue(bench.machine.CurrentWord, field);
        if (!laggedBefore || touched) {
            return Fail("a field text and its cells disagree",
                        std::string(InfoOf(entry).name) + " shows " + Shown(textAfter) +
                            ", cells " + ToUtf8(FieldBinary(bench.machine.CurrentWord, field)));
        }
    }
    return {};
}

} // namespace

// The effect is worked out from the state before the event, because the same click can mean
// different things there. The two general checks run for every action, and their failure is
// reported ahead of the rule for the particular action.
std::string CheckStep(const Observed& before, const PanelEvent& event, const Workbench& after) {
    const Effect effect = EffectOf(before, event);
    if (std::string f = FirstFailure(StrayChange(before, effect, after),
                                     CheckFieldTexts(before, effect, after));
        !f.empty()) {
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
        // Flips one box in a copy of the old grids and compares all of them, so a click that also
        // changes another box or condition fails.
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
    // These actions have no rule of their own; the general checks above are all that CheckStep
    // applies to them.
    case Action::Nothing:
    case Action::EditField:
    case Action::EditData:
    case Action::EditView:
        return {};
    }
    return {};
}

// Joins the rules that compare two states with CheckState, which is given only the state after the
// event. The step comes first, so its message takes precedence when both fail.
std::string CheckEvent(const Observed& before, const PanelEvent& event, const Workbench& after) {
    return FirstFailure(CheckStep(before, event, after), CheckState(after));
}

} // namespace wb::robust
