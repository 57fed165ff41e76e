// Register constants and memory data: how the six binary texts become bit cells.
#include "workbench.h"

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

} // namespace

void EnterDataText(Workbench& wb, Entry entry) {
    MachineState& m = wb.machine;
    if (entry == Entry::Edit30 && wb.panel.TextOf(entry).empty()) {
        SetEntryText(wb, Entry::Edit30, U"0");
    }
    const Text& text = wb.panel.TextOf(entry);
    switch (entry) {
    case Entry::Edit25:
        ReadRow(text, m.ConstA);
        return;
    case Entry::Edit26:
        ReadRow(text, m.ConstB);
        return;
    case Entry::Edit27:
        ReadRow(text, m.ConstC);
        return;
    case Entry::Edit28:
        ReadRow(text, m.ConstCt1);
        return;
    case Entry::Edit29:
        ReadRow(text, m.ConstCt2);
        return;
    case Entry::Edit30:
        ReadRow(text, m.DataInput);
        return;
    default:
        return;
    }
}

char32_t FilterDataKey(char32_t c) {
    return c == U'0' || c == U'1' ? c : U'1';
}
char32_t Edit30KeyPress(char32_t c) {
    return FilterDataKey(c);
}

void Edit25Change(Workbench& wb) {
    EnterDataText(wb, Entry::Edit25);
}
void Edit26Change(Workbench& wb) {
    EnterDataText(wb, Entry::Edit26);
}
void Edit27Change(Workbench& wb) {
    EnterDataText(wb, Entry::Edit27);
}
void Edit28Change(Workbench& wb) {
    EnterDataText(wb, Entry::Edit28);
}
void Edit29Change(Workbench& wb) {
    EnterDataText(wb, Entry::Edit29);
}
void Edit30Change(Workbench& wb) {
    EnterDataText(wb, Entry::Edit30);
}

} // namespace wb
