// Register constants and memory data: how the six binary entries become bit cells.
#include "cascade.h"
#include "data_entry.h"
#include "session.h"

#include <gtest/gtest.h>

namespace {

using wb::Entry;
using wb::Text;

// Follows text from the six binary entries into the rows of cells behind them, and from there into
// a register. Five entries feed the register and counter constants and the sixth feeds the memory
// data, which is what any entry without a case of its own reads here. Typed text passes the
// entry's length limit and, for memory data, a key filter, while text set by the program skips
// both; either way it is read right-aligned. A constant stays apart from its register until the
// loading microoperation runs.
unsigned RowValue(const wb::MachineState& m, Entry entry) {
    switch (entry) {
    case Entry::Edit25:
        return wb::CellsValue(m.ConstA);
    case Entry::Edit26:
        return wb::CellsValue(m.ConstB);
    case Entry::Edit27:
        return wb::CellsValue(m.ConstC);
    case Entry::Edit28:
        return wb::CellsValue(m.ConstCt1);
    case Entry::Edit29:
        return wb::CellsValue(m.ConstCt2);
    default:
        return wb::CellsValue(m.DataInput);
    }
}

// How a case's text reaches its entry: typed by the student, cut to the entry's limit and, in
// "Данные", filtered; or written by the program, neither cut nor filtered.
enum class Writer { Typed, Program };

TEST(DataEntry, TextsReadRightAligned) {
    // Right-aligned means the last character counted weighs 1, so 101 becomes 00000101. A text
    // longer than the row keeps its first characters: the program's 000001011 is read as 00000101,
    // which is 5. An x reads 0 in a constant, but typed into memory data it has already become a
    // 1.
    struct Case {
        const char* name;
        Writer writer;
        Entry entry;
        Text text;
        unsigned value;
        Text shown;
    };
    constexpr Writer T = Writer::Typed, P = Writer::Program;
    const Case cases[] = {
        {"RG A 101 is 5", T, Entry::Edit25, U"101", 5, U"101"},
        {"RG B 1x1 reads 00000101", T, Entry::Edit26, U"1x1", 5, U"1x1"},
        {"RG C emptied stays empty and reads 0", T, Entry::Edit27, U"", 0, U""},
        {"CT1 11111 is 31", T, Entry::Edit28, U"11111", 31, U"11111"},
        {"CT2 of six characters is cut to five", T, Entry::Edit29, U"100001", 16, U"10000"},
        {"RG A with Cyrillic and an emoji, one character each", T, Entry::Edit25, U"1й\U0001F6001",
         9, U"1й\U0001F6001"},
        {"memory data emptied shows 0", T, Entry::Edit30, U"", 0, U"0"},
        {"memory data 1 is 00000001", T, Entry::Edit30, U"1", 1, U"1"},
        {"memory data pasted x7 1 is filtered to 1111", T, Entry::Edit30, U"x7 1", 15, U"1111"},
        {"memory data with a Cyrillic letter: 0й1 is entered as 011", T, Entry::Edit30, U"0й1", 3,
         U"011"},
        {"memory data of nine characters is cut to eight", T, Entry::Edit30, U"100000001", 128,
         U"10000000"},
        {"memory data of letters is all ones", T, Entry::Edit30, U"abcdefghij", 255, U"11111111"},
        {"RG A of nine characters reads its first eight", P, Entry::Edit25, U"000001011", 5,
         U"000001011"},
        {"memory data with an x reads 0 there", P, Entry::Edit30, U"1x", 2, U"1x"},
        {"memory data emptied by the program shows 0", P, Entry::Edit30, U"", 0, U"0"},
    };
    for (const Case& c : cases) {
        // A new bench for each case keeps one entry's text from leaking into the next.
        wb::Workbench bench = wbtest::StartedWorkbench();
        if (c.writer == Writer::Typed) {
            wb::UserEdit(bench, c.entry, c.text);
        } else {
            wb::SetEntryText(bench, c.entry, c.text);
        }
        EXPECT_EQ(RowValue(bench.machine, c.entry), c.value) << c.name;
        EXPECT_EQ(bench.panel.TextOf(c.entry), c.shown) << c.name;
        // The entries never touch the registers or their views.
        EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"0") << c.name;
    }
}

// The filter maps a character to 0 only when it is 0 itself; a space, an emoji and even the
// backspace character come out as 1.
TEST(DataEntry, MemoryDataKeysOtherThanDigitsEnterAOne) {
    struct KeyCase {
        char32_t typed;
        char32_t entered;
    } const cases[] = {
        {U'0', U'0'}, {U'1', U'1'}, {U'x', U'1'},          {U'7', U'1'},
        {U' ', U'1'}, {U'й', U'1'}, {U'\U0001F600', U'1'}, {U'\b', U'1'},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(wb::Edit30KeyPress(c.typed), c.entered) << static_cast<unsigned>(c.typed);
    }
}

TEST(DataEntry, ConstantIsLoadedOnlyByItsMicrooperationAndOutlivesReset) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wbtest::ExecuteMode(bench);
    // 9 differs from both the constant 5 and the reset value 0, so each check below can tell which
    // step last wrote the register.
    wb::StoreValue(9, bench.machine.RgA);
    wb::UserEdit(bench, Entry::Edit25, U"00000101");
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 9u);

    wbtest::ExecuteMicroOp(bench, U"A(1:8):=const");
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 5u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit25), U"00000101");

    // This click zeroes the register but leaves both the entry's text and the constant's cells, so
    // the constant could be loaded again.
    wb::UserClick(bench, wb::Control::sb);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit25), U"00000101");
    EXPECT_EQ(wb::CellsValue(bench.machine.ConstA), 5u);
}

TEST(DataEntry, TypingIntoADecimalViewChangesNothingAndIsOverwritten) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    // Edit2 displays RG A in decimal and is not an input: the typed 99 lasts until the next
    // refresh writes the register's value back.
    wb::UserEdit(bench, Entry::Edit2, U"99");
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u);
    wb::RefreshDecimalViews(bench);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"0");
}

} // namespace
