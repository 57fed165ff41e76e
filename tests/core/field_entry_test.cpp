// Microinstruction field entry: how the five field texts become the cells of the current word.
#include "cascade.h"
#include "field_entry.h"
#include "session.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using wb::Entry;
using wb::Text;
using wb::WordField;

// Forced addressing with two addresses shows "Поле МО", "ЛУ", "Адрес 1" and "Адрес 2".
wb::Workbench AllFourFieldsShown() {
    wb::Workbench wb = wbtest::StartedWorkbench();
    wb::UserClick(wb, wb::Control::prinud);
    return wb;
}

struct FieldCase {
    const char* name;
    Entry entry;
    Text text;
    unsigned value;
    Text shown; // the entry's text afterwards
};

void CheckField(const wb::Workbench& wb, const FieldCase& c) {
    const WordField field = c.entry == Entry::Edit24   ? WordField::Mo
                            : c.entry == Entry::Edit31 ? WordField::Lu
                            : c.entry == Entry::Edit32 ? WordField::Address1
                                                       : WordField::Address2;
    const wb::MicroInstruction word = wb.machine.CurrentWord;
    EXPECT_EQ(wb::FieldValue(word, field), c.value) << c.name;
    // No other cell of the word changes.
    EXPECT_EQ(word.Bits(), c.value << wb::LayoutOf(field).lowCell) << c.name;
    EXPECT_EQ(wb.panel.TextOf(c.entry), c.shown) << c.name;
    EXPECT_EQ(wb.machine.MoValueText(), wb::DecimalText(wb::FieldValue(word, WordField::Mo)))
        << c.name;
}

TEST(FieldEntry, TypedTextsReadRightAlignedAndKeepTheirText) {
    const FieldCase cases[] = {
        {"MO 101 reads 000101", Entry::Edit24, U"101", 5, U"101"},
        {"MO 1x1 reads 000101", Entry::Edit24, U"1x1", 5, U"1x1"},
        {"MO with a Cyrillic letter, 1й1, reads 000101", Entry::Edit24, U"1й1", 5, U"1й1"},
        {"MO 1 and an emoji: the emoji is one character reading 0", Entry::Edit24, U"1\U0001F600",
         2, U"1\U0001F600"},
        {"MO emptied gives all zeros and stays empty", Entry::Edit24, U"", 0, U""},
        {"MO 111111 is 63", Entry::Edit24, U"111111", 63, U"111111"},
        {"MO replaced by a single 0 is still 0", Entry::Edit24, U"0", 0, U"0"},
        {"the seventh character of MO is refused", Entry::Edit24, U"1000001", 32, U"100000"},
        {"LU 11 reads 011", Entry::Edit31, U"11", 3, U"11"},
        {"LU 1111 is cut to 111", Entry::Edit31, U"1111", 7, U"111"},
        {"Address 1 holding 1 sets cell 8 alone", Entry::Edit32, U"1", 1, U"1"},
        {"Address 1 first character is cell 15", Entry::Edit32, U"10000000", 128, U"10000000"},
        {"Address 2 with a space inside", Entry::Edit33, U"1 1", 5, U"1 1"},
        {"Address 2 of nine characters is cut to eight", Entry::Edit33, U"000001111", 7,
         U"00000111"},
        {"Address 2 of letters reads zeros", Entry::Edit33, U"abcdefgh", 0, U"abcdefgh"},
    };
    for (const FieldCase& c : cases) {
        wb::Workbench wb = AllFourFieldsShown();
        wb::UserEdit(wb, c.entry, c.text);
        CheckField(wb, c);
    }
}

TEST(FieldEntry, ProgramTextsAreNotCutButOnlyTheirFirstCharactersCount) {
    const FieldCase cases[] = {
        {"MO of seven characters reads its first six", Entry::Edit24, U"0000011", 1, U"0000011"},
        {"LU of five characters reads its first three", Entry::Edit31, U"10011", 4, U"10011"},
        {"Address 1 of ten characters", Entry::Edit32, U"1111111100", 255, U"1111111100"},
    };
    for (const FieldCase& c : cases) {
        wb::Workbench wb = AllFourFieldsShown();
        wb::SetEntryText(wb, c.entry, c.text);
        CheckField(wb, c);
    }
}

TEST(FieldEntry, HiddenFieldsRefuseTyping) {
    wb::Workbench wb = wbtest::StartedWorkbench(); // natural, operational: О/У and MO only
    wb::UserEdit(wb, Entry::Edit31, U"111");
    wb::UserEdit(wb, Entry::Edit32, U"111");
    wb::UserEdit(wb, Entry::Edit33, U"111");
    EXPECT_EQ(wb.machine.CurrentWord.Bits(), 0u);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit31), U"000");
}

