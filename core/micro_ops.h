#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wb {

struct Workbench;

// The operations of the operational unit; each belongs to exactly one mnemonic.
enum class MicroOpKind : std::uint8_t {
    LoadA, LoadB, LoadC, LoadCt1, LoadCt2, CopyAToB, IncCt1, ShiftRightA, IncB, XorLowIntoA,
    WriteMemory, DecA, LoadB01A56, AddB, ClearA, AddC, ShiftLeftA, OrLowCIntoA, RotateLeftB,
    XorLowIntoB, ShiftLeftB, CopyAToC, ClearCt2, IncCt2, ClearCt1, DecCt1, ReadMemory, Stop, Nop,
};

// One row of the microoperation table; all texts UTF-8.
struct MicroOp {
    std::string_view Code;     // six binary digits
    std::string_view Number;   // decimal, no leading zeros
    std::string_view Mnemonic; // the key by which ExecuteMicroOp chooses what to do
    std::string_view Signal;
    MicroOpKind op; // the operation of Mnemonic, resolved once from its text
};

inline constexpr int kMicroOpRows = 29;
extern const std::array<MicroOp, kMicroOpRows> MicroOpTable;

// The row whose Number equals text, or nullptr.
const MicroOp* LookupMicroOp(std::string_view text);
// The same look-up by MO value: the row whose Number is the decimal text of mo.
const MicroOp* LookupMicroOpByMo(unsigned mo);

// Performs the operation whose mnemonic equals the text exactly; any other text changes nothing.
void ExecuteMicroOp(Workbench& wb, std::string_view mnemonic);
// Performs an operation already resolved from its mnemonic.
void Perform(Workbench& wb, MicroOpKind op);

// Writes the decimal values of RG A, RG B, RG C, CT1, CT2 into Edit2..Edit6.
void RefreshDecimalViews(Workbench& wb);

} // namespace wb
