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

} // namespace

char32_t Edit30KeyPress(char32_t c) {
    return c == U'0' || c == U'1' ? c : U'1';
}

// A constant's entry text becomes its row.
void ReadConstant(Workbench& bench, Entry entry) {
    ConstantOf(entry).machine.Visit(
        bench.machine, [&bench, entry](auto& row) { ReadRow(bench.panel.TextOf(entry), row); });
}

void Edit30Change(Workbench& bench) {
    // An emptied "Данные" reads as "0"; the rewrite runs this rule again, nested.
    if (bench.panel.TextOf(Entry::Edit30).empty()) {
        SetEntryText(bench, Entry::Edit30, U"0");
    }
    ReadRow(bench.panel.TextOf(Entry::Edit30), bench.machine.DataInput);
}

} // namespace wb
