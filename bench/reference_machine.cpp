#include "reference_machine.h"

#include "auto_run.h"

namespace wbbench {

namespace {

std::uint8_t Mask(int cell, int width) {
    return static_cast<std::uint8_t>(1u << (width - cell));
}

bool Holds(const ReferenceMachine& m, int x) {
    const ReferenceMachine::Condition& k = m.conditions[static_cast<std::size_t>(x - 1)];
    return k.any && (m.a & k.aOnes) == k.aOnes && (m.b & k.bOnes) == k.bOnes &&
           (m.c & k.cOnes) == k.cOnes && (m.ct1 & k.ct1Ones) == k.ct1Ones &&
           (m.ct1 & k.ct1Zeros) == 0 && (m.ct2 & k.ct2Ones) == k.ct2Ones &&
           (m.ct2 & k.ct2Zeros) == 0;
}

std::uint8_t Byte(unsigned v) {
    return static_cast<std::uint8_t>(v);
}

// Performs the word's operation; false for a code without one.
bool Perform(ReferenceMachine& m, unsigned mo) {
    switch (mo) {
    case 0:
        return true;
    case 1:
        m.a = m.constA;
        return true;
    case 2:
        m.b = m.constB;
        return true;
    case 3:
        m.c = m.constC;
        return true;
    case 4:
        m.ct1 = m.constCt1;
        return true;
    case 5:
        m.ct2 = m.constCt2;
        return true;
    case 6:
        m.b = m.a;
        return true;
    case 7:
        m.ct1 = Byte((m.ct1 + 1u) & 31u);
        return true;
    case 8:
        m.a = Byte(m.a >> 1);
        return true;
    case 9:
        m.b = Byte(m.b + 1u);
        return true;
    case 10:
        m.a = Byte(m.a ^ (m.b & 15u));
        return true;
    case 11:
        m.memory[m.ct1] = m.a;
        return true;
    case 12:
        m.a = Byte(m.a - 1u);
        return true;
    case 13:
        m.b = Byte((m.b & 0x33u) | 0x40u | (m.a & 0x0Cu));
        return true;
    case 14: {
        const unsigned s = m.a + m.b;
        m.a = s > 255 ? 0 : Byte(s);
        return true;
    }
    case 15:
        m.a = 0;
        return true;
    case 16: {
        const unsigned s = m.a + m.c;
        m.a = s > 255 ? 0 : Byte(s);
        return true;
    }
    case 17:
        m.a = Byte(m.a * 2u);
        return true;
    case 18:
        m.a = Byte(m.a | (m.c & 15u));
        return true;
    case 19:
        m.b = Byte(m.b * 2u | m.b / 128u);
        return true;
    case 20:
        m.b = Byte(m.b ^ (m.a & 15u));
        return true;
    case 21:
        m.b = Byte(m.b * 2u);
        return true;
    case 22:
        m.c = m.a;
        return true;
    case 23:
        m.ct2 = 0;
        return true;
    case 24:
        m.ct2 = Byte((m.ct2 + 1u) & 31u);
        return true;
    case 25:
        m.ct1 = 0;
        return true;
    case 26:
        m.ct1 = m.ct1 == 0 ? 15 : Byte(m.ct1 - 1u);
        return true;
    case 27:
        m.b = m.memory[m.ct2];
        return true;
    case 63:
        m.stop = true;
        return true;
    default:
        return false;
    }
}

void Next(ReferenceMachine& m, std::uint32_t w) {
    const auto a1 = Byte(w >> 8);
    const auto a2 = Byte(w);
    const unsigned lu = (w >> 16) & 7u;
    const bool control = ((w >> 25) & 1u) != 0;
    std::uint8_t next = m.address;
    if (lu == 0) {
        if (m.twoRule || m.oneRule)
            next = a1;
        if (m.natural)
            next = control ? a1 : Byte(next + 1u);
    } else if (lu <= 3) {
        if (m.natural && !control)
            next = Byte(next + 1u);
        const bool x = Holds(m, static_cast<int>(lu));
        if (m.twoRule)
            next = x ? a2 : a1;
        if (m.oneRule)
            next = x ? Byte(a1 + 1u) : a1;
        if (m.natural && control)
            next = x ? a1 : Byte(next + 1u);
    } else if (m.natural && !control) {
        next = Byte(next + 1u);
    }
    m.address = next;
}

} // namespace

ReferenceMachine ReferenceMachine::From(const wb::MachineState& s) {
    ReferenceMachine m;
    m.a = Byte(CellsValue(s.RgA));
    m.b = Byte(CellsValue(s.RgB));
    m.c = Byte(CellsValue(s.RgC));
    m.ct1 = Byte(CellsValue(s.Ct1));
    m.ct2 = Byte(CellsValue(s.Ct2));
    m.constA = Byte(CellsValue(s.ConstA));
    m.constB = Byte(CellsValue(s.ConstB));
    m.constC = Byte(CellsValue(s.ConstC));
    m.constCt1 = Byte(CellsValue(s.ConstCt1));
    m.constCt2 = Byte(CellsValue(s.ConstCt2));
    for (std::size_t i = 0; i < m.memory.size(); ++i) {
        m.memory[i] = Byte(CellsValue(s.MainMemory[i]));
    }
    for (std::size_t i = 0; i < m.words.size(); ++i) {
        m.words[i] = s.MicroMemory[i].Bits();
    }
    m.address = s.MicroAddress;
    m.natural = IsNatural(s.addressing);
    m.oneRule = OneAddressRuleInForce(s.addressing);
    m.twoRule = TwoAddressRuleInForce(s.addressing);
    for (std::size_t x = 0; x < m.conditions.size(); ++x) {
        const wb::Condition& source = s.conditions.conditions[x];
        Condition& k = m.conditions[x];
        k.any = source.termCount > 0;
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
    m.stop = false;
    for (int steps = 1;; ++steps) {
        const std::uint32_t w = m.words[m.address];
        if (!Perform(m, (w >> 19) & 63u)) {
            return wb::RunOutcome::InvalidCommand;
        }
        Next(m, w);
        if (steps == wb::kStepLimit) {
            m.stop = true;
            return wb::RunOutcome::InfiniteLoop;
        }
        if (m.address == 255) {
            return wb::RunOutcome::EndAddress;
        }
        if (m.stop) {
            return wb::RunOutcome::Stopped;
        }
    }
}

} // namespace wbbench
