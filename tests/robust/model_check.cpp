/*
 * Compares a workbench with the reference model part by part and words the first difference as a
 * message; an empty string means that the compared parts agree. A caller first changes the
 * workbench, then hands ModelTwin the same event or text, and the twin applies it to its own
 * model. The twin counts what it was given and passes that count on as the sweep, which picks the
 * slice of microprogram memory and the listing line to look at when the model did not rewrite them
 * whole. The helpers above the comparison bridge the two sides' types: core rows count cells from
 * 1, the model's arrays from 0.
 */
#include "model_check.h"

#include "conditions.h"
#include "user_events.h"
#include "workbench.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace wb::robust {

namespace {

using reference::Cells;

// The panel part of the comparison walks these three lists. The model's arrays of texts and
// windows are indexed by the enum value itself, not by the place in the list.
constexpr std::array<Entry, kEntryCount> kEntries{
    Entry::Edit1,  Entry::Edit2,  Entry::Edit3,  Entry::Edit4,  Entry::Edit5,  Entry::Edit6,
    Entry::Edit7,  Entry::Edit13, Entry::Edit14, Entry::Edit15, Entry::Edit16, Entry::Edit24,
    Entry::Edit25, Entry::Edit26, Entry::Edit27, Entry::Edit28, Entry::Edit29, Entry::Edit30,
    Entry::Edit31, Entry::Edit32, Entry::Edit33, Entry::Edit34};
constexpr std::array<Control, kControlCount> kControls{
    Control::takt,         Control::auto_,        Control::nah,          Control::sb,
    Control::rew,          Control::ff,           Control::zap,          Control::vjp,
    Control::mk0,          Control::op,           Control::est,          Control::prinud,
    Control::one,          Control::two,          Control::SpeedButton1, Control::SpeedButton2,
    Control::SpeedButton3, Control::SpeedButton4, Control::Button1};
constexpr std::array<Window, kWindowCount> kWindows{
    Window::TForm2,  Window::TForm3,       Window::TForm4, Window::TForm5,
    Window::TForm6,  Window::TForm7,       Window::TForm8, Window::TForm9,
    Window::TForm10, Window::SaveQuestion, Window::TForm11};

// Each list names every value once, in its order: a list left short would fill its end with the
// first value and compare that one twice.
template <class Value, std::size_t N>
constexpr bool EveryValueInOrder(const std::array<Value, N>& values) {
    // Values left out of the initializer become zero, so a kEntries without its last name would
    // hold 0 in slot 21 and fail there, since 0 is not 21. Two swapped names fail as well.
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(values[i]) != i) {
            return false;
        }
    }
    return true;
}
static_assert(EveryValueInOrder(kEntries), "an entry is missing from the model's list");
static_assert(EveryValueInOrder(kControls), "a control is missing from the model's list");
static_assert(EveryValueInOrder(kWindows), "a window is missing from the model's list");

// Micro words compared per event when the model stored none: all 256 within 16 events.
constexpr std::size_t kSweptWords = 16;

std::string Differs(const std::string& part, const std::string& core, const std::string& model) {
    return "model differs in " + part + ": core " + core + ", model " + model;
}

// Cell 1 is printed first, so 0101 means that cells 2 and 4 hold 1. The overload for the model's
// rows prints in the same order, so the two strings of a message line up.
template <int N> std::string Bits(const BitCells<N>& row) {
    std::string text;
    for (int i = 1; i <= N; ++i) {
        text += row.Cell(i) == 1 ? '1' : '0';
    }
    return text;
}

template <std::size_t N> std::string Bits(const Cells<N>& row) {
    std::string text;
    for (int c : row) {
        text += c == 1 ? '1' : '0';
    }
    return text;
}

template <int N, std::size_t M> bool Same(const BitCells<N>& core, const Cells<M>& model) {
    // The two sizes have different types and are deduced separately, so nothing else ties them.
    // Pairing a row with a model array of another length stops the build instead of reading past
    // its end.
    static_assert(static_cast<std::size_t>(N) == M);
    for (int i = 1; i <= N; ++i) {
        // Cell 1 of the core stands against element 0 of the model, cell N against element N - 1.
        if (core.Cell(i) != model[static_cast<std::size_t>(i - 1)]) {
            return false;
        }
    }
    return true;
}