TEST(FieldEntry, OuTextGivesTheBitAndTheRuleRewritesIt) {
    struct Case {
        const char* name;
        unsigned bitBefore;
        Text typed;
        unsigned bit;
        Text shown;
    } const cases[] = {
        {"1 sets the bit", 0, U"1", 1, U"1"},
        {"x over a 1 clears the bit and becomes 0", 1, U"x", 0, U"0"},
        {"deleting the 1 leaves the entry empty", 1, U"", 0, U""},
        {"x over a 0 leaves the bit and the x", 0, U"x", 0, U"x"},
        {"deleting the 0 leaves the entry empty", 0, U"", 0, U""},
        {"a Cyrillic letter reads 0", 1, U"й", 0, U"0"},
        {"0 over a 1 clears the bit", 1, U"0", 0, U"0"},
    };
    for (const Case& c : cases) {
        wb::Workbench wb = wbtest::StartedWorkbench();
        if (c.bitBefore == 1) {
            wb::UserEdit(wb, Entry::Edit34, U"1");
        }
        wb::UserEdit(wb, Entry::Edit34, c.typed);
        EXPECT_EQ(wb.machine.CurrentWord.Cell(25), static_cast<int>(c.bit)) << c.name;
        EXPECT_EQ(wb.panel.TextOf(Entry::Edit34), c.shown) << c.name;
        // Under natural addressing the bit chooses the format.
        EXPECT_EQ(wb.panel.Shown(WordField::Mo), c.bit == 0) << c.name;
        EXPECT_EQ(wb.panel.Shown(WordField::Lu), c.bit == 1) << c.name;
    }
}

TEST(FieldEntry, ProgramOuTextOfTwoCharactersReadsItsFirst) {
    wb::Workbench wb = wbtest::StartedWorkbench();
    wb::SetEntryText(wb, Entry::Edit34, U"10");
    EXPECT_EQ(wb.machine.CurrentWord.Cell(25), 1);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit34), U"1") << "the О/У rule writes 1";
}

TEST(SetWordCell, SettingACellToItsValueRunsNoRule) {
    wb::Workbench wb = wbtest::StartedWorkbench();
    wb::UserEdit(wb, Entry::Edit34, U"x"); // bit stays 0, the x stays
    wb::SetWordCell(wb, 25, 0);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit34), U"x");
    wb::SetWordCell(wb, 25, 1);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit34), U"1");
}

TEST(SetWordCell, MoValueTextFollowsEveryCellChange) {
    wb::Workbench wb = AllFourFieldsShown();
    // Walk through all 64 values, one cell at a time, highest cell first, then lowest first.
    for (unsigned v = 0; v < 64; ++v) {
        for (int k = 24; k >= 19; --k) {
            wb::SetWordCell(wb, k, static_cast<int>((v >> (k - 19)) & 1u));
            EXPECT_EQ(wb.machine.MoValueText(),
                      wb::DecimalText(wb::FieldValue(wb.machine.CurrentWord, WordField::Mo)))
                << "value " << v << ", cell " << k;
        }
        EXPECT_EQ(wb::FieldValue(wb.machine.CurrentWord, WordField::Mo), v);
        const unsigned w = 63 - v;
        for (int k = 19; k <= 24; ++k) {
            wb::SetWordCell(wb, k, static_cast<int>((w >> (k - 19)) & 1u));
            EXPECT_EQ(wb.machine.MoValueText(),
                      wb::DecimalText(wb::FieldValue(wb.machine.CurrentWord, WordField::Mo)))
                << "value " << w << ", cell " << k;
        }
    }
    // Cells outside MO leave the text alone.
    wb::SetWordCell(wb, 18, 1);
    wb::SetWordCell(wb, 0, 1);
    EXPECT_EQ(wb.machine.MoValueText(),
              wb::DecimalText(wb::FieldValue(wb.machine.CurrentWord, WordField::Mo)));
}

TEST(ClearField, ZeroesTheCellsAndWritesZerosOfTheFieldsWidth) {
    struct Case {
        WordField field;
        Entry entry;
        Text zeros;
    } const cases[] = {
        {WordField::Mo, Entry::Edit24, U"000000"},
        {WordField::Lu, Entry::Edit31, U"000"},
        {WordField::Address1, Entry::Edit32, U"00000000"},
        {WordField::Address2, Entry::Edit33, U"00000000"},
    };
    for (const Case& c : cases) {
        wb::Workbench wb = AllFourFieldsShown();
        wb::UserEdit(wb, Entry::Edit24, U"1x1");
        wb::UserEdit(wb, Entry::Edit31, U"11");
        wb::UserEdit(wb, Entry::Edit32, U"1");
        wb::UserEdit(wb, Entry::Edit33, U"11");
        const std::uint32_t before = wb.machine.CurrentWord.Bits();
        wb::ClearField(wb, c.field);
        EXPECT_EQ(wb.machine.CurrentWord.Bits(), before & ~wb::FieldMask(c.field))
            << wb::ToUtf8(c.zeros);
        EXPECT_EQ(wb.panel.TextOf(c.entry), c.zeros);
        EXPECT_EQ(wb.machine.MoValueText(),
                  wb::DecimalText(wb::FieldValue(wb.machine.CurrentWord, WordField::Mo)));
    }
}

} // namespace
