/*
 * Simulates the microprogram machine on plain bytes and packed 32-bit words. From copies a machine
 * state and folds each condition's terms into bit masks; RunReference then picks the instantiation
 * of Run that fits the addressing flags. Run carries out one word per step: first the operation,
 * then the choice of the next address from the registers just changed, then the checks that end
 * the run. Registers live in locals during the loop and go back to the machine at its end, so a
 * further run continues from them unless the caller resets the address.
 */
#include "reference_machine.h"

namespace wbbench {

namespace {

// Cells count from 1 at the most significant end: cell 1 of 8 gives 0x80, cell 5 of 5 gives 1. The
// cell must lie in 1..width, or the shift goes wrong.
std::uint8_t Mask(int cell, int width) {
    return static_cast<std::uint8_t>(1u << (width - cell));
}

constexpr std::uint8_t Byte(unsigned v) {
    return static_cast<std::uint8_t>(v);
}

template <bool kNatural, bool kOne, bool kTwo> wb::RunOutcome Run(ReferenceMachine& m) {
    std::uint8_t a = m.a, b = m.b, c = m.c, ct1 = m.ct1, ct2 = m.ct2;
    std::uint8_t address = m.address;
    const std::uint32_t* const words = m.words.data();
    std::uint8_t* const memory = m.memory.data();
    const ReferenceMachine::Condition* const conditions = m.conditions.data();
    bool stop = false;
    int steps = 0;
    // Stands unless another ending replaces it, so leaving at the step limit needs no assignment.
    wb::RunOutcome outcome = wb::RunOutcome::EndlessLoop;
    for (;;) {
        // The address is a byte and there are 256 words, so the index can't leave the array.
        const std::uint32_t w = words[address];
        switch ((w >> 19) & 63u) {
        case 0:
            break;
        case 1:
            a = m.constA;
            break;
        case 2:
            b = m.constB;
            break;
        case 3:
            c = m.constC;
            break;
        case 4:
            ct1 = m.constCt1;
            break;
        case 5:
            ct2 = m.constCt2;
            break;
        case 6:
            b = a;
            break;
        case 7:
            // Counts modulo 32: 31 goes to 0.
            ct1 = Byte((ct1 + 1u) & 31u);
            break;
        case 8:
            a = Byte(a >> 1);
            break;
        case 9:
            b = Byte(b + 1u);
            break;
        case 10:
            a = Byte(a ^ (b & 15u));
            break;
        case 11:
            memory[ct1] = a;
            break;
        case 12:
            a = Byte(a - 1u);
            break;
        case 13:
            // Keeps bits 0, 1, 4 and 5 of b, takes bits 2 and 3 from a, sets bit 6 and clears bit
            // 7: b = 0xFF with a = 0x04 gives 0x77.
            b = Byte((b & 0x33u) | 0x40u | (a & 0x0Cu));
            break;
        case 14:
            // A sum that doesn't fit in eight bits gives 0 instead of wrapping: 200 + 100 gives 0,
            // not 44.
            a = a + b > 255 ? 0 : Byte(a + b);
            break;
        case 15:
            a = 0;
            break;
        case 16:
            a = a + c > 255 ? 0 : Byte(a + c);
            break;
        case 17:
            a = Byte(a * 2u);
            break;
        case 18:
            a = Byte(a | (c & 15u));
            break;
        case 19:
            // Rotates left by one, the top bit coming back at the bottom: 0x81 gives 0x03.
            b = Byte(b * 2u | b / 128u);
            break;
        case 20:
            b = Byte(b ^ (a & 15u));
            break;
        case 21:
            b = Byte(b * 2u);
            break;
        case 22:
            c = a;
            break;
        case 23:
            ct2 = 0;
            break;
        case 24:
            ct2 = Byte((ct2 + 1u) & 31u);
            break;
        case 25:
            ct1 = 0;
            break;
        case 26:
            // Counting down from 0 goes to 15, although counting up runs to 31.
            ct1 = ct1 == 0 ? 15 : Byte(ct1 - 1u);
            break;
        case 27:
            b = memory[ct2];
            break;
        case 63:
            // Only noted here: the next address is still worked out and the step counted before
            // the run ends.
            stop = true;
            break;
        default:
            // Leaves before the address and step count change, so the machine stays at the
            // offending word and that step isn't counted.
            outcome = wb::RunOutcome::InvalidCommand;
            goto end;
        }
        {
            const auto a1 = Byte(w >> 8);
            const unsigned lu = (w >> 16) & 7u;
            const bool control = ((w >> 25) & 1u) != 0;
            constexpr bool kForced = kOne || kTwo;
            std::uint8_t next = address;
            if (lu == 0) {
                next = kForced ? a1 : address;
                if constexpr (kNatural) {
                    // With a forced rule also in force, next already holds a1, so a word without
                    // the control bit goes to a1 + 1.
                    next = control ? a1 : Byte(next + 1u);
                }
            } else if (lu <= 3) {
                const ReferenceMachine::Condition& k = conditions[lu - 1u];
                // The any flag is needed because empty masks match every register value.
                const bool x = k.any && (a & k.aOnes) == k.aOnes && (b & k.bOnes) == k.bOnes &&
                               (c & k.cOnes) == k.cOnes && (ct1 & k.ct1Ones) == k.ct1Ones &&
                               (ct1 & k.ct1Zeros) == 0 && (ct2 & k.ct2Ones) == k.ct2Ones &&
                               (ct2 & k.ct2Zeros) == 0;
                if constexpr (kForced) {
                    // The one-address rule decides where both are in force.
                    next = x ? (kOne ? Byte(a1 + 1u) : Byte(w)) : a1;
                }
                if constexpr (kNatural) {
                    if (control) {
                        // For the word {1, 0, 1, 13, 0} at address 11 under natural addressing
                        // alone, a true X1 leads to 13 and a false one to 12.
                        next = x ? a1 : Byte(next + 1u);
                    } else if (!kForced) {
                        next = Byte(address + 1u);
                    }
                }
            } else if constexpr (kNatural) {
                // Codes 4 to 7 test nothing: a control word stays where it is, another moves on by
                // one. Without natural addressing the address stays.
                next = control ? address : Byte(address + 1u);
            }
            address = next;
        }
        ++steps;
        // Checked before the other endings, so a step that reaches the limit reports EndlessLoop
        // even if it also stops or lands on 255. The stop flag is set all the same.
        if (steps == wb::kStepLimit) {
            stop = true;
            break;
        }
        // Comes before the stop check: a stop word whose next address is 255 ends as EndAddress.
        if (address == 255) {
            outcome = wb::RunOutcome::EndAddress;
            break;
        }
        if (stop) {
            outcome = wb::RunOutcome::Stopped;
            break;
        }
    }
end:
    m.a = a;
    m.b = b;
    m.c = c;
    m.ct1 = ct1;
    m.ct2 = ct2;
    m.address = address;
    m.stop = stop;
    m.steps = steps;
    return outcome;
}

} // namespace

ReferenceMachine ReferenceMachine::From(const wb::MachineState& s) {
    ReferenceMachine m;
    m.a = s.RgA.Bits();
    m.b = s.RgB.Bits();
    m.c = s.RgC.Bits();
    m.ct1 = s.Ct1.Bits();
    m.ct2 = s.Ct2.Bits();
    m.constA = s.ConstA.Bits();
    m.constB = s.ConstB.Bits();
    m.constC = s.ConstC.Bits();
    m.constCt1 = s.ConstCt1.Bits();
    m.constCt2 = s.ConstCt2.Bits();
    for (std::size_t i = 0; i < m.memory.size(); ++i) {
        m.memory[i] = s.MainMemory[i].Bits();
    }
    for (std::size_t i = 0; i < m.words.size(); ++i) {
        m.words[i] = s.MicroMemory[i].Bits();
    }
    m.address = s.MicroAddress;
    m.natural = s.addressing.kind == wb::AddressKind::Natural;
    m.oneRule = s.addressing.oneAddress.offered;
    m.twoRule = s.addressing.twoAddress.offered;
    for (std::size_t x = 0; x < m.conditions.size(); ++x) {
        const wb::Condition& source = s.conditions.conditions[x];
        Condition& k = m.conditions[x];
        k.any = source.termCount > 0;
        // Terms on one register gather in one mask, so all must hold together: CT1 cells 1 to 5
        // give ct1Ones = 31, true only at 31.
        for (int i = 0; i < source.termCount; ++i) {
            const wb::ConditionTerm t = source.terms[static_cast<std::size_t>(i)];
            switch (t.source) {
            case wb::TermSource::RgA:
                k.aOnes |= Mask(t.cell, 8);
                break;
            case wb::TermSource::RgB:
                k.bOnes |= Mask(t.cell, 8);
                break;
            case wb::TermSource::RgC:
                k.cOnes |= Mask(t.cell, 8);
                break;
            case wb::TermSource::Ct1:
                k.ct1Ones |= Mask(t.cell, 5);
                break;
            case wb::TermSource::Ct1Inverted:
                k.ct1Zeros |= Mask(t.cell, 5);
                break;
            case wb::TermSource::Ct2:
                k.ct2Ones |= Mask(t.cell, 5);
                break;
            case wb::TermSource::Ct2Inverted:
                k.ct2Zeros |= Mask(t.cell, 5);
                break;
            case wb::TermSource::None:
                break;
            }
        }
    }
    return m;
}

wb::RunOutcome RunReference(ReferenceMachine& m) {
    // Packs the flags as natural 4, one-address 2, two-address 1; natural with two-address gives 5
    // and so Run<true, false, true>. The order must match the template parameters.
    const int state = (m.natural ? 4 : 0) | (m.oneRule ? 2 : 0) | (m.twoRule ? 1 : 0);
    switch (state) {
    case 0:
        return Run<false, false, false>(m);
    case 1:
        return Run<false, false, true>(m);
    case 2:
        return Run<false, true, false>(m);
    case 3:
        return Run<false, true, true>(m);
    case 4:
        return Run<true, false, false>(m);
    case 5:
        return Run<true, false, true>(m);
    case 6:
        return Run<true, true, false>(m);
    default:
        return Run<true, true, true>(m);
    }
}

} // namespace wbbench