// Empty when the core's row holds the model's cells; the message is built only for a difference.
template <int N, std::size_t M>
std::string Row(std::string_view part, const BitCells<N>& core, const Cells<M>& model) {
    if (Same(core, model)) {
        return {};
    }
    return Differs(std::string(part), Bits(core), Bits(model));
}

std::string WordBits(MicroInstruction word) {
    std::string text;
    // Runs downwards, so the leftmost of the 26 characters is cell 25 and the rightmost is cell 0.
    // The model's overload must keep the same direction, or equal words would print differently.
    for (int k = 25; k >= 0; --k) {
        text += word.Cell(k) == 1 ? '1' : '0';
    }
    return text;
}

std::string WordBits(const reference::Word& word) {
    std::string text;
    for (int k = 25; k >= 0; --k) {
        text += word.cell[static_cast<std::size_t>(k)] == 1 ? '1' : '0';
    }
    return text;
}

bool Same(MicroInstruction core, const reference::Word& model) {
    for (int k = 0; k < 26; ++k) {
        // Cells of a microinstruction count from 0 on both sides, so there is no shift here as
        // there is for the rows.
        if (core.Cell(k) != model.cell[static_cast<std::size_t>(k)]) {
            return false;
        }
    }
    return true;
}

std::string Quoted(const std::u32string& text) {
    // The model keeps its texts as std::u32string; the copy into Text is what lets ToUtf8 take
    // them.
    return "\"" + ToUtf8(Text(text.begin(), text.end())) + "\"";
}

std::string Flag(bool value) {
    return value ? "yes" : "no";
}

} // namespace

