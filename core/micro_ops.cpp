/*
 * Ties the operation table and Apply to the machine and the panel. Perform touches no panel entry:
 * it fills an OpViews, which ShowOpViews turns into panel changes.
 */
#include "micro_ops.h"

#include "workbench.h"

namespace wb {

const MicroOp* LookupMicroOpByMo(unsigned mo) {
    // The mask keeps the index within the 64 entries, so 64 would find the row of code 0.
    const std::int8_t row = kMoIndex[mo & 63u];
    return row < 0 ? nullptr : &MicroOpTable[static_cast<std::size_t>(row)];
}

void ShowOpViews(Workbench& bench, const OpViews& views) {
    if (views.memoryMoved) {
        bench.panel.ShowNumber(Entry::Edit7, views.memoryAddress);
        bench.panel.ShowNumber(Entry::Edit13, views.memoryData);
    }
    if (views.stopped) {
        bench.panel.Enable({Control::takt}, false);
    }
}

void Perform(MachineState& m, MicroOpKind op, OpViews& views) {
    // Apply changes this copy of the registers, which reaches the machine only through Store; main
    // memory it writes directly.
    Unit u = UnitOf(m);
    Apply(op, u, m, views);
    Store(u, m);
}

void RefreshDecimalViews(Workbench& bench) {
    const MachineState& m = bench.machine;
    Panel& p = bench.panel;
    p.ShowNumber(Entry::Edit2, CellsValue(m.RgA));
    p.ShowNumber(Entry::Edit3, CellsValue(m.RgB));
    p.ShowNumber(Entry::Edit4, CellsValue(m.RgC));
    p.ShowNumber(Entry::Edit5, CellsValue(m.Ct1));
    p.ShowNumber(Entry::Edit6, CellsValue(m.Ct2));
}

} // namespace wb
