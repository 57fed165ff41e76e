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
void EnterFieldText(Workbench& wb, WordField field) {
    const Text& text = wb.panel.TextOf(EntryOf(field));
    if (field == WordField::Ou) {
        SetWordCell(wb, kOuCell, !text.empty() && text.front() == U'1' ? 1 : 0);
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
    SetWordCells(wb, FieldMask(field), bits);
}

} // namespace

void SetWordCells(Workbench& wb, std::uint32_t mask, std::uint32_t bits, FieldTexts texts) {
    MachineState& m = wb.machine;
    mask &= MicroInstruction::kMask;
    bits &= mask;
    // The О/У cell goes first: its rule may clear fields that the other cells then fill in.
    if ((mask & kOuBit) != 0 && (m.CurrentWord.Bits() & kOuBit) != (bits & kOuBit)) {
        m.CurrentWord = MicroInstruction::FromBits(m.CurrentWord.Bits() ^ kOuBit);
        OuBitChanged(wb, texts);
    }
    SetCellsBelowOu(m, mask, bits);
}

void SetWordCell(Workbench& wb, int k, int v) {
    SetWordCells(wb, 1u << k, v == 1 ? 1u << k : 0u);
}

void ClearField(Workbench& wb, WordField field, FieldTexts texts) {
    switch (texts) {
    case FieldTexts::Rewrite:
        break;
    case FieldTexts::Keep:
        // Only the О/У rule clears fields during an automatic run, inside the loading of a word
        // that then sets every one of these cells itself; the texts stay as they were.
        return;
    }
    SetWordCells(wb, FieldMask(field), 0);
    SetEntryText(wb, EntryOf(field), Zeros(LayoutOf(field).width));
}

void ZeroFieldTexts(Workbench& wb) {
    for (WordField field : kWordFields) {
        SetEntryText(wb, EntryOf(field), Zeros(LayoutOf(field).width));
    }
}

void Edit34Change(Workbench& wb) {
    EnterFieldText(wb, WordField::Ou);
}
void Edit24Change(Workbench& wb) {
    EnterFieldText(wb, WordField::Mo);
}
void Edit31Change(Workbench& wb) {
    EnterFieldText(wb, WordField::Lu);
}
void Edit32Change(Workbench& wb) {
    EnterFieldText(wb, WordField::Address1);
}
void Edit33Change(Workbench& wb) {
    EnterFieldText(wb, WordField::Address2);
}

} // namespace wb
