// The microoperation table and the executor.
#include "micro_ops.h"
#include "session.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using wb::Entry;

// The three mnemonics with Cyrillic letters, as escapes so that every letter's script shows.
constexpr wb::TextView kWriteMemory = U"\u0410\u041E\u041F:=\u0421\u0422"
                                      U"1,RG\u041E\u041F:=\u0410,\u0417\u041F\u041E\u041F";
// Written with escapes, unlike the expected table below, where the same text stands in plain
// letters.
constexpr wb::TextView kReadMemory = U"\u0410\u041E\u041F:=\u0421\u0422"
                                     U"2,\u0427\u0422\u041E\u041F,B:=RG\u041E\u041F";
constexpr wb::TextView kStop = U"(\u0421\u0422\u041E\u041F)";

// The registers and counters by value.
struct Regs {
    // The zero defaults let a case name just the registers it is about. {.a = 9} turning into {.a
    // = 5} also demands that B, C and both counters start at 0 and stay there.
    unsigned a = 0, b = 0, c = 0, ct1 = 0, ct2 = 0;
    friend bool operator==(const Regs&, const Regs&) = default;
};

// Overwrites all five, so a register left out of the initializer is cleared and does not keep its
// earlier value. Memory, constants and the stop flag are not touched.
void Load(wb::MachineState& m, Regs r) {
    wb::StoreValue(r.a, m.RgA);
    wb::StoreValue(r.b, m.RgB);
    wb::StoreValue(r.c, m.RgC);
    wb::StoreValue(r.ct1, m.Ct1);
    wb::StoreValue(r.ct2, m.Ct2);
}

Regs Read(const wb::MachineState& m) {
    // The values are matched to the fields by position, so this order must follow the declaration
    // a, b, c, ct1, ct2 in Regs.
    return {wb::CellsValue(m.RgA), wb::CellsValue(m.RgB), wb::CellsValue(m.RgC),
            wb::CellsValue(m.Ct1), wb::CellsValue(m.Ct2)};
}

// GoogleTest finds this operator through the namespace of Regs and uses it to print both sides of
// a failed comparison; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Regs& r) {
    return os << "A=" << r.a << " B=" << r.b << " C=" << r.c << " CT1=" << r.ct1
              << " CT2=" << r.ct2;
}

