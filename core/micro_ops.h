#pragma once

#include "text.h"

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

// One row of the microoperation table, everything about one microoperation.
struct MicroOp {
    TextView Code;     // six binary digits
    TextView Number;   // decimal, no leading zeros
    TextView Mnemonic; // the key by which ExecuteMicroOp chooses what to do
    TextView Signal;
    MicroOpKind op; // what the executor does for this row
};

// A new microoperation is one row here and one case in the executor.
inline constexpr auto MicroOpTable = std::to_array<MicroOp>({
    {U"000001", U"1", U"A(1:8):=const", U"y1", MicroOpKind::LoadA},
    {U"000010", U"2", U"B(1:8):=const", U"y2", MicroOpKind::LoadB},
    {U"000011", U"3", U"C(1:8):=const", U"y3", MicroOpKind::LoadC},
    {U"000100", U"4", U"CT1(1:4):=const", U"y4", MicroOpKind::LoadCt1},
    {U"000101", U"5", U"CT2(1:4):=const", U"y5", MicroOpKind::LoadCt2},
    {U"000110", U"6", U"B:=A", U"y6", MicroOpKind::CopyAToB},
    {U"000111", U"7", U"CT1:=CT1+1", U"y7", MicroOpKind::IncCt1},
    {U"001000", U"8", U"A:=R1(A)", U"y8", MicroOpKind::ShiftRightA},
    {U"001001", U"9", U"B:=B+1", U"y9", MicroOpKind::IncB},
    {U"001010", U"10", U"A(5:8):=A(5:8)(+)B(5:8)", U"y10", MicroOpKind::XorLowIntoA},
    {U"001011", U"11", U"АОП:=СТ1,RGОП:=А,ЗПОП", U"y11", MicroOpKind::WriteMemory},
    {U"001100", U"12", U"A:=A-1", U"y12", MicroOpKind::DecA},
    {U"001101", U"13", U"B:=01.A(5:6)", U"y13", MicroOpKind::LoadB01A56},
    {U"001110", U"14", U"A:=A+B", U"y14", MicroOpKind::AddB},
    {U"001111", U"15", U"A:=0", U"y15", MicroOpKind::ClearA},
    {U"010000", U"16", U"A:=A+C", U"y16", MicroOpKind::AddC},
    {U"010001", U"17", U"A:=L1(A)", U"y17", MicroOpKind::ShiftLeftA},
    {U"010010", U"18", U"A(5:8):=A(5:8)vC(5:8)", U"y18", MicroOpKind::OrLowCIntoA},
    {U"010011", U"19", U"B:=B(2:8).B(1)", U"y19", MicroOpKind::RotateLeftB},
    {U"010100", U"20", U"B(5:8):=A(5:8)(+)B(5:8)", U"y20", MicroOpKind::XorLowIntoB},
    {U"010101", U"21", U"B:=L1(B)", U"y21", MicroOpKind::ShiftLeftB},
    {U"010110", U"22", U"C:=A", U"y22", MicroOpKind::CopyAToC},
    {U"010111", U"23", U"CT2:=0", U"y23", MicroOpKind::ClearCt2},
    {U"011000", U"24", U"CT2:=CT2+1", U"y24", MicroOpKind::IncCt2},
    {U"011001", U"25", U"CT1:=0", U"y25", MicroOpKind::ClearCt1},
    {U"011010", U"26", U"CT1:=CT1-1", U"y26", MicroOpKind::DecCt1},
    {U"011011", U"27", U"АОП:=СТ2,ЧТОП,B:=RGОП", U"y27", MicroOpKind::ReadMemory},
    {U"111111", U"63", U"(СТОП)", U"y31", MicroOpKind::Stop},
    {U"000000", U"0", U"NOP", U"y0", MicroOpKind::Nop},
});
inline constexpr int kMicroOpRows = static_cast<int>(MicroOpTable.size());

namespace detail {

constexpr unsigned ParseDigits(TextView digits, unsigned base) {
    unsigned value = 0;
    for (char32_t c : digits) {
        value = value * base + static_cast<unsigned>(c - U'0');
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

namespace detail {

constexpr std::array<std::int8_t, 64> BuildMoIndex() {
    std::array<std::int8_t, 64> index{};
    index.fill(-1);
    for (std::size_t row = 0; row < MicroOpTable.size(); ++row) {
        const unsigned number = ParseDigits(MicroOpTable[row].Number, 10);
        if (number < 64 && index[number] < 0) {
            index[number] = static_cast<std::int8_t>(row);
        }
    }
    return index;
}

} // namespace detail

// Row index by MO value, from the Number texts, -1 where no row has the number: the same
// answer LookupMicroOp gives for the decimal text of the value, without comparing texts on
// every executed microinstruction.
inline constexpr std::array<std::int8_t, 64> kMoIndex = detail::BuildMoIndex();

// The row whose Number equals text, or nullptr: of the given table, or of MicroOpTable.
const MicroOp* LookupMicroOp(TextView text, const std::array<MicroOp, kMicroOpRows>& table);
const MicroOp* LookupMicroOp(TextView text);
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
void ExecuteMicroOp(Workbench& wb, TextView mnemonic);
// Performs an operation already resolved from its mnemonic on the machine, noting in views what
// the panel must show. An automatic run shows only what its last operations left.
void Perform(MachineState& machine, MicroOpKind op, OpViews& views);
void ShowOpViews(Workbench& wb, const OpViews& views);

// Writes the decimal values of RG A, RG B, RG C, CT1, CT2 into Edit2..Edit6.
void RefreshDecimalViews(Workbench& wb);

} // namespace wb
