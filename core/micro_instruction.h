#pragma once

#include "text.h"

#include <array>
#include <cstdint>

namespace wb {

// The five fields of a microinstruction. Cells are numbered by bit weight, 0..25.
enum class WordField : std::uint8_t { Ou, Mo, Lu, Address1, Address2 };
// The fields in the word's order, from the О/У cell down.
inline constexpr std::array<WordField, 5> kWordFields{WordField::Ou, WordField::Mo, WordField::Lu,
                                                      WordField::Address1, WordField::Address2};

struct FieldLayout {
    int lowCell;
    int width;
};

constexpr FieldLayout LayoutOf(WordField field) {
    switch (field) {
    case WordField::Ou:
        return {25, 1};
    case WordField::Mo:
        return {19, 6};
    case WordField::Lu:
        return {16, 3};
    case WordField::Address1:
        return {8, 8};
    case WordField::Address2:
        return {0, 8};
    }
    return {0, 0};
}

// The О/У cell: 0 for an operational microinstruction, 1 for a control one.
inline constexpr int kOuCell = LayoutOf(WordField::Ou).lowCell;

constexpr std::uint32_t FieldMask(WordField field) {
    const FieldLayout layout = LayoutOf(field);
    return ((1u << layout.width) - 1u) << layout.lowCell;
}

// One 26-bit microinstruction: cell k holds bit k of the word.
class MicroInstruction {
public:
    static constexpr int kCells = 26;
    static constexpr std::uint32_t kMask = (1u << kCells) - 1u;

    constexpr MicroInstruction() = default;
    static constexpr MicroInstruction FromBits(std::uint32_t bits) {
        MicroInstruction word;
        word.bits_ = bits & kMask;
        return word;
    }

    constexpr int Cell(int k) const { return static_cast<int>((bits_ >> k) & 1u); }
    constexpr void SetCell(int k, int v) {
        const std::uint32_t bit = 1u << k;
        bits_ = v == 1 ? (bits_ | bit) : (bits_ & ~bit);
    }
    constexpr std::uint32_t Bits() const { return bits_; }

    friend constexpr bool operator==(MicroInstruction, MicroInstruction) = default;

private:
    std::uint32_t bits_ = 0;
};

constexpr unsigned FieldValue(MicroInstruction word, WordField field) {
    const FieldLayout layout = LayoutOf(field);
    return (word.Bits() & FieldMask(field)) >> layout.lowCell;
}

// The field's cells, most significant first: "0"/"1" characters, full width.
Text BinaryText(MicroInstruction word, WordField field);

} // namespace wb
