#pragma once

#include "machine_state.h"
#include "text.h"
#include "unit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wb {

struct Workbench;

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

// One row of the microoperation table, everything about one microoperation. Its texts, the
// code's six digits and its number, are made where they are shown (BinaryText, DecimalText).
struct MicroOp {
    std::uint8_t code; // the MO field's value, 0..63
    TextView Mnemonic;
    TextView Signal;
    MicroOpKind op; // what the executor does for this row
    // What it does in the words of the diagram's blocks, for the line under the diagram.
    TextView words;
    bool trailingSpace = false; // the reference list shows a space after the mnemonic
};

// A new microoperation is one row here and one case in Apply.
inline constexpr auto MicroOpTable = std::to_array<MicroOp>({
    {1, U"A(1:8):=const", U"y1", MicroOpKind::LoadA, U"константа RG A → RG A"},
    {2, U"B(1:8):=const", U"y2", MicroOpKind::LoadB, U"константа RG B → RG B"},
    {3, U"C(1:8):=const", U"y3", MicroOpKind::LoadC, U"константа RG C → RG C", true},
    {4, U"CT1(1:4):=const", U"y4", MicroOpKind::LoadCt1, U"константа CT1 → CT1"},
    {5, U"CT2(1:4):=const", U"y5", MicroOpKind::LoadCt2, U"константа CT2 → CT2"},
    {6, U"B:=A", U"y6", MicroOpKind::CopyAToB, U"RG A → RG B"},
    {7, U"CT1:=CT1+1", U"y7", MicroOpKind::IncCt1, U"CT1 + 1 → CT1"},
    {8, U"A:=R1(A)", U"y8", MicroOpKind::ShiftRightA, U"R1(RG A) → RG A"},
    {9, U"B:=B+1", U"y9", MicroOpKind::IncB, U"RG B + 1 → RG B"},
    {10, U"A(5:8):=A(5:8)(+)B(5:8)", U"y10", MicroOpKind::XorLowIntoA,
     U"RG A(5:8) (+) RG B(5:8) → RG A(5:8)"},
    {11, U"АОП:=СТ1,RGОП:=А,ЗПОП", U"y11", MicroOpKind::WriteMemory,
     U"CT1 → АОП, RG A → RGОП → ОП[АОП]"},
    {12, U"A:=A-1", U"y12", MicroOpKind::DecA, U"RG A − 1 → RG A"},
    {13, U"B:=01.A(5:6)", U"y13", MicroOpKind::LoadB01A56, U"01.RG A(5:6) → RG B(1:2), RG B(5:6)"},
    {14, U"A:=A+B", U"y14", MicroOpKind::AddB, U"RG A + RG B → RG A"},
    {15, U"A:=0", U"y15", MicroOpKind::ClearA, U"0 → RG A"},
    {16, U"A:=A+C", U"y16", MicroOpKind::AddC, U"RG A + RG C → RG A"},
    {17, U"A:=L1(A)", U"y17", MicroOpKind::ShiftLeftA, U"L1(RG A) → RG A"},
    {18, U"A(5:8):=A(5:8)vC(5:8)", U"y18", MicroOpKind::OrLowCIntoA,
     U"RG A(5:8) v RG C(5:8) → RG A(5:8)"},
    {19, U"B:=B(2:8).B(1)", U"y19", MicroOpKind::RotateLeftB, U"RG B(2:8).RG B(1) → RG B"},
    {20, U"B(5:8):=A(5:8)(+)B(5:8)", U"y20", MicroOpKind::XorLowIntoB,
     U"RG A(5:8) (+) RG B(5:8) → RG B(5:8)"},
    {21, U"B:=L1(B)", U"y21", MicroOpKind::ShiftLeftB, U"L1(RG B) → RG B"},
    {22, U"C:=A", U"y22", MicroOpKind::CopyAToC, U"RG A → RG C"},
    {23, U"CT2:=0", U"y23", MicroOpKind::ClearCt2, U"0 → CT2"},
    {24, U"CT2:=CT2+1", U"y24", MicroOpKind::IncCt2, U"CT2 + 1 → CT2"},
    {25, U"CT1:=0", U"y25", MicroOpKind::ClearCt1, U"0 → CT1"},
    {26, U"CT1:=CT1-1", U"y26", MicroOpKind::DecCt1, U"CT1 − 1 → CT1"},
    {27, U"АОП:=СТ2,ЧТОП,B:=RGОП", U"y27", MicroOpKind::ReadMemory,
     U"CT2 → АОП, ОП[АОП] → RGОП → RG B"},
    {63, U"(СТОП)", U"y31", MicroOpKind::Stop, U"(СТОП): останов, «Такт» отключён"},
    {0, U"NOP", U"y0", MicroOpKind::Nop, U"NOP: ничего не меняется"},
});

