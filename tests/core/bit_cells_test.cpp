// Bit cells, microinstruction fields and their number and text forms.
#include "bit_cells.h"
#include "micro_instruction.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using wb::MicroInstruction;
using wb::WordField;

// Pins down how rows of bit cells and the 26-cell microinstruction word turn into numbers and
// texts. Rows built here take their values from cell 1 upward, and cell 1 is the most significant,
// so the list reads like the printed binary number. The word numbers its cells the other way:
// within a field the highest cell weighs most. The tests compare value and text for the same
// cells, so a change to either order must keep both forms in step.
template <int N> wb::BitCells<N> CellsOf(std::initializer_list<int> cells) {
    wb::BitCells<N> row;
    int i = 1;
    for (int v : cells) {
        row.SetCell(i++, v);
    }
    return row;
}

// Cells not listed keep the state of a fresh word, which the tests rely on being zero. Order in
// the list does not matter, since each number is itself the cell index.
MicroInstruction WordWithCells(std::initializer_list<int> cells) {
    MicroInstruction word;
    for (int k : cells) {
        word.SetCell(k, 1);
    }
    return word;
}

TEST(BitCells, ValueCountsCellOneAsMostSignificant) {
    EXPECT_EQ(wb::CellsValue(CellsOf<8>({1, 0, 0, 0, 0, 0, 0, 1})), 129u);
    EXPECT_EQ(wb::CellsValue(CellsOf<5>({1, 0, 0, 0, 0})), 16u);
    EXPECT_EQ(wb::CellsValue(CellsOf<5>({0, 0, 0, 0, 1})), 1u);
    EXPECT_EQ(wb::CellsValue(CellsOf<8>({0, 0, 0, 0, 0, 0, 0, 0})), 0u);
}

TEST(BitCells, OnlyACellGivenExactlyOneCounts) {
    EXPECT_EQ(wb::CellsValue(CellsOf<8>({2, 255, 0, 0, 0, 0, 0, 1})), 1u);
    // All eight ones make 255; clearing cell 1 takes away its weight of 128 and leaves 127.
    wb::Register row = CellsOf<8>({1, 1, 1, 1, 1, 1, 1, 1});
    row.SetCell(1, 7); // anything but 1 clears the cell
    EXPECT_EQ(wb::CellsValue(row), 127u);
}

TEST(BitCells, StoreValueWritesTheLowBits) {
    struct Case {
        const char* name;
        unsigned value;
        wb::Text register8;
        wb::Text counter5;
    } const cases[] = {
        {"255 fills eight cells", 255, U"11111111", U"11111"},
        {"15 into a counter is 0,1,1,1,1", 15, U"00001111", U"01111"},
        {"0 clears every cell", 0, U"00000000", U"00000"},
        {"300 keeps its low eight bits (44)", 300, U"00101100", U"01100"},
        {"37 into a counter keeps 5", 37, U"00100101", U"00101"},
    };
    for (const Case& c : cases) {
        // Both rows start full of ones, so a cell that StoreValue failed to write would show up as
        // a stray 1. For 300 = 256 + 44 the register must drop the 256, and the counter keeps 44
        // mod 32 = 12, which is 01100.
        wb::Register reg = CellsOf<8>({1, 1, 1, 1, 1, 1, 1, 1});
        wb::Counter ct = CellsOf<5>({1, 1, 1, 1, 1});
        wb::StoreValue(c.value, reg);
        wb::StoreValue(c.value, ct);
        EXPECT_EQ(wb::BinaryText(reg), c.register8) << c.name;
        EXPECT_EQ(wb::BinaryText(ct), c.counter5) << c.name;
    }
}

