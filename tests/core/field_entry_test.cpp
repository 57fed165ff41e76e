// Microinstruction field entry: how the five field texts become the cells of the current word.
#include "cascade.h"
#include "field_entry.h"
#include "session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using wb::Entry;
using wb::Text;
using wb::WordField;

// Forced addressing with two addresses shows "Поле МО", "ЛУ", "Адрес 1" and "Адрес 2".
wb::Workbench AllFourFieldsShown() {
    // The click is needed before typing, because a started bench hides three of these fields and
    // hidden fields refuse typed text.
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, wb::Control::prinud);
    return bench;
}

// How a case's text reaches its entry: typed by the student, with the entry's limit, or
// written by the program, unbounded.
enum class Writer { Typed, Program };

struct FieldCase {
    const char* name;
    Writer writer;
    Entry entry;
    Text text;
    // The value within the field, not within the word: for Address 1 a value of 1 means cell 8, so
    // the whole word reads 1 << 8 = 256.
    unsigned value;
    Text shown; // the entry's text afterwards
};

// The digits are plain ASCII, so widening each char gives the matching UTF-32 character.
std::u32string DecimalOf(unsigned value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

TEST(FieldEntry, TextsReadRightAlignedAndKeepTheirText) {
    constexpr Writer T = Writer::Typed, P = Writer::Program;
    // A short text fills the low end of the field and a long one counts from its first character.
    // The program's 10011 in the three cells of LU is read as 100, which is 4, while the entry
    // keeps all five characters.
    const FieldCase cases[] = {
        {"MO 101 reads 000101", T, Entry::Edit24, U"101", 5, U"101"},
        {"MO 1x1 reads 000101", T, Entry::Edit24, U"1x1", 5, U"1x1"},
        {"MO with a Cyrillic letter, 1й1, reads 000101", T, Entry::Edit24, U"1й1", 5, U"1й1"},
        {"MO 1 and an emoji: the emoji is one character reading 0", T, Entry::Edit24,
         U"1\U0001F600", 2, U"1\U0001F600"},
        {"MO emptied gives all zeros and stays empty", T, Entry::Edit24, U"", 0, U""},
        {"MO 111111 is 63", T, Entry::Edit24, U"111111", 63, U"111111"},
        {"MO replaced by a single 0 is still 0", T, Entry::Edit24, U"0", 0, U"0"},
        {"the seventh character of MO is refused", T, Entry::Edit24, U"1000001", 32, U"100000"},
        {"LU 11 reads 011", T, Entry::Edit31, U"11", 3, U"11"},
        {"LU 1111 is cut to 111", T, Entry::Edit31, U"1111", 7, U"111"},
        {"Address 1 holding 1 sets cell 8 alone", T, Entry::Edit32, U"1", 1, U"1"},
        {"Address 1 first character is cell 15", T, Entry::Edit32, U"10000000", 128, U"10000000"},
        {"Address 2 with a space inside", T, Entry::Edit33, U"1 1", 5, U"1 1"},
        {"Address 2 of nine characters is cut to eight", T, Entry::Edit33, U"000001111", 7,
         U"00000111"},
        {"Address 2 of letters reads zeros", T, Entry::Edit33, U"abcdefgh", 0, U"abcdefgh"},
        // The program's texts are not cut, but only their first characters count.
        {"MO of seven characters reads its first six", P, Entry::Edit24, U"0000011", 1, U"0000011"},
        {"LU of five characters reads its first three", P, Entry::Edit31, U"10011", 4, U"10011"},
        {"Address 1 of ten characters", P, Entry::Edit32, U"1111111100", 255, U"1111111100"},
    };
    for (const FieldCase& c : cases) {
        wb::Workbench bench = AllFourFieldsShown();
        if (c.writer == Writer::Typed) {
            wb::UserEdit(bench, c.entry, c.text);
        } else {
            wb::SetEntryText(bench, c.entry, c.text);
        }
        // Edit33 is the one entry left for the last branch; a case with a new entry would silently
        // be checked as Address 2 unless it is added here.
        const WordField field = c.entry == Entry::Edit24   ? WordField::Mo
                                : c.entry == Entry::Edit31 ? WordField::Lu
                                : c.entry == Entry::Edit32 ? WordField::Address1
                                                           : WordField::Address2;
        const wb::MicroInstruction word = bench.machine.CurrentWord;
        EXPECT_EQ(wb::FieldValue(word, field), c.value) << c.name;
        // No other cell of the word changes.
        EXPECT_EQ(word.Bits(), c.value << wb::LayoutOf(field).lowCell) << c.name;
        EXPECT_EQ(bench.panel.TextOf(c.entry), c.shown) << c.name;
        // Text in another field must leave the MO text at 0.
        EXPECT_EQ(bench.machine.MoValueText(), DecimalOf(field == WordField::Mo ? c.value : 0))
            << c.name;
    }
}

TEST(FieldEntry, HiddenFieldsRefuseTyping) {
    wb::Workbench bench = wbtest::StartedWorkbench(); // natural, operational: О/У and MO only
    // The bit О/У is 0 here, so LU is hidden along with both addresses. A refused edit changes
    // neither the word nor the zeros already shown.
    wb::UserEdit(bench, Entry::Edit31, U"111");
    wb::UserEdit(bench, Entry::Edit32, U"111");
    wb::UserEdit(bench, Entry::Edit33, U"111");
    EXPECT_EQ(bench.machine.CurrentWord.Bits(), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"000");
}

// The cases show the entry being rewritten when the bit changes and the text is not empty. Typing
// x over a 1 therefore shows 0, while x over a 0 changes no bit and stays as typed.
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
        wb::Workbench bench = wbtest::StartedWorkbench();
        // The starting 1 is typed as well, so the bit, the entry and the shown fields agree before
        // the case's own text arrives.
        if (c.bitBefore == 1) {
            wb::UserEdit(bench, Entry::Edit34, U"1");
        }
        wb::UserEdit(bench, Entry::Edit34, c.typed);
        EXPECT_EQ(bench.machine.CurrentWord.Cell(25), static_cast<int>(c.bit)) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), c.shown) << c.name;
        // Under natural addressing the bit chooses the format.
        EXPECT_EQ(bench.panel.Shown(WordField::Mo), c.bit == 0) << c.name;
        // LU and MO swap places: exactly one of them is shown for either value of the bit.
        EXPECT_EQ(bench.panel.Shown(WordField::Lu), c.bit == 1) << c.name;
    }
}