// The order of the parts decides what gets reported, as the first difference ends the search. The
// machine comes before the panel, so a wrong register is named itself even when an entry's text
// differs too.
std::string DifferenceFromModel(const reference::Model& model, const Workbench& bench,
                                std::size_t sweep) {
    const MachineState& m = bench.machine;
    // The braced list is built whole before the loop starts, so all eleven rows are compared even
    // if the first one differs. A matching row costs only an empty string.
    for (std::string d :
         {Row("RG A", m.RgA, model.rgA), Row("RG B", m.RgB, model.rgB),
          Row("RG C", m.RgC, model.rgC), Row("CT1", m.Ct1, model.ct1), Row("CT2", m.Ct2, model.ct2),
          Row("ConstA", m.ConstA, model.constA), Row("ConstB", m.ConstB, model.constB),
          Row("ConstC", m.ConstC, model.constC), Row("ConstCt1", m.ConstCt1, model.constCt1),
          Row("ConstCt2", m.ConstCt2, model.constCt2),
          Row("DataInput", m.DataInput, model.dataInput)}) {
        if (!d.empty()) {
            return d;
        }
    }
    for (std::size_t a = 0; a < model.mainMemory.size(); ++a) {
        // Tested with Same first so that the cell's label is put together only for a cell that
        // differs; Row then compares again and builds the message.
        if (!Same(m.MainMemory[a], model.mainMemory[a])) {
            return Row("main-memory cell " + std::to_string(a), m.MainMemory[a],
                       model.mainMemory[a]);
        }
    }
    if (m.DataEntryAddress != model.dataEntryAddress) {
        return Differs("DataEntryAddress", std::to_string(m.DataEntryAddress),
                       std::to_string(model.dataEntryAddress));
    }
    if (m.MicroAddress != model.microAddress) {
        return Differs("MicroAddress", std::to_string(m.MicroAddress),
                       std::to_string(model.microAddress));
    }
    if (!Same(m.CurrentWord, model.current)) {
        return Differs("CurrentWord", WordBits(m.CurrentWord), WordBits(model.current));
    }
    // The four-iterator std::equal also compares lengths, so no size test is needed. It sets the
    // core's characters against the bytes of the model's std::string one to one.
    if (const Text mo = m.MoValueText();
        !std::equal(mo.begin(), mo.end(), model.moValueText.begin(), model.moValueText.end())) {
        return Differs("MoValueText", ToUtf8(mo), model.moValueText);
    }
    if (m.StopFlag != model.stopFlag) {
        return Differs("StopFlag", Flag(m.StopFlag), Flag(model.stopFlag));
    }
    // The model's numbers for the outcomes, in the order of the grader's words.
    constexpr std::array<RunOutcome, 5> kModelOutcomes{
        RunOutcome::EndAddress, RunOutcome::Stopped, RunOutcome::EndlessLoop,
        RunOutcome::InvalidCommand, RunOutcome::Ticks};
    // lastOutcome indexes the table and so must lie in 0..4; 2, for example, is expected to match
    // RunOutcome::EndlessLoop. Reordering the table changes the meaning of the model's numbers.
    if (const RunOutcome said = kModelOutcomes[static_cast<std::size_t>(model.lastOutcome)];
        bench.lastRunOutcome != said) {
        return Differs("the outcome the grader reads",
                       std::string(RunOutcomeWord(bench.lastRunOutcome)),
                       std::string(RunOutcomeWord(said)));
    }
    // With sweep 17 the slice starts at 17 * 16 % 256 = 16 and covers words 16 to 31. The start is
    // a multiple of 16 and at most 240, so the slice ends at word 255 at the latest.
    const std::size_t from = model.microWritten ? 0 : (sweep * kSweptWords) % 256;
    const std::size_t count = model.microWritten ? 256 : kSweptWords;
    for (std::size_t k = from; k < from + count; ++k) {
        if (!Same(m.MicroMemory[k], model.micro[k])) {
            return Differs("microprogram word " + std::to_string(k), WordBits(m.MicroMemory[k]),
                           WordBits(model.micro[k]));
        }
    }
    // Both sides work out each condition afresh from their own state, so a difference in the
    // evaluation shows even if the last event tested no condition.
    for (int x = 1; x <= kConditionCount; ++x) {
        if (Evaluate(m, x) != model.Evaluate(x)) {
            return Differs("the truth of X" + std::to_string(x), Flag(Evaluate(m, x)),
                           Flag(model.Evaluate(x)));
        }
    }
    const Panel& p = bench.panel;
    for (Entry entry : kEntries) {
        const Text& core = p.TextOf(entry);
        const std::u32string& expected = model.texts[static_cast<std::size_t>(entry)];
        // The sizes must be compared first: this form of std::equal takes its length from core
        // alone and would read past the end of a shorter expected text.
        if (core.size() != expected.size() ||
            !std::equal(core.begin(), core.end(), expected.begin())) {
            return Differs("the text of " + std::string(InfoOf(entry).name),
                           Quoted(std::u32string(core.begin(), core.end())), Quoted(expected));
        }
        if (EntryShown(bench, entry) != model.EntryShown(entry)) {
            return Differs("whether " + std::string(InfoOf(entry).name) + " is shown",
                           Flag(EntryShown(bench, entry)), Flag(model.EntryShown(entry)));
        }
    }
    for (Control control : kControls) {
        const ControlView view = ViewOf(bench, control);
        if (view.enabled != model.Enabled(control)) {
            return Differs("whether " + std::string(InfoOf(control).name) + " is enabled",
                           Flag(view.enabled), Flag(model.Enabled(control)));
        }
        if (view.ticked != model.Ticked(control)) {
            return Differs("whether " + std::string(InfoOf(control).name) + " is ticked",
                           Flag(view.ticked), Flag(model.Ticked(control)));
        }
    }
    for (Window window : kWindows) {
        const auto w = static_cast<std::size_t>(window);
        if (p.IsOpen(window) != model.windowOpen[w]) {
            return Differs("whether " + std::string(NameOf(window)) + " is open",
                           Flag(p.IsOpen(window)), Flag(model.windowOpen[w]));
        }
        // The count tells what the open flag cannot: a window opened and closed again within one
        // event leaves the flag as it was, but not the count.
        if (p.openCount[w] != model.openCount[w]) {
            return Differs("how often " + std::string(NameOf(window)) + " was opened",
                           std::to_string(p.openCount[w]), std::to_string(model.openCount[w]));
        }
    }
    if (p.mainEnabled != model.mainEnabled) {
        return Differs("whether the main window is enabled", Flag(p.mainEnabled),
                       Flag(model.mainEnabled));
    }
    if (p.exitRequested != model.exitRequested) {
        return Differs("the exit", Flag(p.exitRequested), Flag(model.exitRequested));
    }
    for (std::size_t c = 0; c < model.designer.size(); ++c) {
        for (std::size_t b = 0; b < model.designer[c].size(); ++b) {
            if (p.designer[c][b] != model.designer[c][b]) {
                // Conditions are named from X1 and positions count from 0, so designer[2][43] is
                // reported as X3 position 43, the same form Describe gives to a box click.
                return Differs("designer box X" + std::to_string(c + 1) + " position " +
                                   std::to_string(b),
                               Flag(p.designer[c][b]), Flag(model.designer[c][b]));
            }
        }
    }
    // Equal lengths are settled here, so the line numbers below, taken from the model's listing,
    // are valid in the core's too.
    if (p.listing.size() != model.listing.size()) {
        return Differs("the listing's length", std::to_string(p.listing.size()),
                       std::to_string(model.listing.size()));
    }
    if (!model.listing.empty()) {
        const std::size_t first = model.listingBuilt ? 0 : sweep % model.listing.size();
        const std::size_t last = model.listingBuilt ? model.listing.size() : first + 1;
        for (std::size_t line = first; line < last; ++line) {
            if (const std::string core = ToUtf8(p.listing[line]); core != model.listing[line]) {
                return Differs("listing line " + std::to_string(line), "\"" + core + "\"",
                               "\"" + model.listing[line] + "\"");
            }
        }
    }
    return {};
}

