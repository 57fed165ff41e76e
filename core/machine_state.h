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

// The decimal texts of the MO values 0..63, in constant storage.
inline constexpr std::array<TextView, 64> kMoTexts{
    U"0",  U"1",  U"2",  U"3",  U"4",  U"5",  U"6",  U"7",  U"8",  U"9",  U"10", U"11", U"12",
    U"13", U"14", U"15", U"16", U"17", U"18", U"19", U"20", U"21", U"22", U"23", U"24", U"25",
    U"26", U"27", U"28", U"29", U"30", U"31", U"32", U"33", U"34", U"35", U"36", U"37", U"38",
    U"39", U"40", U"41", U"42", U"43", U"44", U"45", U"46", U"47", U"48", U"49", U"50", U"51",
    U"52", U"53", U"54", U"55", U"56", U"57", U"58", U"59", U"60", U"61", U"62", U"63"};

inline TextView MoText(unsigned mo) {
    return kMoTexts[mo & 63u];
}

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
    // The decimal text of CurrentWord's MO field, by which a word's microoperation is found.
    // Derived from the cells, so it cannot fall behind them.
    TextView MoValueText() const { return MoText(FieldValue(CurrentWord, WordField::Mo)); }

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