// The order of the rows is fixed here as well as their content. Other tests reach rows by index,
// such as MicroOpTable[10] for the memory write and MicroOpTable[27] for the stop.
TEST(MicroOpTable, RowsAreTheTableOfTheMachine) {
    struct Row {
        wb::TextView code, number, mnemonic, signal;
    } const expected[] = {
        {U"000001", U"1", U"A(1:8):=const", U"y1"},
        {U"000010", U"2", U"B(1:8):=const", U"y2"},
        {U"000011", U"3", U"C(1:8):=const", U"y3"},
        {U"000100", U"4", U"CT1(1:4):=const", U"y4"},
        {U"000101", U"5", U"CT2(1:4):=const", U"y5"},
        {U"000110", U"6", U"B:=A", U"y6"},
        {U"000111", U"7", U"CT1:=CT1+1", U"y7"},
        {U"001000", U"8", U"A:=R1(A)", U"y8"},
        {U"001001", U"9", U"B:=B+1", U"y9"},
        {U"001010", U"10", U"A(5:8):=A(5:8)(+)B(5:8)", U"y10"},
        {U"001011", U"11", U"АОП:=СТ1,RGОП:=А,ЗПОП", U"y11"},
        {U"001100", U"12", U"A:=A-1", U"y12"},
        {U"001101", U"13", U"B:=01.A(5:6)", U"y13"},
        {U"001110", U"14", U"A:=A+B", U"y14"},
        {U"001111", U"15", U"A:=0", U"y15"},
        {U"010000", U"16", U"A:=A+C", U"y16"},
        {U"010001", U"17", U"A:=L1(A)", U"y17"},
        {U"010010", U"18", U"A(5:8):=A(5:8)vC(5:8)", U"y18"},
        {U"010011", U"19", U"B:=B(2:8).B(1)", U"y19"},
        {U"010100", U"20", U"B(5:8):=A(5:8)(+)B(5:8)", U"y20"},
        {U"010101", U"21", U"B:=L1(B)", U"y21"},
        {U"010110", U"22", U"C:=A", U"y22"},
        {U"010111", U"23", U"CT2:=0", U"y23"},
        {U"011000", U"24", U"CT2:=CT2+1", U"y24"},
        {U"011001", U"25", U"CT1:=0", U"y25"},
        {U"011010", U"26", U"CT1:=CT1-1", U"y26"},
        {U"011011", U"27", U"АОП:=СТ2,ЧТОП,B:=RGОП", U"y27"},
        {U"111111", U"63", U"(СТОП)", U"y31"},
        {U"000000", U"0", U"NOP", U"y0"},
    };
    // Stops the test when the sizes differ, because the loop runs to the size of the real table
    // and would read past the end of expected.
    ASSERT_EQ(std::size(expected), wb::MicroOpTable.size());
    for (std::size_t i = 0; i < wb::MicroOpTable.size(); ++i) {
        const wb::MicroOp& row = wb::MicroOpTable[i];
        const std::string name = "row " + std::to_string(i + 1);
        // Compared by character: a Latin letter in place of its Cyrillic look-alike fails here.
        wb::BitCells<6> code;
        // Six cells give the text its leading zeros: code 5 reads 000101 in binary, while
        // DecimalText gives plain 5 for the same value.
        wb::StoreValue(row.code, code);
        EXPECT_EQ(wb::BinaryText(code), expected[i].code) << name;
        EXPECT_EQ(wb::DecimalText(row.code), expected[i].number) << name;
        EXPECT_EQ(row.Mnemonic, expected[i].mnemonic) << name;
        // The signal is a column of its own and can't be worked out from the code: the stop has
        // code 63 but signal y31.
        EXPECT_EQ(row.Signal, expected[i].signal) << name;
    }
}

TEST(MicroOpTable, CyrillicLettersStandWhereTheMachineWritesThem) {
    const wb::TextView write = wb::MicroOpTable[10].Mnemonic;
    // The length is asserted before single positions are read, so that write[15] can't run past a
    // shortened mnemonic.
    ASSERT_EQ(write.size(), 21u);
    EXPECT_EQ(write[0], U'\u0410') << "the А of АОП is Cyrillic";
    EXPECT_EQ(write[5], U'\u0421') << "the С of СТ1 is Cyrillic";
    EXPECT_EQ(write[9], U'R');
    EXPECT_EQ(write[10], U'G');
    EXPECT_EQ(write[15], U'\u0410') << "the А after the second := is Cyrillic";

    // Only these Latin letters appear; every other letter of the three rows is Cyrillic.
    const auto latinLetters = [](wb::TextView text) {
        std::string letters;
        for (char32_t c : text) {
            if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) {
                // The narrowing to char loses nothing, since the range test above lets through
                // ASCII letters alone.
                letters += static_cast<char>(c);
            }
        }
        return letters;
    };
    EXPECT_EQ(latinLetters(wb::MicroOpTable[10].Mnemonic), "RG");
    // Letters are collected in reading order, so the B of "B:=" comes before the RG of the
    // register name.
    EXPECT_EQ(latinLetters(wb::MicroOpTable[26].Mnemonic), "BRG");
    EXPECT_EQ(latinLetters(wb::MicroOpTable[27].Mnemonic), "");
}