std::string ModelTwin::Check(const Workbench& bench) {
    // The count does not move here, so repeated checks with no event between them look at the same
    // slice. Before the first event the sweep is 0.
    return DifferenceFromModel(model_, bench, events_);
}

// The workbench must already have had the event, as only the model is advanced here. Counting
// comes before comparing, so the first step sweeps with 1 and sixteen steps in a row pass over
// every microprogram word.
std::string ModelTwin::Step(const PanelEvent& event, const Workbench& bench) {
    model_.Apply(event);
    ++events_;
    return DifferenceFromModel(model_, bench, events_);
}

std::string ModelTwin::Write(Entry entry, const Text& text, const Workbench& bench) {
    // The text counts as an event of its own and moves the sweep on. It must already stand in the
    // workbench's entry, or the comparison reports that entry.
    model_.WriteText(entry, std::u32string(text.begin(), text.end()));
    ++events_;
    return DifferenceFromModel(model_, bench, events_);
}

std::string DescribeDepth(const reference::Depth& d) {
    std::array<char, 512> line{};
    // The casts match %llu whatever type the counters have on the platform. The first four
    // outcomes follow the order of kModelOutcomes; the fifth, Ticks, is not printed. A line too
    // long for the buffer is cut at 511 characters and still ends in a null.
    std::snprintf(
        line.data(), line.size(),
        "depth: %llu steps performed, %llu not NOP (natural %llu, forced two %llu, "
        "forced one %llu, no rule %llu); conditions %llu tested, %llu true; %llu memory writes "
        "changed a cell, %llu reads of non-zero cells; %llu data stores; %llu non-empty "
        "words stored, at most %d at once; runs ended at 255 %llu, stopped %llu, "
        "endless %llu, invalid %llu; %llu invalid ticks; CT1 counted up through 31 %llu times",
        static_cast<unsigned long long>(d.steps), static_cast<unsigned long long>(d.nonNopSteps),
        static_cast<unsigned long long>(d.stepsByAddressing[0]),
        static_cast<unsigned long long>(d.stepsByAddressing[1]),
        static_cast<unsigned long long>(d.stepsByAddressing[2]),
        static_cast<unsigned long long>(d.stepsByAddressing[3]),
        static_cast<unsigned long long>(d.conditionsTested),
        static_cast<unsigned long long>(d.conditionsTrue),
        static_cast<unsigned long long>(d.memoryWrites),
        static_cast<unsigned long long>(d.memoryReads),
        static_cast<unsigned long long>(d.dataStores),
        static_cast<unsigned long long>(d.wordsStored), d.mostWords,
        static_cast<unsigned long long>(d.outcomes[0]),
        static_cast<unsigned long long>(d.outcomes[1]),
        static_cast<unsigned long long>(d.outcomes[2]),
        static_cast<unsigned long long>(d.outcomes[3]),
        static_cast<unsigned long long>(d.invalidTicks),
        static_cast<unsigned long long>(d.ct1Wraps));
    return line.data();
}

} // namespace wb::robust
