#pragma once

// The trace of a run: one line per microinstruction performed, with what decided the next
// address and what the step changed, and a closing line for each automatic run. The lines are
// made by stepping a copy of the machine on the rules the tick and the run use (Apply,
// NextAddressOf, Holds), so they can be made before the step is taken and cost the run nothing.

#include "machine_state.h"
#include "step_taken.h"
#include "tick.h"
#include "workbench.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace wb {

struct TraceChange {
    enum class What : std::uint8_t { RgA, RgB, RgC, Ct1, Ct2, MemoryWrite, MemoryRead };
    What what = What::RgA;
    std::uint8_t cell = 0; // the main-memory cell of a write or read
    std::uint8_t from = 0;
    std::uint8_t to = 0; // a read: the value read
    friend bool operator==(const TraceChange&, const TraceChange&) = default;
};

struct TraceLine {
    enum class Kind : std::uint8_t { Step, RunEnd };
    Kind kind = Kind::Step;
    // A step: the word performed at address; valid is false for an MO without an operation,
    // where the step ends with the error and the address stays.
    std::uint8_t address = 0;
    bool valid = true;
    std::uint32_t word = 0;
    std::uint8_t condition = 0; // 1..3 when ЛУ names one, else 0
    bool conditionValue = false;
    std::uint8_t next = 0;
    NextWhy why = NextWhy::Stay;
    std::uint8_t changeCount = 0;
    std::array<TraceChange, 2> changes{};
    // A run's closing line: how it ended and how many microinstructions it performed.
    RunOutcome outcome = RunOutcome::EndAddress;
    std::uint16_t steps = 0;

    friend bool operator==(const TraceLine&, const TraceLine&) = default;
};

// The next-address rule with the reason for its answer; the address is NextAddressOf's.
struct ExplainedNext {
    std::uint8_t next = 0;
    NextWhy why = NextWhy::Stay;
    std::uint8_t condition = 0; // the condition asked, 0 for none
    bool value = false;
};
// Follows NextAddressOf step by step, naming the rule that set the address last.
template <class Holds>
constexpr ExplainedNext ExplainNextAddress(MicroInstruction word, std::uint8_t address,
                                           AddressRules rules, Holds&& holds) {
    const auto a1 = static_cast<std::uint8_t>(FieldValue(word, WordField::Address1));
    const auto a2 = static_cast<std::uint8_t>(FieldValue(word, WordField::Address2));
    const unsigned lu = FieldValue(word, WordField::Lu);
    const bool control = FieldValue(word, WordField::Ou) == 1;
    ExplainedNext e{address, NextWhy::Stay, 0, false};
    const auto set = [&e](std::uint8_t next, NextWhy why) {
        e.next = next;
        e.why = why;
    };
    const auto step = [&e] {
        ++e.next;
        e.why = e.why == NextWhy::Stay || e.why == NextWhy::Natural ? NextWhy::Natural
                : e.why == NextWhy::Address1                        ? NextWhy::Address1Plus1
                                                                    : NextWhy::Other;
    };
    if (lu == 0 && (rules.two || rules.one)) {
        set(a1, NextWhy::Address1);
    }
    if (rules.natural && !control) {
        step();
    }
    if (rules.natural && control && lu == 0) {
        set(a1, NextWhy::Address1);
    }
    if (lu >= 1 && lu <= 3) {
        e.condition = static_cast<std::uint8_t>(lu);
        e.value = holds(static_cast<int>(lu));
        if (e.value) {
            if (rules.two) {
                set(a2, NextWhy::Address2);
            }
            if (rules.one) {
                set(static_cast<std::uint8_t>(a1 + 1), NextWhy::Address1Plus1);
            }
            if (rules.natural && control) {
                set(a1, NextWhy::Address1);
            }
        } else {
            if (rules.two || rules.one) {
                set(a1, NextWhy::Address1);
            }
            if (rules.natural && control) {
                step();
            }
        }
    }
    return e;
}

// The line of the tick's execute step from the machine before it; none at address 255, where
// the tick performs nothing.
std::optional<TraceLine> TraceTick(const MachineState& before);
// The lines of an automatic run from the machine before it, its closing line last.
void TraceRun(const MachineState& before, std::vector<TraceLine>& out);

// The step a line stands for, as the diagram lights it.
StepTaken StepOfLine(const TraceLine& line);

// A line as the trace window and the grader's report show it; number counts the steps from 1.
Text TraceLineText(const TraceLine& line, int number);
// Characters in the longest text TraceLineText can make, for any line and number.
std::size_t TraceLineMostChars();
// Texts for a line's parts, shared by the text and JSON reports.
TextView NextWhyText(NextWhy why);
TextView TraceChangeName(TraceChange::What what);
TextView RunOutcomeText(RunOutcome outcome);

} // namespace wb