TEST(LookupMicroOpByMo, FindsTheRowWhoseCodeIsTheValue) {
    struct Case {
        const char* name;
        // The value looked up is a code, not a position. Value 28 tells the two apart: a 28th row
        // exists, but its code is 63, so the lookup must give null.
        unsigned mo;
        int row; // 1-based, 0 for none
    } const cases[] = {
        {"63 is the stop, row 28", 63, 28},
        {"0 is NOP, row 29", 0, 29},
        {"28 has no row", 28, 0},
        {"5 is row 5", 5, 5},
        {"62 has no row", 62, 0},
        {"27 is row 27", 27, 27},
        {"1 is row 1", 1, 1},
    };
    for (const Case& c : cases) {
        const wb::MicroOp* expected =
            c.row == 0 ? nullptr : &wb::MicroOpTable[static_cast<std::size_t>(c.row - 1)];
        // Pointers are compared, so the lookup has to return the element of the table itself and
        // not an equal copy.
        EXPECT_EQ(wb::LookupMicroOpByMo(c.mo), expected) << c.name;
    }
    int found = 0;
    // Runs through all values six bits can hold. The count must come to 29, the number of rows; a
    // row hidden behind another with the same code would make it smaller.
    for (unsigned mo = 0; mo < 64; ++mo) {
        found += wb::LookupMicroOpByMo(mo) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(found, static_cast<int>(wb::MicroOpTable.size()))
        << "every row is found by its code, and only the rows";
}

TEST(ExecuteMicroOp, EachOperationOnTheRegistersAndCounters) {
    struct Case {
        const char* name;
        wb::TextView mnemonic;
        Regs before;
        // The sums A+B and A+C give 0 once they pass 255: 200+100 is 300 and leaves 0, where
        // dropping the carry would leave 44. Increments wrap instead, 255 to 0 for B and 31 to 0
        // for a counter, and A:=A-1 takes 0 to 255. CT1:=CT1-1 differs from both: 0 goes to 15,
        // the same result as from 16.
        Regs after;
    } const cases[] = {
        {"A(1:8):=const loads RG A's constant", U"A(1:8):=const", {.a = 9}, {.a = 5}},
        {"B(1:8):=const loads RG B's constant", U"B(1:8):=const", {.b = 1}, {.b = 6}},
        {"C(1:8):=const loads RG C's constant", U"C(1:8):=const", {.c = 1}, {.c = 7}},
        {"CT1(1:4):=const loads all five cells", U"CT1(1:4):=const", {}, {.ct1 = 31}},
        {"CT2(1:4):=const loads all five cells", U"CT2(1:4):=const", {}, {.ct2 = 17}},
        {"B:=A copies RG A", U"B:=A", {.a = 77, .b = 1}, {.a = 77, .b = 77}},
        {"CT1:=CT1+1 31 wraps to 0", U"CT1:=CT1+1", {.ct1 = 31}, {.ct1 = 0}},
        {"CT1:=CT1+1 15 carries into cell 1", U"CT1:=CT1+1", {.ct1 = 15}, {.ct1 = 16}},
        {"A:=R1(A) 129 halves to 64", U"A:=R1(A)", {.a = 129}, {.a = 64}},
        {"B:=B+1 255 wraps to 0", U"B:=B+1", {.b = 255}, {.b = 0}},
        {"B:=B+1 7 gives 8", U"B:=B+1", {.b = 7}, {.b = 8}},
        {"A(5:8):=A(5:8)(+)B(5:8) changes only A's low cells",
         U"A(5:8):=A(5:8)(+)B(5:8)",
         {.a = 0b10101010, .b = 0b11110110},
         {.a = 0b10101100, .b = 0b11110110}},
        {"A:=A-1 0 gives 255", U"A:=A-1", {.a = 0}, {.a = 255}},
        {"A:=A-1 10 gives 9", U"A:=A-1", {.a = 10}, {.a = 9}},
        {"B:=01.A(5:6) from 12 into 255 gives 127",
         U"B:=01.A(5:6)",
         {.a = 0b00001100, .b = 0b11111111},
         {.a = 0b00001100, .b = 0b01111111}},
        {"B:=01.A(5:6) keeps B's cells 3, 4, 7 and 8",
         U"B:=01.A(5:6)",
         {.a = 0b11110011, .b = 0b10111111},
         {.a = 0b11110011, .b = 0b01110011}},
        {"A:=A+B 200+100 gives 0, not 44", U"A:=A+B", {.a = 200, .b = 100}, {.a = 0, .b = 100}},
        {"A:=A+B 200+55 gives 255", U"A:=A+B", {.a = 200, .b = 55}, {.a = 255, .b = 55}},
        {"A:=0 clears RG A only", U"A:=0", {.a = 99, .b = 3}, {.a = 0, .b = 3}},
        {"A:=A+C 200+56 gives 0", U"A:=A+C", {.a = 200, .c = 56}, {.a = 0, .c = 56}},
        {"A:=A+C 100+50 gives 150",
         U"A:=A+C",
         {.a = 100, .b = 90, .c = 50},
         {.a = 150, .b = 90, .c = 50}},
        {"A:=L1(A) 129 gives 2", U"A:=L1(A)", {.a = 129}, {.a = 2}},
        {"A(5:8):=A(5:8)vC(5:8) ors only the low cells",
         U"A(5:8):=A(5:8)vC(5:8)",
         {.a = 0b10100010, .c = 0b11111100},
         {.a = 0b10101110, .c = 0b11111100}},
        {"B:=B(2:8).B(1) 128 rotates to 1", U"B:=B(2:8).B(1)", {.b = 128}, {.b = 1}},
        {"B:=B(2:8).B(1) 11000001 rotates to 10000011",
         U"B:=B(2:8).B(1)",
         {.b = 0b11000001},
         {.b = 0b10000011}},
        {"B(5:8):=A(5:8)(+)B(5:8) changes only B's low cells",
         U"B(5:8):=A(5:8)(+)B(5:8)",
         {.a = 0b10101010, .b = 0b11110110},
         {.a = 0b10101010, .b = 0b11111100}},
        {"B:=L1(B) 128 gives 0", U"B:=L1(B)", {.b = 128}, {.b = 0}},
        {"B:=L1(B) 01000001 gives 10000010", U"B:=L1(B)", {.b = 0b01000001}, {.b = 0b10000010}},
        {"C:=A copies RG A", U"C:=A", {.a = 42, .c = 1}, {.a = 42, .c = 42}},
        {"CT2:=0 leaves CT1", U"CT2:=0", {.ct1 = 5, .ct2 = 9}, {.ct1 = 5, .ct2 = 0}},
        {"CT2:=CT2+1 31 wraps to 0", U"CT2:=CT2+1", {.ct2 = 31}, {.ct2 = 0}},
        {"CT2:=CT2+1 4 gives 5", U"CT2:=CT2+1", {.ct2 = 4}, {.ct2 = 5}},
        {"CT1:=0 leaves CT2", U"CT1:=0", {.ct1 = 5, .ct2 = 9}, {.ct1 = 0, .ct2 = 9}},
        {"CT1 0 decrements to 15, not 31", U"CT1:=CT1-1", {.ct1 = 0}, {.ct1 = 15}},
        {"CT1 16 decrements to 15", U"CT1:=CT1-1", {.ct1 = 16}, {.ct1 = 15}},
        {"CT1 1 decrements to 0", U"CT1:=CT1-1", {.ct1 = 1}, {.ct1 = 0}},
    };
    for (const Case& c : cases) {
        // A new workbench for each case keeps one operation's result, or a stop flag, from
        // reaching the next.
        wb::Workbench bench = wbtest::StartedWorkbench();
        wb::MachineState& m = bench.machine;
        // Five different constants, so that loading from the wrong one shows. The counter values
        // need the full five cells: 31 is 11111 and 17 is 10001, although the mnemonics name cells
        // 1:4.
        wb::StoreValue(5, m.ConstA);
        wb::StoreValue(6, m.ConstB);
        wb::StoreValue(7, m.ConstC);
        wb::StoreValue(31, m.ConstCt1);
        wb::StoreValue(17, m.ConstCt2);
        Load(m, c.before);
        wbtest::ExecuteMicroOp(bench, c.mnemonic);
        EXPECT_EQ(Read(m), c.after) << c.name;
        EXPECT_FALSE(m.StopFlag) << c.name;
        // Compared with a newly made machine, which holds because none of the operations in this
        // list writes main memory; the two that use memory have the next test.
        EXPECT_EQ(m.MainMemory, wb::MachineState{}.MainMemory) << c.name;
    }
}

TEST(ExecuteMicroOp, MemoryWriteAndReadMoveThroughTheCounterAddressedCell) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::MachineState& m = bench.machine;
    // Set apart from both counters, so that an operation addressing memory through the data-entry
    // address would miss cell 5 and fail below.
    m.DataEntryAddress = 3;
    Load(m, {.a = 77, .ct1 = 5});
    wbtest::ExecuteMicroOp(bench, kWriteMemory);
    // CT1 names the cell and RG A supplies the value: 77 lands in cell 5, Edit7 shows the address
    // and Edit13 the value.
    EXPECT_EQ(wb::CellsValue(m.MainMemory[5]), 77u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"5");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"77");

    // B is cleared so that the 77 can come from nowhere but memory. CT1 is 31 and CT2 is 5, so a
    // read that took its address from CT1 would find the empty cell 31.
    Load(m, {.a = 1, .b = 0, .ct1 = 31, .ct2 = 5});
    wbtest::ExecuteMicroOp(bench, kReadMemory);
    EXPECT_EQ(wb::CellsValue(m.RgB), 77u);

    wbtest::ExecuteMicroOp(bench, kWriteMemory); // CT1 31 reaches the last cell a counter names
    EXPECT_EQ(wb::CellsValue(m.MainMemory[31]), 1u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"31");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"1");

    // Replaces the 1 just written there, so that the read has to fetch the cell's present content.
    wb::StoreValue(200, m.MainMemory[31]);
    wb::StoreValue(31, m.Ct2);
    wbtest::ExecuteMicroOp(bench, kReadMemory);
    EXPECT_EQ(wb::CellsValue(m.RgB), 200u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"31");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"200");

    EXPECT_EQ(m.DataEntryAddress, 3) << "neither memory operation moves the data-entry address";
    // Memory has a cell 32, but a five-cell counter ends at 31; writing at that limit must not
    // spill into the next cell.
    EXPECT_EQ(wb::CellsValue(m.MainMemory[32]), 0u);
}

