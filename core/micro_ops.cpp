#include "micro_ops.h"

#include "workbench.h"

namespace wb {

namespace {

struct Operation {
    std::string_view mnemonic;
    MicroOpKind op;
};

// Every operation the executor knows, keyed by its exact mnemonic text.
constexpr std::array<Operation, kMicroOpRows> kOperations{{
    {"A(1:8):=const", MicroOpKind::LoadA},
    {"B(1:8):=const", MicroOpKind::LoadB},
    {"C(1:8):=const", MicroOpKind::LoadC},
    {"CT1(1:4):=const", MicroOpKind::LoadCt1},
    {"CT2(1:4):=const", MicroOpKind::LoadCt2},
    {"B:=A", MicroOpKind::CopyAToB},
    {"CT1:=CT1+1", MicroOpKind::IncCt1},
    {"A:=R1(A)", MicroOpKind::ShiftRightA},
    {"B:=B+1", MicroOpKind::IncB},
    {"A(5:8):=A(5:8)(+)B(5:8)", MicroOpKind::XorLowIntoA},
    {"АОП:=СТ1,RGОП:=А,ЗПОП", MicroOpKind::WriteMemory},
    {"A:=A-1", MicroOpKind::DecA},
    {"B:=01.A(5:6)", MicroOpKind::LoadB01A56},
    {"A:=A+B", MicroOpKind::AddB},
    {"A:=0", MicroOpKind::ClearA},
    {"A:=A+C", MicroOpKind::AddC},
    {"A:=L1(A)", MicroOpKind::ShiftLeftA},
    {"A(5:8):=A(5:8)vC(5:8)", MicroOpKind::OrLowCIntoA},
    {"B:=B(2:8).B(1)", MicroOpKind::RotateLeftB},
    {"B(5:8):=A(5:8)(+)B(5:8)", MicroOpKind::XorLowIntoB},
    {"B:=L1(B)", MicroOpKind::ShiftLeftB},
    {"C:=A", MicroOpKind::CopyAToC},
    {"CT2:=0", MicroOpKind::ClearCt2},
    {"CT2:=CT2+1", MicroOpKind::IncCt2},
    {"CT1:=0", MicroOpKind::ClearCt1},
    {"CT1:=CT1-1", MicroOpKind::DecCt1},
    {"АОП:=СТ2,ЧТОП,B:=RGОП", MicroOpKind::ReadMemory},
    {"(СТОП)", MicroOpKind::Stop},
    {"NOP", MicroOpKind::Nop},
}};

constexpr const Operation* FindOperation(std::string_view mnemonic) {
    for (const Operation& operation : kOperations) {
        if (operation.mnemonic == mnemonic) {
            return &operation;
        }
    }
    return nullptr;
}

constexpr MicroOp Row(std::string_view code, std::string_view number, std::string_view mnemonic,
                      std::string_view signal) {
    const Operation* operation = FindOperation(mnemonic);
    // A row whose mnemonic the executor does not know cannot compile.
    return {code, number, mnemonic, signal, operation->op};
}

constexpr unsigned ParseNumber(std::string_view number) {
    unsigned value = 0;
    for (char c : number) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

} // namespace

constexpr std::array<MicroOp, kMicroOpRows> kMicroOpTable{{
    Row("000001", "1", "A(1:8):=const", "y1"),
    Row("000010", "2", "B(1:8):=const", "y2"),
    Row("000011", "3", "C(1:8):=const", "y3"),
    Row("000100", "4", "CT1(1:4):=const", "y4"),
    Row("000101", "5", "CT2(1:4):=const", "y5"),
    Row("000110", "6", "B:=A", "y6"),
    Row("000111", "7", "CT1:=CT1+1", "y7"),
    Row("001000", "8", "A:=R1(A)", "y8"),
    Row("001001", "9", "B:=B+1", "y9"),
    Row("001010", "10", "A(5:8):=A(5:8)(+)B(5:8)", "y10"),
    Row("001011", "11", "АОП:=СТ1,RGОП:=А,ЗПОП", "y11"),
    Row("001100", "12", "A:=A-1", "y12"),
    Row("001101", "13", "B:=01.A(5:6)", "y13"),
    Row("001110", "14", "A:=A+B", "y14"),
    Row("001111", "15", "A:=0", "y15"),
    Row("010000", "16", "A:=A+C", "y16"),
    Row("010001", "17", "A:=L1(A)", "y17"),
    Row("010010", "18", "A(5:8):=A(5:8)vC(5:8)", "y18"),
    Row("010011", "19", "B:=B(2:8).B(1)", "y19"),
    Row("010100", "20", "B(5:8):=A(5:8)(+)B(5:8)", "y20"),
    Row("010101", "21", "B:=L1(B)", "y21"),
    Row("010110", "22", "C:=A", "y22"),
    Row("010111", "23", "CT2:=0", "y23"),
    Row("011000", "24", "CT2:=CT2+1", "y24"),
    Row("011001", "25", "CT1:=0", "y25"),
    Row("011010", "26", "CT1:=CT1-1", "y26"),
    Row("011011", "27", "АОП:=СТ2,ЧТОП,B:=RGОП", "y27"),
    Row("111111", "63", "(СТОП)", "y31"),
    Row("000000", "0", "NOP", "y0"),
}};

const std::array<MicroOp, kMicroOpRows> MicroOpTable = kMicroOpTable;

namespace {

// Row index by MO value, from the Number texts: the same answer LookupMicroOp gives for the
// decimal text of the value, without comparing texts on every executed microinstruction.
constexpr std::array<std::int8_t, 64> BuildMoIndex() {
    std::array<std::int8_t, 64> index{};
    index.fill(-1);
    for (std::size_t row = 0; row < kMicroOpTable.size(); ++row) {
        const unsigned number = ParseNumber(kMicroOpTable[row].Number);
        if (number < 64 && index[number] < 0) {
            index[number] = static_cast<std::int8_t>(row);
        }
    }
    return index;
}

constexpr std::array<std::int8_t, 64> kMoIndex = BuildMoIndex();

void Increment(auto& row) {
    StoreValue(CellsValue(row) + 1, row);
}

// Copies cells first..last (1-based) of `from` into `to`, keeping the other cells of `to`.
void CopyCells(const Register& from, Register& to, int first, int last) {
    for (int i = first; i <= last; ++i) {
        to.SetCell(i, from.Cell(i));
    }
}

void NoteMemoryMove(OpViews& views, unsigned address, const Register& data) {
    views.memoryMoved = true;
    views.memoryAddress = static_cast<std::uint8_t>(address);
    views.memoryData = static_cast<std::uint8_t>(CellsValue(data));
}

} // namespace

const MicroOp* LookupMicroOp(std::string_view text,
                             const std::array<MicroOp, kMicroOpRows>& table) {
    for (const MicroOp& row : table) {
        if (row.Number == text) {
            return &row;
        }
    }
    return nullptr;
}

const MicroOp* LookupMicroOp(std::string_view text) {
    return LookupMicroOp(text, MicroOpTable);
}

const MicroOp* LookupMicroOpByMo(unsigned mo) {
    const std::int8_t row = kMoIndex[mo & 63u];
    return row < 0 ? nullptr : &MicroOpTable[static_cast<std::size_t>(row)];
}

void ExecuteMicroOp(Workbench& wb, std::string_view mnemonic) {
    if (const Operation* operation = FindOperation(mnemonic)) {
        OpViews views;
        Perform(wb.machine, operation->op, views);
        ShowOpViews(wb, views);
    }
}

void ShowOpViews(Workbench& wb, const OpViews& views) {
    if (views.memoryMoved) {
        wb.panel.ShowNumber(Entry::Edit7, views.memoryAddress);
        wb.panel.ShowNumber(Entry::Edit13, views.memoryData);
    }
    if (views.stopped) {
        wb.panel.enabled[Index(Control::takt)] = false;
    }
}

void Perform(MachineState& m, MicroOpKind op, OpViews& views) {
    switch (op) {
    case MicroOpKind::LoadA:
        m.RgA = m.ConstA;
        return;
    case MicroOpKind::LoadB:
        m.RgB = m.ConstB;
        return;
    case MicroOpKind::LoadC:
        m.RgC = m.ConstC;
        return;
    case MicroOpKind::LoadCt1:
        m.Ct1 = m.ConstCt1;
        return;
    case MicroOpKind::LoadCt2:
        m.Ct2 = m.ConstCt2;
        return;
    case MicroOpKind::CopyAToB:
        m.RgB = m.RgA;
        return;
    case MicroOpKind::IncCt1:
        Increment(m.Ct1);
        return;
    case MicroOpKind::ShiftRightA:
        StoreValue(CellsValue(m.RgA) >> 1, m.RgA);
        return;
    case MicroOpKind::IncB:
        Increment(m.RgB);
        return;
    case MicroOpKind::XorLowIntoA:
        StoreValue(CellsValue(m.RgA) ^ (CellsValue(m.RgB) & 0x0Fu), m.RgA);
        return;
    case MicroOpKind::WriteMemory: {
        const unsigned address = CellsValue(m.Ct1);
        m.MainMemory[address] = m.RgA;
        NoteMemoryMove(views, address, m.RgA);
        return;
    }
    case MicroOpKind::DecA:
        StoreValue(CellsValue(m.RgA) == 0 ? 255u : CellsValue(m.RgA) - 1, m.RgA);
        return;
    case MicroOpKind::LoadB01A56:
        m.RgB.SetCell(1, 0);
        m.RgB.SetCell(2, 1);
        CopyCells(m.RgA, m.RgB, 5, 6);
        return;
    case MicroOpKind::AddB:
    case MicroOpKind::AddC: {
        // An overflowing sum gives 0, not the sum modulo 256.
        const Register& addend = op == MicroOpKind::AddB ? m.RgB : m.RgC;
        const unsigned sum = CellsValue(m.RgA) + CellsValue(addend);
        StoreValue(sum <= 255 ? sum : 0u, m.RgA);
        return;
    }
    case MicroOpKind::ClearA:
        StoreValue(0, m.RgA);
        return;
    case MicroOpKind::ShiftLeftA:
        StoreValue(CellsValue(m.RgA) << 1, m.RgA);
        return;
    case MicroOpKind::OrLowCIntoA:
        StoreValue(CellsValue(m.RgA) | (CellsValue(m.RgC) & 0x0Fu), m.RgA);
        return;
    case MicroOpKind::RotateLeftB: {
        const unsigned b = CellsValue(m.RgB);
        StoreValue((b << 1) | (b >> 7), m.RgB);
        return;
    }
    case MicroOpKind::XorLowIntoB:
        StoreValue(CellsValue(m.RgB) ^ (CellsValue(m.RgA) & 0x0Fu), m.RgB);
        return;
    case MicroOpKind::ShiftLeftB:
        StoreValue(CellsValue(m.RgB) << 1, m.RgB);
        return;
    case MicroOpKind::CopyAToC:
        m.RgC = m.RgA;
        return;
    case MicroOpKind::ClearCt2:
        StoreValue(0, m.Ct2);
        return;
    case MicroOpKind::IncCt2:
        Increment(m.Ct2);
        return;
    case MicroOpKind::ClearCt1:
        StoreValue(0, m.Ct1);
        return;
    case MicroOpKind::DecCt1:
        // The counter's borrow from 0 gives 15 (0,1,1,1,1), not 31.
        StoreValue(CellsValue(m.Ct1) == 0 ? 15u : CellsValue(m.Ct1) - 1, m.Ct1);
        return;
    case MicroOpKind::ReadMemory: {
        const unsigned address = CellsValue(m.Ct2);
        m.RgB = m.MainMemory[address];
        NoteMemoryMove(views, address, m.RgB);
        return;
    }
    case MicroOpKind::Stop:
        m.StopFlag = true;
        views.stopped = true;
        return;
    case MicroOpKind::Nop:
        return;
    }
}

void RefreshDecimalViews(Workbench& wb) {
    const MachineState& m = wb.machine;
    Panel& p = wb.panel;
    p.ShowNumber(Entry::Edit2, CellsValue(m.RgA));
    p.ShowNumber(Entry::Edit3, CellsValue(m.RgB));
    p.ShowNumber(Entry::Edit4, CellsValue(m.RgC));
    p.ShowNumber(Entry::Edit5, CellsValue(m.Ct1));
    p.ShowNumber(Entry::Edit6, CellsValue(m.Ct2));
}

} // namespace wb
