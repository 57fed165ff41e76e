// Register constants and memory data: how the six binary texts become bit cells.
#include "data_entry.h"

#include "cascade.h"
#include "constants.h"

namespace wb {

namespace {

template <int N> void ReadRow(const Text& text, BitCells<N>& row) {
    // A short text reads right-aligned; characters past the row's width do not count.
    constexpr auto width = static_cast<std::size_t>(N);
    const std::size_t missing = text.size() < width ? width - text.size() : 0;
    for (std::size_t i = 0; i < width; ++i) {
        const bool one = i >= missing && text[i - missing] == U'1';
        row.SetCell(static_cast<int>(i) + 1, one ? 1 : 0);
    }
}

// A constant's entry text becomes its row.
void ReadConstant(Workbench& wb, Entry entry) {
    ConstantOf(entry).machine.Visit(
        wb.machine, [&wb, entry](auto& row) { ReadRow(wb.panel.TextOf(entry), row); });
}

} // namespace

char32_t Edit30KeyPress(char32_t c) {
    return c == U'0' || c == U'1' ? c : U'1';
}

void Edit25Change(Workbench& wb) {
    ReadConstant(wb, Entry::Edit25);
}
void Edit26Change(Workbench& wb) {
    ReadConstant(wb, Entry::Edit26);
}
void Edit27Change(Workbench& wb) {
    ReadConstant(wb, Entry::Edit27);
}
void Edit28Change(Workbench& wb) {
    ReadConstant(wb, Entry::Edit28);
}
void Edit29Change(Workbench& wb) {
    ReadConstant(wb, Entry::Edit29);
}
void Edit30Change(Workbench& wb) {
    // An emptied "Данные" reads as "0"; the rewrite runs this rule again, nested.
    if (wb.panel.TextOf(Entry::Edit30).empty()) {
        SetEntryText(wb, Entry::Edit30, U"0");
    }
    ReadRow(wb.panel.TextOf(Entry::Edit30), wb.machine.DataInput);
}

} // namespace wb