TEST(ExecuteMicroOp, StopSetsTheFlagAndDisablesTakt) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wbtest::ExecuteMode(bench);
    // The button has to be enabled beforehand, or finding it disabled after the stop would prove
    // nothing.
    ASSERT_TRUE(wb::ViewOf(bench, wb::Control::takt).enabled);
    Load(bench.machine, {.a = 1, .b = 2, .c = 3, .ct1 = 4, .ct2 = 5});
    wbtest::ExecuteMicroOp(bench, kStop);
    EXPECT_TRUE(bench.machine.StopFlag);
    EXPECT_FALSE(wb::ViewOf(bench, wb::Control::takt).enabled);
    // The extra parentheses are needed: without them the preprocessor would split the braces at
    // their commas into further macro arguments.
    EXPECT_EQ(Read(bench.machine), (Regs{1, 2, 3, 4, 5}));
}

// A state on which every operation but NOP leaves a mark, each its own (the top cell of RG B
// is 1, where a shift and a rotation of it part, and the sums stay below 256).
void PrepareBusyState(wb::MachineState& m) {
    // A is 54, B is 133 and C is 75, so A+B is 187 and A+C is 129. Shifting B left gives 00001010
    // and rotating it gives 00001011. CT1 is 19, so a memory write goes to cell 19, away from the
    // cell that is read.
    Load(m, {.a = 0b00110110, .b = 0b10000101, .c = 0b01001011, .ct1 = 19, .ct2 = 6});
    // Each constant differs from what its register holds (57 against 54 for A, 11 against 19 for
    // CT1), since a load of an equal value would leave no mark.
    wb::StoreValue(0b00111001, m.ConstA);
    wb::StoreValue(0b01010011, m.ConstB);
    wb::StoreValue(0b10001110, m.ConstC);
    wb::StoreValue(0b01011, m.ConstCt1);
    wb::StoreValue(0b10110, m.ConstCt2);
    // CT2 is 6, so this is the cell the memory read fetches; its 229 differs from the 133 in RG B.
    wb::StoreValue(0b11100101, m.MainMemory[6]);
}

