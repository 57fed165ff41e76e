// Microinstruction field entry: how the five field texts become the cells of CurrentWord.
#include "field_entry.h"

#include "addressing.h"
#include "cascade.h"

namespace wb {

namespace {

// Cells 0..24, which no rule watches.
void SetCellsBelowOu(MachineState& m, std::uint32_t mask, std::uint32_t bits) {
    const std::uint32_t rest = mask & ~kOuBit;
    m.CurrentWord = MicroInstruction::FromBits((m.CurrentWord.Bits() & ~rest) | (bits & rest));
}

TextView Zeros(int width) {
    constexpr TextView kZeros = U"00000000";
    return kZeros.substr(0, static_cast<std::size_t>(width));
}

// A field text becomes its cells.
void EnterFieldText(Workbench& bench, WordField field) {
    const Text& text = bench.panel.TextOf(EntryOf(field));
    if (field == WordField::Ou) {
        SetWordCell(bench, kOuCell, !text.empty() && text.front() == U'1' ? 1 : 0);
        return;
    }
    // A short text reads right-aligned; characters past the field's width do not count.
    const FieldLayout layout = LayoutOf(field);
    const auto width = static_cast<std::size_t>(layout.width);
    const std::size_t missing = text.size() < width ? width - text.size() : 0;
    std::uint32_t bits = 0;
    for (std::size_t i = missing; i < width; ++i) {
        if (text[i - missing] == U'1') {
            bits |= 1u << (layout.lowCell + layout.width - 1 - static_cast<int>(i));
        }
    }
    SetWordCells(bench, FieldMask(field), bits);
}

} // namespace

void SetWordCells(Workbench& bench, std::uint32_t mask, std::uint32_t bits, FieldTexts texts) {
    MachineState& m = bench.machine;
    mask &= MicroInstruction::kMask;
    bits &= mask;
    // The О/У cell goes first: its rule may clear fields that the other cells then fill in.
    if ((mask & kOuBit) != 0 && (m.CurrentWord.Bits() & kOuBit) != (bits & kOuBit)) {
        m.CurrentWord = MicroInstruction::FromBits(m.CurrentWord.Bits() ^ kOuBit);
        OuBitChanged(bench, texts);
    }
    SetCellsBelowOu(m, mask, bits);
}

void SetWordCell(Workbench& bench, int k, int v) {
    SetWordCells(bench, 1u << k, v == 1 ? 1u << k : 0u);
}

void ClearField(Workbench& bench, WordField field, FieldTexts texts) {
    switch (texts) {
    case FieldTexts::Rewrite:
        break;
    case FieldTexts::Keep:
        // Only the О/У rule clears fields during an automatic run, inside the loading of a word
        // that then sets every one of these cells itself; the texts stay as they were.
        return;
    }
    SetWordCells(bench, FieldMask(field), 0);
    SetEntryText(bench, EntryOf(field), Zeros(LayoutOf(field).width));
}

void ZeroFieldTexts(Workbench& bench) {
    for (WordField field : kWordFields) {
        SetEntryText(bench, EntryOf(field), Zeros(LayoutOf(field).width));
    }
}

void Edit34Change(Workbench& bench) {
    EnterFieldText(bench, WordField::Ou);
}
void Edit24Change(Workbench& bench) {
    EnterFieldText(bench, WordField::Mo);
}
void Edit31Change(Workbench& bench) {
    EnterFieldText(bench, WordField::Lu);
}
void Edit32Change(Workbench& bench) {
    EnterFieldText(bench, WordField::Address1);
}
void Edit33Change(Workbench& bench) {
    EnterFieldText(bench, WordField::Address2);
}

} // namespace wb