TEST(FieldEntry, ProgramOuTextOfTwoCharactersReadsItsFirst) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    // The program's text is not cut to one character, so 10 reaches the reader whole. Its first
    // character turns the bit from 0 to 1, and that change triggers the rewrite.
    wb::SetEntryText(bench, Entry::Edit34, U"10");
    EXPECT_EQ(bench.machine.CurrentWord.Cell(25), 1);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"1") << "the О/У rule writes 1";
}

TEST(SetWordCell, SettingACellToItsValueRunsNoRule) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserEdit(bench, Entry::Edit34, U"x"); // bit stays 0, the x stays
    // The cell already holds 0. If the rule ran anyway, it would replace the x, so the surviving x
    // is the evidence that nothing happened.
    wb::SetWordCell(bench, 25, 0);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"x");
    wb::SetWordCell(bench, 25, 1);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"1");
}

TEST(SetWordCell, MoValueTextFollowsEveryCellChange) {
    wb::Workbench bench = AllFourFieldsShown();
    // The MO value the cells set so far make, counted here apart from the word.
    unsigned mo = 0;
    // Checks the text after every single cell, so the values passed on the way from one number to
    // the next are covered too.
    const auto set = [&](int k, unsigned bit) {
        wb::SetWordCell(bench, k, static_cast<int>(bit));
        // Clears the cell's bit and then puts in the new one. Cell 24 is bit 5, so setting it adds
        // 32 whatever it held before.
        mo = (mo & ~(1u << (k - 19))) | bit << (k - 19);
        EXPECT_EQ(bench.machine.MoValueText(), DecimalOf(mo)) << "MO " << mo << ", cell " << k;
    };
    // Walk through all 64 values, one cell at a time, highest cell first, then lowest first.
    for (unsigned v = 0; v < 64; ++v) {
        // Starting from 0 matches the untouched word, so the separate count and the word agree
        // from the first step.
        for (int k = 24; k >= 19; --k) {
            set(k, (v >> (k - 19)) & 1u);
        }
        // A mismatch here means the test's own count has gone wrong, and the later comparisons
        // would prove nothing.
        ASSERT_EQ(mo, v);
        // 63 - v is the complement in six bits, so the way back changes every one of the six
        // cells. For example, 5 is 000101 and its complement 58 is 111010.
        const unsigned w = 63 - v;
        for (int k = 19; k <= 24; ++k) {
            set(k, (w >> (k - 19)) & 1u);
        }
    }
    // Cells outside MO leave the text alone.
    wb::SetWordCell(bench, 18, 1);
    wb::SetWordCell(bench, 0, 1);
    // The last round ends at 63 - 63 = 0, so the text must still be 0 after cell 18, just below
    // MO, and cell 0 are set.
    EXPECT_EQ(bench.machine.MoValueText(), DecimalOf(mo));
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
        wb::Workbench bench = AllFourFieldsShown();
        // All four fields get a non-zero value first, so clearing one of them too widely would be
        // seen in its neighbours.
        wb::UserEdit(bench, Entry::Edit24, U"1x1");
        wb::UserEdit(bench, Entry::Edit31, U"11");
        wb::UserEdit(bench, Entry::Edit32, U"1");
        wb::UserEdit(bench, Entry::Edit33, U"11");
        const std::uint32_t before = bench.machine.CurrentWord.Bits();
        wb::ClearField(bench, c.field);
        // Taking the expected word from the snapshot checks both halves at once: the field's own
        // cells are zero and all others are as they were.
        EXPECT_EQ(bench.machine.CurrentWord.Bits(), before & ~wb::FieldMask(c.field))
            << wb::ToUtf8(c.zeros);
        // The text is rewritten to the field's full width, so even the typed 1x1 gives way to six
        // zeros, unlike an emptied entry, which stays empty.
        EXPECT_EQ(bench.panel.TextOf(c.entry), c.zeros);
        // "1x1" gave MO the value 5, which only clearing MO takes away.
        EXPECT_EQ(bench.machine.MoValueText(), c.field == WordField::Mo ? U"0" : U"5");
    }
}

} // namespace