// A word's MO value reaches, through "Такт", the operation of the row whose code it is.
TEST(ExecuteMicroOp, EveryRowsCodeReachesItsOperationThroughTheTick) {
    wb::Workbench untouched = wbtest::StartedWorkbench();
    wbtest::ExecuteMode(untouched);
    PrepareBusyState(untouched.machine);
    for (const wb::MicroOp& row : wb::MicroOpTable) {
        const std::string name = wb::ToUtf8(row.Mnemonic);
        // Each row starts from its own copy of the prepared workbench, so a stop or a changed
        // register doesn't carry over to the next row.
        wb::Workbench byTick = untouched;
        // A started workbench begins at micro address 0, so the tick runs the word put there.
        byTick.machine.MicroMemory[0] = wbtest::Word({.mo = row.code});
        wbtest::PressTakt(byTick);
        wb::MachineState byOp = untouched.machine;
        wb::OpViews views;
        // The reference result: the operation is performed directly on a copy of the same machine,
        // with no word to decode and no button.
        wb::Perform(byOp, row.op, views);

        EXPECT_EQ(Read(byTick.machine), Read(byOp)) << name;
        EXPECT_EQ(byTick.machine.MainMemory, byOp.MainMemory) << name;
        EXPECT_EQ(byTick.machine.StopFlag, byOp.StopFlag) << name;
        EXPECT_EQ(wb::ViewOf(byTick, wb::Control::takt).enabled, !views.stopped) << name;

        // Agreement between the two ways is not enough, because two that both did nothing would
        // agree as well. This check requires a visible change from each row but NOP.
        const bool changed = Read(byTick.machine) != Read(untouched.machine) ||
                             byTick.machine.MainMemory != untouched.machine.MainMemory ||
                             byTick.machine.StopFlag;
        EXPECT_EQ(changed, row.op != wb::MicroOpKind::Nop) << name;
    }
}

