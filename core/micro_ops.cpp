#include "micro_ops.h"

#include "workbench.h"

namespace wb {

namespace {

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

const MicroOp* LookupMicroOp(TextView text, const std::array<MicroOp, kMicroOpRows>& table) {
    for (const MicroOp& row : table) {
        if (row.Number == text) {
            return &row;
        }
    }
    return nullptr;
}

const MicroOp* LookupMicroOp(TextView text) {
    return LookupMicroOp(text, MicroOpTable);
}

const MicroOp* LookupMicroOpByMo(unsigned mo) {
    const std::int8_t row = kMoIndex[mo & 63u];
    return row < 0 ? nullptr : &MicroOpTable[static_cast<std::size_t>(row)];
}

void ExecuteMicroOp(Workbench& wb, TextView mnemonic) {
    for (const MicroOp& row : MicroOpTable) {
        if (row.Mnemonic == mnemonic) {
            OpViews views;
            Perform(wb.machine, row.op, views);
            ShowOpViews(wb, views);
            return;
        }
    }
}

void ShowOpViews(Workbench& wb, const OpViews& views) {
    if (views.memoryMoved) {
        wb.panel.ShowNumber(Entry::Edit7, views.memoryAddress);
        wb.panel.ShowNumber(Entry::Edit13, views.memoryData);
    }
    if (views.stopped) {
        wb.panel.Enable({Control::takt}, false);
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
