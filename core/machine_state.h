#pragma once

#include "addressing_mode.h"
#include "bit_cells.h"
#include "conditions.h"
#include "micro_instruction.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wb {

inline constexpr int kMainMemoryCells = 33;   // addresses 0..32; nothing ever writes 32
inline constexpr int kMicroMemoryWords = 256; // addresses 0..255; nothing ever writes 255
inline constexpr std::uint8_t kLastMainAddress = 32;
inline constexpr std::uint8_t kLastMicroAddress = 255;

// The decimal text of an MO value 0..63, from constant storage.
std::string_view MoText(unsigned mo);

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
    // Always the decimal text of CurrentWord's MO field; SetWordCell keeps it in step.
    std::string_view MoValueText = MoText(0);

    bool StopFlag = false;
    ConditionSet conditions;
    AddressingMode addressing;
};

} // namespace wb
