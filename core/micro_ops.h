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
    Nop, // keep last: the count below follows it
};
inline constexpr std::size_t kMicroOpKindCount = static_cast<std::size_t>(MicroOpKind::Nop) + 1;

// One row of the microoperation table, everything about one microoperation; texts UTF-8.
struct MicroOp {
    std::string_view Code;     // six binary digits
    std::string_view Number;   // decimal, no leading zeros
    std::string_view Mnemonic; // the key by which ExecuteMicroOp chooses what to do
    std::string_view Signal;
    MicroOpKind op; // what the executor does for this row
};

// A new microoperation is one row here and one case in the executor.
inline constexpr auto MicroOpTable = std::to_array<MicroOp>({
    {"000001", "1", "A(1:8):=const", "y1", MicroOpKind::LoadA},
    {"000010", "2", "B(1:8):=const", "y2", MicroOpKind::LoadB},
    {"000011", "3", "C(1:8):=const", "y3", MicroOpKind::LoadC},
    {"000100", "4", "CT1(1:4):=const", "y4", MicroOpKind::LoadCt1},
    {"000101", "5", "CT2(1:4):=const", "y5", MicroOpKind::LoadCt2},
    {"000110", "6", "B:=A", "y6", MicroOpKind::CopyAToB},
    {"000111", "7", "CT1:=CT1+1", "y7", MicroOpKind::IncCt1},
    {"001000", "8", "A:=R1(A)", "y8", MicroOpKind::ShiftRightA},
    {"001001", "9", "B:=B+1", "y9", MicroOpKind::IncB},
    {"001010", "10", "A(5:8):=A(5:8)(+)B(5:8)", "y10", MicroOpKind::XorLowIntoA},
    {"001011", "11", "АОП:=СТ1,RGОП:=А,ЗПОП", "y11", MicroOpKind::WriteMemory},
    {"001100", "12", "A:=A-1", "y12", MicroOpKind::DecA},
    {"001101", "13", "B:=01.A(5:6)", "y13", MicroOpKind::LoadB01A56},
    {"001110", "14", "A:=A+B", "y14", MicroOpKind::AddB},
    {"001111", "15", "A:=0", "y15", MicroOpKind::ClearA},
    {"010000", "16", "A:=A+C", "y16", MicroOpKind::AddC},
    {"010001", "17", "A:=L1(A)", "y17", MicroOpKind::ShiftLeftA},
    {"010010", "18", "A(5:8):=A(5:8)vC(5:8)", "y18", MicroOpKind::OrLowCIntoA},
    {"010011", "19", "B:=B(2:8).B(1)", "y19", MicroOpKind::RotateLeftB},
    {"010100", "20", "B(5:8):=A(5:8)(+)B(5:8)", "y20", MicroOpKind::XorLowIntoB},
    {"010101", "21", "B:=L1(B)", "y21", MicroOpKind::ShiftLeftB},
    {"010110", "22", "C:=A", "y22", MicroOpKind::CopyAToC},
    {"010111", "23", "CT2:=0", "y23", MicroOpKind::ClearCt2},
    {"011000", "24", "CT2:=CT2+1", "y24", MicroOpKind::IncCt2},
    {"011001", "25", "CT1:=0", "y25", MicroOpKind::ClearCt1},
    {"011010", "26", "CT1:=CT1-1", "y26", MicroOpKind::DecCt1},
    {"011011", "27", "АОП:=СТ2,ЧТОП,B:=RGОП", "y27", MicroOpKind::ReadMemory},
    {"111111", "63", "(СТОП)", "y31", MicroOpKind::Stop},
    {"000000", "0", "NOP", "y0", MicroOpKind::Nop},
});
inline constexpr int kMicroOpRows = static_cast<int>(MicroOpTable.size());

namespace detail {

constexpr unsigned ParseDigits(std::string_view digits, unsigned base) {
    unsigned value = 0;
    for (char c : digits) {
        value = value * base + static_cast<unsigned>(c - '0');
    }
    return value;
}

constexpr bool RowsAreWhole() {
    for (const MicroOp& row : MicroOpTable) {
        if (row.Code.size() != 6 || row.Number.empty() || row.Mnemonic.empty() ||
            row.Signal.empty() || ParseDigits(row.Code, 2) != ParseDigits(row.Number, 10)) {
            return false;
        }
    }
    return true;
}

constexpr bool EveryKindHasOneRow() {
    for (std::size_t kind = 0; kind < kMicroOpKindCount; ++kind) {
        int rows = 0;
        for (const MicroOp& row : MicroOpTable) {
            rows += static_cast<std::size_t>(row.op) == kind ? 1 : 0;
        }
        if (rows != 1) {
            return false;
        }
    }
    return MicroOpTable.size() == kMicroOpKindCount;
}

} // namespace detail

static_assert(detail::RowsAreWhole(), "a row lacks a text, or its code and number disagree");
static_assert(detail::EveryKindHasOneRow(), "every operation belongs to exactly one row");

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
