// The automatic run's fast loop. It performs the same run as RunAutomaticByRules, the rules
// one after another, and leaves the same machine and panel behind; the differential test of
// the two (run_loop_test.cpp) holds it to that. What makes it fast:
// - the addressing type cannot change during a run, so it is read once and the loop is
//   specialised for it;
// - nothing can look at the machine during a run, so the registers, counters, address and
//   word live in local variables and are written back once at the end (the constants and the
//   conditions, which a run only reads, stay where they are and leave the processor's
//   registers to the values that change);
// - the 6-bit MO code selects the operation through a table built at compile time;
// - the О/У rule only rewrites the "О/У" text and the shown field groups, and what it leaves
//   depends only on the last two changes of the bit, so the loop counts the changes and the
//   rule runs for the last two (at most) when the run is over.
#include "auto_run.h"

#include "field_entry.h"
#include "micro_ops.h"

#include <array>
#include <cstdint>

namespace wb {

namespace {

constexpr std::uint8_t kNoOperation = 0xFF;

// The operation of each MO value, through the table's index; kNoOperation where the table
// has no row, as for LookupMicroOpByMo.
constexpr std::array<std::uint8_t, 64> BuildOperationByMo() {
    std::array<std::uint8_t, 64> byMo{};
    for (std::size_t mo = 0; mo < byMo.size(); ++mo) {
        const int row = kMoIndex[mo];
        byMo[mo] = row < 0
                       ? kNoOperation
                       : static_cast<std::uint8_t>(MicroOpTable[static_cast<std::size_t>(row)].op);
    }
    return byMo;
}
constexpr std::array<std::uint8_t, 64> kOperationByMo = BuildOperationByMo();

// The operational unit's registers and counters as plain values, for the length of a run.
struct Unit {
    std::uint8_t a, b, c, ct1, ct2;
};

// A condition's truth on the registers of the run: the AND of its terms, false without terms.
bool Holds(const Condition& condition, const Unit& u) {
    const ConditionMasks& k = condition.masks;
    const auto all = [](std::uint8_t value, std::uint8_t mask) { return (value & mask) == mask; };
    return condition.termCount > 0 && all(u.a, k.rgA) && all(u.b, k.rgB) && all(u.c, k.rgC) &&
           all(u.ct1, k.ct1Ones) && (u.ct1 & k.ct1Zeros) == 0 && all(u.ct2, k.ct2Ones) &&
           (u.ct2 & k.ct2Zeros) == 0;
}

constexpr std::uint8_t Byte(unsigned value) {
    return static_cast<std::uint8_t>(value);
}

// NextAddress with the three addressing queries answered at compile time.
template <bool kNatural, bool kOne, bool kTwo>
std::uint8_t Next(std::uint32_t word, std::uint8_t address, const ConditionSet& conditions,
                  const Unit& u) {
    const unsigned lu = (word >> 16) & 7u;
    const auto a1 = Byte(word >> 8);
    const auto a2 = Byte(word);
    const bool control = (word & kOuBit) != 0;
    std::uint8_t next = address;
    if constexpr (kTwo || kOne) {
        if (lu == 0) {
            next = a1;
        }
    }
    if constexpr (kNatural) {
        if (!control) {
            ++next;
        } else if (lu == 0) {
            next = a1;
        }
    }
    if (lu - 1u < 3u) {
        if (Holds(conditions.conditions[lu - 1u], u)) {
            if constexpr (kTwo) {
                next = a2;
            }
            if constexpr (kOne) {
                next = Byte(a1 + 1u);
            }
            if constexpr (kNatural) {
                if (control) {
                    next = a1;
                }
            }
        } else {
            if constexpr (kTwo || kOne) {
                next = a1;
            }
            if constexpr (kNatural) {
                if (control) {
                    ++next;
                }
            }
        }
    }
    return next;
}

template <bool kNatural, bool kOne, bool kTwo> RunOutcome Run(Workbench& wb) {
    MachineState& m = wb.machine;
    Unit u{m.RgA.Bits(), m.RgB.Bits(), m.RgC.Bits(), m.Ct1.Bits(), m.Ct2.Bits()};
    std::uint8_t address = m.MicroAddress;
    std::uint32_t word = m.CurrentWord.Bits();
    unsigned ouChanges = 0;
    bool stop = false;
    int steps = 0;
    int lastPerformed = -1;
    OpViews views;
    RunOutcome outcome = RunOutcome::InfiniteLoop;
    for (;;) {
        const std::uint32_t loaded = m.MicroMemory[address].Bits();
        ouChanges += ((loaded ^ word) & kOuBit) != 0 ? 1u : 0u;
        word = loaded;
        const std::uint8_t operation = kOperationByMo[(word >> 19) & 63u];
        if (operation == kNoOperation) {
            outcome = RunOutcome::InvalidCommand;
            break;
        }
        switch (static_cast<MicroOpKind>(operation)) {
        case MicroOpKind::LoadA:
            u.a = m.ConstA.Bits();
            break;
        case MicroOpKind::LoadB:
            u.b = m.ConstB.Bits();
            break;
        case MicroOpKind::LoadC:
            u.c = m.ConstC.Bits();
            break;
        case MicroOpKind::LoadCt1:
            u.ct1 = m.ConstCt1.Bits();
            break;
        case MicroOpKind::LoadCt2:
            u.ct2 = m.ConstCt2.Bits();
            break;
        case MicroOpKind::CopyAToB:
            u.b = u.a;
            break;
        case MicroOpKind::IncCt1:
            u.ct1 = Byte((u.ct1 + 1u) & 31u);
            break;
        case MicroOpKind::ShiftRightA:
            u.a = Byte(u.a >> 1);
            break;
        case MicroOpKind::IncB:
            u.b = Byte(u.b + 1u);
            break;
        case MicroOpKind::XorLowIntoA:
            u.a = Byte(u.a ^ (u.b & 15u));
            break;
        case MicroOpKind::WriteMemory:
            m.MainMemory[u.ct1].SetBits(u.a);
            views.memoryMoved = true;
            views.memoryAddress = u.ct1;
            views.memoryData = u.a;
            break;
        case MicroOpKind::DecA:
            u.a = Byte(u.a - 1u);
            break;
        case MicroOpKind::LoadB01A56:
            u.b = Byte((u.b & 0x33u) | 0x40u | (u.a & 0x0Cu));
            break;
        case MicroOpKind::AddB:
            u.a = u.a + u.b > 255 ? 0 : Byte(u.a + u.b); // an overflowing sum gives 0
            break;
        case MicroOpKind::ClearA:
            u.a = 0;
            break;
        case MicroOpKind::AddC:
            u.a = u.a + u.c > 255 ? 0 : Byte(u.a + u.c);
            break;
        case MicroOpKind::ShiftLeftA:
            u.a = Byte(u.a * 2u);
            break;
        case MicroOpKind::OrLowCIntoA:
            u.a = Byte(u.a | (u.c & 15u));
            break;
        case MicroOpKind::RotateLeftB:
            u.b = Byte(u.b * 2u | u.b / 128u);
            break;
        case MicroOpKind::XorLowIntoB:
            u.b = Byte(u.b ^ (u.a & 15u));
            break;
        case MicroOpKind::ShiftLeftB:
            u.b = Byte(u.b * 2u);
            break;
        case MicroOpKind::CopyAToC:
            u.c = u.a;
            break;
        case MicroOpKind::ClearCt2:
            u.ct2 = 0;
            break;
        case MicroOpKind::IncCt2:
            u.ct2 = Byte((u.ct2 + 1u) & 31u);
            break;
        case MicroOpKind::ClearCt1:
            u.ct1 = 0;
            break;
        case MicroOpKind::DecCt1:
            u.ct1 = u.ct1 == 0 ? 15 : Byte(u.ct1 - 1u); // the borrow from 0 gives 15
            break;
        case MicroOpKind::ReadMemory:
            u.b = m.MainMemory[u.ct2].Bits();
            views.memoryMoved = true;
            views.memoryAddress = u.ct2;
            views.memoryData = u.b;
            break;
        case MicroOpKind::Stop:
            stop = true;
            views.stopped = true;
            break;
        case MicroOpKind::Nop:
            break;
        }
        lastPerformed = address;
        address = Next<kNatural, kOne, kTwo>(word, address, m.conditions, u);
        if (++steps == kStepLimit) {
            stop = true;
            outcome = RunOutcome::InfiniteLoop;
            break;
        }
        if (address == kLastMicroAddress) {
            outcome = RunOutcome::EndAddress;
            break;
        }
        if (stop) {
            outcome = RunOutcome::Stopped;
            break;
        }
    }

    m.RgA.SetBits(u.a);
    m.RgB.SetBits(u.b);
    m.RgC.SetBits(u.c);
    m.Ct1.SetBits(u.ct1);
    m.Ct2.SetBits(u.ct2);
    m.MicroAddress = address;
    m.StopFlag = stop;
    // CurrentWord still holds the word from before the run. Each run of the О/У rule sets the
    // shown groups from the new bit alone, and the "О/У" text too, except that a change to 0
    // leaves an empty text empty; so the last two changes (one to each value) leave what all of
    // them would have left. The rule runs for those, then the last word's cells are set.
    if (ouChanges >= 2) {
        m.CurrentWord = MicroInstruction::FromBits(word);
        SetWordCells(wb, MicroInstruction::kMask, word ^ kOuBit, FieldTexts::Keep);
    }
    SetWordCells(wb, MicroInstruction::kMask, word, FieldTexts::Keep);
    // The same end as RunAutomaticByRules's, written out again: a function shared by the two
    // cost this loop two of its 49 instructions a step under link-time optimisation.
    ShowOpViews(wb, views);
    if (lastPerformed >= 0) {
        wb.panel.ShowNumber(Entry::Edit1, static_cast<unsigned>(lastPerformed));
        RefreshDecimalViews(wb);
    }
    wb.lastRunSteps = steps;
    return outcome;
}

} // namespace

RunOutcome RunAutomatic(Workbench& wb) {
    const AddressingMode& mode = wb.machine.addressing;
    const bool natural = IsNatural(mode);
    const bool one = OneAddressRuleInForce(mode);
    const bool two = TwoAddressRuleInForce(mode);
    // The three usual states first; the others arise from the shortcuts Shift+F3 and Shift+F4.
    if (natural && !one && !two) {
        return Run<true, false, false>(wb);
    }
    if (!natural && !one && two) {
        return Run<false, false, true>(wb);
    }
    if (!natural && one) {
        return two ? Run<false, true, true>(wb) : Run<false, true, false>(wb);
    }
    if (natural) {
        return one ? (two ? Run<true, true, true>(wb) : Run<true, true, false>(wb))
                   : Run<true, false, true>(wb);
    }
    return Run<false, false, false>(wb);
}

} // namespace wb