TEST(BitCells, TextsKeepTheirWidthAndDecimalNeverPads) {
    wb::Register reg;
    wb::StoreValue(5, reg);
    EXPECT_EQ(wb::BinaryText(reg), U"00000101");
    wb::Counter ct;
    wb::StoreValue(16, ct);
    EXPECT_EQ(wb::BinaryText(ct), U"10000");

    EXPECT_EQ(wb::DecimalText(0), U"0");
    EXPECT_EQ(wb::DecimalText(7), U"7");
    EXPECT_EQ(wb::DecimalText(100), U"100");
    EXPECT_EQ(wb::DecimalText(255), U"255");
}

// Each field's cells by weight: its highest cell is the first character and the top value bit.
TEST(MicroInstruction, FieldsSitAtTheirCells) {
    // The five ranges cover cells 0 to 25 without gap or overlap: 8 + 8 + 3 + 6 + 1 = 26.
    struct Case {
        WordField field;
        int lowCell;
        int width;
    } const cases[] = {
        {WordField::Ou, 25, 1},      {WordField::Mo, 19, 6},      {WordField::Lu, 16, 3},
        {WordField::Address1, 8, 8}, {WordField::Address2, 0, 8},
    };
    for (const Case& c : cases) {
        const int high = c.lowCell + c.width - 1;
        const std::string name =
            "field of cells " + std::to_string(c.lowCell) + ".." + std::to_string(high);

        const MicroInstruction top = WordWithCells({high});
        // For Mo the high cell is 19 + 6 - 1 = 24, so the value is 1 << 5 = 32 and the text is
        // 100000.
        EXPECT_EQ(wb::FieldValue(top, c.field), 1u << (c.width - 1)) << name;
        EXPECT_EQ(wb::BinaryText(top, c.field),
                  U"1" + wb::Text(static_cast<std::size_t>(c.width - 1), U'0'))
            << name;

        const MicroInstruction low = WordWithCells({c.lowCell});
        EXPECT_EQ(wb::FieldValue(low, c.field), 1u) << name;
        EXPECT_EQ(wb::BinaryText(low, c.field).back(), U'1') << name;

        // The cells just outside the field do not belong to it.
        std::vector<int> outside;
        // Address2 has no cell below it and Ou none above, so those neighbours are left out
        // instead of indexing past the word.
        if (c.lowCell > 0) {
            outside.push_back(c.lowCell - 1);
        }
        if (high < 25) {
            outside.push_back(high + 1);
        }
        for (int k : outside) {
            EXPECT_EQ(wb::FieldValue(WordWithCells({k}), c.field), 0u) << name << ", cell " << k;
        }
    }
}

TEST(MicroInstruction, EdgeWordsReadAsTheirFields) {
    const MicroInstruction ouOnly = WordWithCells({25});
    EXPECT_EQ(wb::FieldValue(ouOnly, WordField::Ou), 1u);
    for (WordField f : {WordField::Mo, WordField::Lu, WordField::Address1, WordField::Address2}) {
        EXPECT_EQ(wb::FieldValue(ouOnly, f), 0u);
    }

    // Cell 19 weighs 1 and cell 24 weighs 32, together 33.
    const MicroInstruction mo33 = WordWithCells({19, 24});
    EXPECT_EQ(wb::FieldValue(mo33, WordField::Mo), 33u);
    EXPECT_EQ(wb::BinaryText(mo33, WordField::Mo), U"100001");

    // Cells 8 and 10 are offsets 0 and 2 in Address1, so they weigh 1 and 4.
    const MicroInstruction a1 = WordWithCells({8, 10});
    EXPECT_EQ(wb::FieldValue(a1, WordField::Address1), 5u);
    EXPECT_EQ(wb::BinaryText(a1, WordField::Address1), U"00000101");

    EXPECT_EQ(wb::FieldValue(WordWithCells({16, 17, 18}), WordField::Lu), 7u);
    EXPECT_EQ(wb::BinaryText(WordWithCells({16}), WordField::Lu), U"001");
    EXPECT_EQ(wb::BinaryText(WordWithCells({7}), WordField::Address2), U"10000000");
}

} // namespace
