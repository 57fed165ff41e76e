#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wb {

struct Workbench;
struct MachineState;

// The operations of the operational unit; each belongs to exactly one mnemonic.
enum class MicroOpKind : std::uint8_t {
    LoadA,
    LoadB,
    LoadC,
    LoadCt1,
    LoadCt2,
    CopyAToB,
    IncCt1,
    ShiftRightA,
    IncB,
    XorLowIntoA,
    WriteMemory,
    DecA,
    LoadB01A56,
    AddB,
    ClearA,
    AddC,
    ShiftLeftA,
    OrLowCIntoA,
    RotateLeftB,
    XorLowIntoB,
    ShiftLeftB,
    CopyAToC,
    ClearCt2,
    IncCt2,
    ClearCt1,
    DecCt1,
    ReadMemory,
    Stop,
    Nop,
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

// The row whose Number equals text, or nullptr: of the given table, or of MicroOpTable.
const MicroOp* LookupMicroOp(std::string_view text, const std::array<MicroOp, kMicroOpRows>& table);
const MicroOp* LookupMicroOp(std::string_view text);
// The same look-up by MO value: the row whose Number is the decimal text of mo.
const MicroOp* LookupMicroOpByMo(unsigned mo);

// What a microoperation leaves for the panel beyond the machine: the memory operations show
// the address and data they moved in "Адр." and "Дан.", the stop disables "Такт".
struct OpViews {
    bool memoryMoved = false;
    std::uint8_t memoryAddress = 0;
    std::uint8_t memoryData = 0;
    bool stopped = false;
};

// Performs the operation whose mnemonic equals the text exactly; any other text changes nothing.
void ExecuteMicroOp(Workbench& wb, std::string_view mnemonic);
// Performs an operation already resolved from its mnemonic on the machine, noting in views what
// the panel must show. An automatic run shows only what its last operations left.
void Perform(MachineState& machine, MicroOpKind op, OpViews& views);
void ShowOpViews(Workbench& wb, const OpViews& views);

// Writes the decimal values of RG A, RG B, RG C, CT1, CT2 into Edit2..Edit6.
void RefreshDecimalViews(Workbench& wb);

} // namespace wb
