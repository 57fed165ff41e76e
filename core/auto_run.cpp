// The automatic run: the steps of the tick's execute step, one after another, on the rules the
// tick uses (Apply, NextAddressOf, Holds). Nothing can look at the machine during a run, so the
// registers, counters, address and word live in local variables and are written back once at
// the end, and the panel is written once, as the last step would have left it. The addressing
// cannot change during a run either: it is read once, and the loop is compiled for each state
// with the next-address rule's answers fixed.
#include "auto_run.h"

#include "field_entry.h"
#include "micro_ops.h"
#include "tick.h"
#include "trace.h"

#include <array>
#include <cstddef>
#include <utility>

namespace wb {

namespace {

// A word's operation done times times over, for a run that repeats one word: with the
// operation fixed, each instantiation's loop is that operation alone.
template <MicroOpKind kOp> void Repeat(Unit& u, MachineState& m, OpViews& views, int times) {
    for (int i = 0; i < times; ++i) {
        Apply(kOp, u, m, views);
    }
}

void RepeatOperation(MicroOpKind op, Unit& u, MachineState& m, OpViews& views, int times) {
    using Repeater = void (*)(Unit&, MachineState&, OpViews&, int);
    static constexpr auto kRepeaters = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Repeater, sizeof...(I)>{&Repeat<static_cast<MicroOpKind>(I)>...};
    }
    (std::make_index_sequence<kMicroOpKindCount>());
    kRepeaters[static_cast<std::size_t>(op)](u, m, views, times);
}

// The run's last step, once it has ended: the invalid word it stopped at, or the last word
// performed, whose condition the unit as the run left it answers.
void NoteLastStep(Workbench& bench, RunOutcome outcome, MicroInstruction word, int lastPerformed,
                  std::uint8_t address, const Unit& u) {
    const MachineState& m = bench.machine;
    if (outcome == RunOutcome::InvalidCommand) {
        bench.lastStep = {
            .kind = StepKind::Invalid, .address = address, .word = word.Bits(), .next = address};
        return;
    }
    const auto at = static_cast<std::uint8_t>(lastPerformed);
    const ExplainedNext next = ExplainNextAddress(word, at, RulesOf(m.addressing), [&m, &u](int x) {
        return Holds(m.conditions.conditions[static_cast<std::size_t>(x - 1)], u);
    });
    bench.lastStep = {.kind = StepKind::Execute,
                      .address = at,
                      .word = word.Bits(),
                      .condition = next.condition,
                      .conditionValue = next.value,
                      .next = next.next,
                      .why = next.why};
}

template <bool kNatural, bool kOne, bool kTwo> RunOutcome Run(Workbench& bench) {
    constexpr AddressRules kRules{kNatural, kOne, kTwo};
    MachineState& m = bench.machine;
    Unit u = UnitOf(m);
    u.stop = false;
    std::uint8_t address = m.MicroAddress;
    std::uint32_t word = m.CurrentWord.Bits();
    unsigned ouChanges = 0;
    int steps = 0;
    int lastPerformed = -1; // the address of the last word performed
    OpViews views;
    RunOutcome outcome = RunOutcome::EndlessLoop;
    for (;;) {
        const std::uint32_t loaded = m.MicroMemory[address].Bits();
        ouChanges += ((loaded ^ word) & kOuBit) != 0 ? 1u : 0u;
        word = loaded;
        const MicroInstruction current = MicroInstruction::FromBits(word);
        const std::optional<MicroOpKind> op = OperationOf(FieldValue(current, WordField::Mo));
        if (!op) {
            outcome = RunOutcome::InvalidCommand;
            break;
        }
        Apply(*op, u, m, views);
        lastPerformed = address;
        address = NextAddressOf(current, address, kRules, [&m, &u](int x) {
            return Holds(m.conditions.conditions[static_cast<std::size_t>(x - 1)], u);
        });
        if (++steps == kStepLimit) {
            u.stop = true;
            outcome = RunOutcome::EndlessLoop;
            break;
        }
        if (address == kLastMicroAddress) {
            outcome = RunOutcome::EndAddress;
            break;
        }
        if (u.stop) {
            outcome = RunOutcome::Stopped;
            break;
        }
        if constexpr (!kNatural && !kOne && !kTwo) {
            // No rule moves the address, and only "(СТОП)" stops a run: the rest of this one is
            // the same word up to the step limit.
            RepeatOperation(*op, u, m, views, kStepLimit - steps);
            steps = kStepLimit;
            u.stop = true;
            outcome = RunOutcome::EndlessLoop;
            break;
        }
    }

    Store(u, m);
    m.MicroAddress = address;
    // Each word is loaded as ShowWord loads it, without the four field texts: through the cell
    // writer, whose О/У rule runs when the bit changes. That rule sets the shown groups from the
    // new bit alone, and the "О/У" text too, except that a change to 0 leaves an empty text
    // empty; so the last two changes (one to each value) leave what all of them would have
    // left, and the rule runs for those alone.
    if (ouChanges >= 2) {
        m.CurrentWord = MicroInstruction::FromBits(word);
        SetWordCells(bench, MicroInstruction::kMask, word ^ kOuBit, FieldTexts::Keep);
    }
    SetWordCells(bench, MicroInstruction::kMask, word, FieldTexts::Keep);
    ShowOpViews(bench, views);
    if (lastPerformed >= 0) {
        bench.panel.ShowNumber(Entry::Edit1, static_cast<unsigned>(lastPerformed));
        RefreshDecimalViews(bench);
    }
    bench.lastRunOutcome = outcome;
    bench.lastRunSteps = steps;
    bench.lastRunAddress = lastPerformed >= 0 ? static_cast<std::uint8_t>(lastPerformed) : address;
    NoteLastStep(bench, outcome, MicroInstruction::FromBits(word), lastPerformed, address, u);
    return outcome;
}

} // namespace

RunOutcome RunAutomatic(Workbench& bench) {
    const AddressRules rules = RulesOf(bench.machine.addressing);
    // Natural and the four forced states first; the others arise from shortcuts under natural
    // addressing and before start-up.
    if (rules.natural) {
        if (!rules.one && !rules.two) {
            return Run<true, false, false>(bench);
        }
        return rules.one
                   ? (rules.two ? Run<true, true, true>(bench) : Run<true, true, false>(bench))
                   : Run<true, false, true>(bench);
    }
    if (rules.one) {
        return rules.two ? Run<false, true, true>(bench) : Run<false, true, false>(bench);
    }
    return rules.two ? Run<false, false, true>(bench) : Run<false, false, false>(bench);
}

void autoClick(Workbench& bench) {
    switch (RunAutomatic(bench)) {
    case RunOutcome::EndAddress:
    case RunOutcome::Stopped:
        return;
    case RunOutcome::EndlessLoop:
        bench.panel.Open(Window::TForm5);
        return;
    case RunOutcome::InvalidCommand:
        bench.panel.Open(Window::TForm6);
        return;
    case RunOutcome::Ticks: // a tick's outcome; a run never ends so
        return;
    }
}

} // namespace wb
