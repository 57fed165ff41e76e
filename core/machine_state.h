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

// The decimal texts of the MO values 0..63, in constant storage.
inline constexpr std::array<std::string_view, 64> kMoTexts{
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15",
    "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31",
    "32", "33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47",
    "48", "49", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61", "62", "63"};

inline std::string_view MoText(unsigned mo) {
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
    std::string_view MoValueText() const { return MoText(FieldValue(CurrentWord, WordField::Mo)); }

    bool StopFlag = false;
    ConditionSet conditions;
    AddressingMode addressing;
};

} // namespace wb