// Each row does an operation of its own: on a state where every operation but NOP leaves a
// mark, no two rows leave the same one, and no two rows share a mnemonic.
TEST(MicroOpTable, EveryRowDoesItsOwnOperationAndOnlyNopNothing) {
    wb::Workbench untouched = wbtest::StartedWorkbench();
    PrepareBusyState(untouched.machine);
    struct Mark {
        Regs regs;
        // All three parts are needed to tell the rows apart: the memory write changes nothing but
        // memory, and the stop nothing but the flag.
        std::array<wb::Register, wb::kMainMemoryCells> memory;
        bool stopped;
        bool operator==(const Mark&) const = default;
    };
    std::vector<std::pair<const wb::MicroOp*, Mark>> marks;
    for (const wb::MicroOp& row : wb::MicroOpTable) {
        // Copied afresh for each row, so that a mark shows one operation and not the sum of those
        // before it.
        wb::MachineState m = untouched.machine;
        wb::OpViews views;
        wb::Perform(m, row.op, views);
        const Mark mark{Read(m), m.MainMemory, m.StopFlag};
        const Mark none{Read(untouched.machine), untouched.machine.MainMemory, false};
        EXPECT_EQ(mark == none, row.Mnemonic == U"NOP") << wb::ToUtf8(row.Mnemonic);
        // Each row is compared with the rows before it, which covers each pair once: 29 rows make
        // 406 pairs.
        for (const auto& [other, otherMark] : marks) {
            EXPECT_NE(other->Mnemonic, row.Mnemonic) << wb::ToUtf8(row.Mnemonic);
            EXPECT_FALSE(otherMark == mark) << wb::ToUtf8(row.Mnemonic) << " does what "
                                            << wb::ToUtf8(other->Mnemonic) << " does";
        }
        // The stored address stays valid because row refers to the table's own element and not to
        // a copy made by the loop.
        marks.emplace_back(&row, mark);
    }
}

TEST(RefreshDecimalViews, WritesTheFiveRegisterViewsInDecimal) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    Load(bench.machine, {.a = 5, .b = 100, .c = 255, .ct1 = 31, .ct2 = 0});
    // Load writes the machine directly and leaves the panel alone, so the texts below come from
    // this call. The values take in both ends: 255 and 31 are the largest for a register and a
    // counter, and 0 must show as one digit.
    wb::RefreshDecimalViews(bench);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"5");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit3), U"100");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit4), U"255");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit5), U"31");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit6), U"0");
}

} // namespace
