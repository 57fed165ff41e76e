#pragma once

#include "addressing_mode.h"
#include "bit_cells.h"
#include "conditions.h"
#include "micro_instruction.h"
#include "text.h"
#include "unit.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wb {

inline constexpr int kMainMemoryCells = 33;   // addresses 0..32; nothing ever writes 32
inline constexpr int kMicroMemoryWords = 256; // addresses 0..255; nothing ever writes 255
inline constexpr std::uint8_t kLastMainAddress = 32;
inline constexpr std::uint8_t kLastMicroAddress = 255;

// The operational unit and the control unit: everything the simulated machine holds.
struct MachineState {
    Register RgA, RgB, RgC;
    Counter Ct1, Ct2;

    Register ConstA, ConstB, ConstC;
    Counter ConstCt1, ConstCt2;
    Register DataInput;

    std::array<Register, kMainMemoryCells> MainMemory{};
    std::uint8_t DataEntryAddress = 0;

    std::array<MicroInstruction, kMicroMemoryWords> MicroMemory{};
    std::uint8_t MicroAddress = 0;
    MicroInstruction CurrentWord;
    // The decimal text of CurrentWord's MO field. Derived from the cells, so it cannot fall
    // behind them.
    Text MoValueText() const { return DecimalText(FieldValue(CurrentWord, WordField::Mo)); }

    bool StopFlag = false;
    ConditionSet conditions;
    AddressingMode addressing;

    friend bool operator==(const MachineState&, const MachineState&) = default;
};

// The unit's bytes as the machine holds them.
inline Unit UnitOf(const MachineState& m) {
    return {m.RgA.Bits(), m.RgB.Bits(), m.RgC.Bits(), m.Ct1.Bits(), m.Ct2.Bits(), m.StopFlag};
}
// Puts the unit's bytes back into the machine.
inline void Store(const Unit& u, MachineState& m) {
    m.RgA.SetBits(u.a);
    m.RgB.SetBits(u.b);
    m.RgC.SetBits(u.c);
    m.Ct1.SetBits(u.ct1);
    m.Ct2.SetBits(u.ct2);
    m.StopFlag = u.stop;
}

} // namespace wb