namespace detail {

constexpr bool RowsAreWhole() {
    for (std::size_t row = 0; row < MicroOpTable.size(); ++row) {
        const MicroOp& r = MicroOpTable[row];
        if (r.code >= 64 || r.Mnemonic.empty() || r.Signal.empty() || r.words.empty()) {
            return false;
        }
        for (std::size_t other = 0; other < row; ++other) {
            if (MicroOpTable[other].code == r.code) {
                return false;
            }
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

static_assert(detail::RowsAreWhole(), "a row lacks a text, or its code is out of range or taken");
static_assert(detail::EveryKindHasOneRow(), "every operation belongs to exactly one row");

namespace detail {

constexpr std::array<std::int8_t, 64> BuildMoIndex() {
    std::array<std::int8_t, 64> index{};
    index.fill(-1);
    for (std::size_t row = 0; row < MicroOpTable.size(); ++row) {
        index[MicroOpTable[row].code] = static_cast<std::int8_t>(row);
    }
    return index;
}

} // namespace detail

// Row index by MO value, -1 where no row has the value as its code.
inline constexpr std::array<std::int8_t, 64> kMoIndex = detail::BuildMoIndex();

// The row whose code is the MO value mo, or nullptr.
const MicroOp* LookupMicroOpByMo(unsigned mo);

namespace detail {

inline constexpr std::uint8_t kNoOperation = 0xFF;

constexpr std::array<std::uint8_t, 64> BuildOperationByMo() {
    std::array<std::uint8_t, 64> byMo{};
    for (std::size_t mo = 0; mo < byMo.size(); ++mo) {
        byMo[mo] = kMoIndex[mo] < 0 ? kNoOperation
                                    : static_cast<std::uint8_t>(
                                          MicroOpTable[static_cast<std::size_t>(kMoIndex[mo])].op);
    }
    return byMo;
}
inline constexpr std::array<std::uint8_t, 64> kOperationByMo = BuildOperationByMo();

constexpr std::uint8_t Byte(unsigned value) {
    return static_cast<std::uint8_t>(value);
}

// A register or counter plus 1, within its N cells.
template <int N> constexpr std::uint8_t Incremented(std::uint8_t value) {
    return Byte((value + 1u) & BitCells<N>::kMask);
}

// An overflowing sum gives 0, not the sum modulo 256.
constexpr std::uint8_t SumOrZero(unsigned x, unsigned y) {
    return x + y <= 255 ? Byte(x + y) : 0;
}

} // namespace detail

// The operation of a word's MO value, the op of the row LookupMicroOpByMo finds; none where no
// row has the value.
inline std::optional<MicroOpKind> OperationOf(unsigned mo) {
    const std::uint8_t op = detail::kOperationByMo[mo & 63u];
    if (op == detail::kNoOperation) {
        return std::nullopt;
    }
    return static_cast<MicroOpKind>(op);
}

// What a microoperation leaves for the panel beyond the machine: the memory operations show
// the address and data they moved in "Адр." and "Дан.", the stop disables "Такт".
struct OpViews {
    bool memoryMoved = false;
    std::uint8_t memoryAddress = 0;
    std::uint8_t memoryData = 0;
    bool stopped = false;
};

inline void NoteMemoryMove(OpViews& views, std::uint8_t address, std::uint8_t data) {
    views.memoryMoved = true;
    views.memoryAddress = address;
    views.memoryData = data;
}

// The microoperations, one case each, on the unit's bytes: the one place where what an
// operation does is written, for the tick (through Perform) and the automatic run alike. The
// constants and main memory are m's; views notes what the panel must show. Always inlined: the
// compiler otherwise calls it from the run's loops with the unit in memory, at twice the time
// of a step.
[[gnu::always_inline]] inline void Apply(MicroOpKind op, Unit& u, MachineState& m, OpViews& views) {
    using detail::Byte;
    constexpr unsigned kLowCells = 0x0Fu; // cells 5..8 of a register
    switch (op) {
    case MicroOpKind::LoadA:
        u.a = m.ConstA.Bits();
        return;
    case MicroOpKind::LoadB:
        u.b = m.ConstB.Bits();
        return;
    case MicroOpKind::LoadC:
        u.c = m.ConstC.Bits();
        return;
    case MicroOpKind::LoadCt1:
        u.ct1 = m.ConstCt1.Bits();
        return;
    case MicroOpKind::LoadCt2:
        u.ct2 = m.ConstCt2.Bits();
        return;
    case MicroOpKind::CopyAToB:
        u.b = u.a;
        return;
    case MicroOpKind::IncCt1:
        u.ct1 = detail::Incremented<Counter::kSize>(u.ct1);
        return;
    case MicroOpKind::ShiftRightA:
        u.a = Byte(u.a >> 1);
        return;
    case MicroOpKind::IncB:
        u.b = detail::Incremented<Register::kSize>(u.b);
        return;
    case MicroOpKind::XorLowIntoA:
        u.a = Byte(u.a ^ (u.b & kLowCells));
        return;
    case MicroOpKind::WriteMemory: {
        const std::uint8_t address = u.ct1;
        m.MainMemory[address].SetBits(u.a);
        NoteMemoryMove(views, address, u.a);
        return;
    }
    case MicroOpKind::DecA:
        // The borrow from 0 gives 255.
        u.a = u.a == 0 ? 255 : Byte(u.a - 1u);
        return;
    case MicroOpKind::LoadB01A56:
        // Cells 1 and 2 become 0 and 1, cells 5 and 6 come from RG A, the others stay.
        u.b = Byte((u.b & 0x33u) | 0x40u | (u.a & 0x0Cu));
        return;
    case MicroOpKind::AddB:
        u.a = detail::SumOrZero(u.a, u.b);
        return;
    case MicroOpKind::ClearA:
        u.a = 0;
        return;
    case MicroOpKind::AddC:
        u.a = detail::SumOrZero(u.a, u.c);
        return;
    case MicroOpKind::ShiftLeftA:
        u.a = Byte(unsigned{u.a} << 1);
        return;
    case MicroOpKind::OrLowCIntoA:
        u.a = Byte(u.a | (u.c & kLowCells));
        return;
    case MicroOpKind::RotateLeftB:
        u.b = Byte((unsigned{u.b} << 1) | (u.b >> 7));
        return;
    case MicroOpKind::XorLowIntoB:
        u.b = Byte(u.b ^ (u.a & kLowCells));
        return;
    case MicroOpKind::ShiftLeftB:
        u.b = Byte(unsigned{u.b} << 1);
        return;
    case MicroOpKind::CopyAToC:
        u.c = u.a;
        return;
    case MicroOpKind::ClearCt2:
        u.ct2 = 0;
        return;
    case MicroOpKind::IncCt2:
        u.ct2 = detail::Incremented<Counter::kSize>(u.ct2);
        return;
    case MicroOpKind::ClearCt1:
        u.ct1 = 0;
        return;
    case MicroOpKind::DecCt1:
        // The counter's borrow from 0 gives 15 (0,1,1,1,1), not 31.
        u.ct1 = u.ct1 == 0 ? 15 : Byte(u.ct1 - 1u);
        return;
    case MicroOpKind::ReadMemory: {
        const std::uint8_t address = u.ct2;
        u.b = m.MainMemory[address].Bits();
        NoteMemoryMove(views, address, u.b);
        return;
    }
    case MicroOpKind::Stop:
        u.stop = true;
        views.stopped = true;
        return;
    case MicroOpKind::Nop:
        return;
    }
}

// Performs an operation already resolved from its mnemonic on the machine, noting in views what
// the panel must show.
void Perform(MachineState& machine, MicroOpKind op, OpViews& views);
// Writes what a step's operations left for the panel.
void ShowOpViews(Workbench& bench, const OpViews& views);

// Writes the decimal values of RG A, RG B, RG C, CT1, CT2 into Edit2..Edit6.
void RefreshDecimalViews(Workbench& bench);

} // namespace wb
