// The microoperation table and the executor.
#include "micro_ops.h"
#include "session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using wb::Entry;

// The three mnemonics with Cyrillic letters, as escapes so that every letter's script shows.
constexpr std::string_view kWriteMemory = "\u0410\u041E\u041F:=\u0421\u0422"
                                          "1,RG\u041E\u041F:=\u0410,\u0417\u041F\u041E\u041F";
constexpr std::string_view kReadMemory = "\u0410\u041E\u041F:=\u0421\u0422"
                                         "2,\u0427\u0422\u041E\u041F,B:=RG\u041E\u041F";
constexpr std::string_view kStop = "(\u0421\u0422\u041E\u041F)";

// The registers and counters by value.
struct Regs {
    unsigned a = 0, b = 0, c = 0, ct1 = 0, ct2 = 0;
    friend bool operator==(const Regs&, const Regs&) = default;
};

void Load(wb::MachineState& m, Regs r) {
    wb::StoreValue(r.a, m.RgA);
    wb::StoreValue(r.b, m.RgB);
    wb::StoreValue(r.c, m.RgC);
    wb::StoreValue(r.ct1, m.Ct1);
    wb::StoreValue(r.ct2, m.Ct2);
}

Regs Read(const wb::MachineState& m) {
    return {wb::CellsValue(m.RgA), wb::CellsValue(m.RgB), wb::CellsValue(m.RgC),
            wb::CellsValue(m.Ct1), wb::CellsValue(m.Ct2)};
}

std::ostream& operator<<(std::ostream& os, const Regs& r) {
    return os << "A=" << r.a << " B=" << r.b << " C=" << r.c << " CT1=" << r.ct1
              << " CT2=" << r.ct2;
}

TEST(MicroOpTable, RowsAreTheTableOfTheMachine) {
    struct Row {
        std::string_view code, number, mnemonic, signal;
    } const expected[] = {
        {"000001", "1", "A(1:8):=const", "y1"},
        {"000010", "2", "B(1:8):=const", "y2"},
        {"000011", "3", "C(1:8):=const", "y3"},
        {"000100", "4", "CT1(1:4):=const", "y4"},
        {"000101", "5", "CT2(1:4):=const", "y5"},
        {"000110", "6", "B:=A", "y6"},
        {"000111", "7", "CT1:=CT1+1", "y7"},
        {"001000", "8", "A:=R1(A)", "y8"},
        {"001001", "9", "B:=B+1", "y9"},
        {"001010", "10", "A(5:8):=A(5:8)(+)B(5:8)", "y10"},
        {"001011", "11",
         "\u0410\u041E\u041F:=\u0421\u0422"
         "1,RG\u041E\u041F:=\u0410,\u0417\u041F\u041E\u041F",
         "y11"},
        {"001100", "12", "A:=A-1", "y12"},
        {"001101", "13", "B:=01.A(5:6)", "y13"},
        {"001110", "14", "A:=A+B", "y14"},
        {"001111", "15", "A:=0", "y15"},
        {"010000", "16", "A:=A+C", "y16"},
        {"010001", "17", "A:=L1(A)", "y17"},
        {"010010", "18", "A(5:8):=A(5:8)vC(5:8)", "y18"},
        {"010011", "19", "B:=B(2:8).B(1)", "y19"},
        {"010100", "20", "B(5:8):=A(5:8)(+)B(5:8)", "y20"},
        {"010101", "21", "B:=L1(B)", "y21"},
        {"010110", "22", "C:=A", "y22"},
        {"010111", "23", "CT2:=0", "y23"},
        {"011000", "24", "CT2:=CT2+1", "y24"},
        {"011001", "25", "CT1:=0", "y25"},
        {"011010", "26", "CT1:=CT1-1", "y26"},
        {"011011", "27",
         "\u0410\u041E\u041F:=\u0421\u0422"
         "2,\u0427\u0422\u041E\u041F,B:=RG\u041E\u041F",
         "y27"},
        {"111111", "63", "(\u0421\u0422\u041E\u041F)", "y31"},
        {"000000", "0", "NOP", "y0"},
    };
    ASSERT_EQ(std::size(expected), wb::MicroOpTable.size());
    for (std::size_t i = 0; i < wb::MicroOpTable.size(); ++i) {
        const wb::MicroOp& row = wb::MicroOpTable[i];
        const std::string name = "row " + std::to_string(i + 1);
        // Compared as bytes: a Latin letter in place of its Cyrillic look-alike fails here.
        EXPECT_EQ(row.Code, expected[i].code) << name;
        EXPECT_EQ(row.Number, expected[i].number) << name;
        EXPECT_EQ(row.Mnemonic, expected[i].mnemonic) << name;
        EXPECT_EQ(row.Signal, expected[i].signal) << name;
    }
}

TEST(MicroOpTable, CyrillicLettersStandWhereTheMachineWritesThem) {
    const wb::Text write = wb::FromUtf8(wb::MicroOpTable[10].Mnemonic);
    ASSERT_EQ(write.size(), 21u);
    EXPECT_EQ(write[0], U'\u0410') << "the А of АОП is Cyrillic";
    EXPECT_EQ(write[5], U'\u0421') << "the С of СТ1 is Cyrillic";
    EXPECT_EQ(write[9], U'R');
    EXPECT_EQ(write[10], U'G');
    EXPECT_EQ(write[15], U'\u0410') << "the А after the second := is Cyrillic";

    // Only these Latin letters appear; every other letter of the three rows is Cyrillic.
    const auto latinLetters = [](std::string_view text) {
        std::string letters;
        for (char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                letters += c;
            }
        }
        return letters;
    };
    EXPECT_EQ(latinLetters(wb::MicroOpTable[10].Mnemonic), "RG");
    EXPECT_EQ(latinLetters(wb::MicroOpTable[26].Mnemonic), "BRG");
    EXPECT_EQ(latinLetters(wb::MicroOpTable[27].Mnemonic), "");
    // UTF-8 bytes of Cyrillic А (U+0410) open row 11; Latin A would be the single byte 0x41.
    EXPECT_EQ(wb::MicroOpTable[10].Mnemonic.substr(0, 2), "\xD0\x90");
}

TEST(MicroOpTable, CodeIsTheSixBitFormOfNumber) {
    for (const wb::MicroOp& row : wb::MicroOpTable) {
        const unsigned number = static_cast<unsigned>(std::stoul(std::string(row.Number)));
        EXPECT_EQ(wb::DecimalText(number), row.Number) << "no leading zeros in " << row.Number;
        wb::BitCells<6> cells;
        wb::StoreValue(number, cells);
        EXPECT_EQ(wb::BinaryText(cells), row.Code) << row.Mnemonic;
    }
}

TEST(LookupMicroOp, FindsTheRowWhoseNumberIsTheText) {
    struct Case {
        const char* name;
        std::string_view text;
        int row; // 1-based, 0 for none
    } const cases[] = {
        {"63 is the stop, row 28", "63", 28},
        {"0 is NOP, row 29", "0", 29},
        {"28 has no row", "28", 0},
        {"5 is row 5", "5", 5},
        {"62 has no row", "62", 0},
        {"27 is row 27", "27", 27},
        {"a leading zero matches nothing", "05", 0},
        {"the empty text matches nothing", "", 0},
        {"a padded text matches nothing", " 5", 0},
    };
    for (const Case& c : cases) {
        const wb::MicroOp* row = wb::LookupMicroOp(c.text);
        const wb::MicroOp* expected =
            c.row == 0 ? nullptr : &wb::MicroOpTable[static_cast<std::size_t>(c.row - 1)];
        EXPECT_EQ(row, expected) << c.name;
    }
}

TEST(LookupMicroOp, ByMoValueAgreesWithTheTextLookUpForAllSixtyFourValues) {
    for (unsigned mo = 0; mo < 64; ++mo) {
        EXPECT_EQ(wb::LookupMicroOpByMo(mo), wb::LookupMicroOp(wb::DecimalText(mo))) << mo;
    }
}

TEST(ExecuteMicroOp, EachOperationOnTheRegistersAndCounters) {
    struct Case {
        const char* name;
        std::string_view mnemonic;
        Regs before;
        Regs after;
    } const cases[] = {
        {"A(1:8):=const loads RG A's constant", "A(1:8):=const", {.a = 9}, {.a = 5}},
        {"B(1:8):=const loads RG B's constant", "B(1:8):=const", {.b = 1}, {.b = 6}},
        {"C(1:8):=const loads RG C's constant", "C(1:8):=const", {.c = 1}, {.c = 7}},
        {"CT1(1:4):=const loads all five cells", "CT1(1:4):=const", {}, {.ct1 = 31}},
        {"CT2(1:4):=const loads all five cells", "CT2(1:4):=const", {}, {.ct2 = 17}},
        {"B:=A copies RG A", "B:=A", {.a = 77, .b = 1}, {.a = 77, .b = 77}},
        {"CT1:=CT1+1 31 wraps to 0", "CT1:=CT1+1", {.ct1 = 31}, {.ct1 = 0}},
        {"CT1:=CT1+1 15 carries into cell 1", "CT1:=CT1+1", {.ct1 = 15}, {.ct1 = 16}},
        {"A:=R1(A) 129 halves to 64", "A:=R1(A)", {.a = 129}, {.a = 64}},
        {"B:=B+1 255 wraps to 0", "B:=B+1", {.b = 255}, {.b = 0}},
        {"B:=B+1 7 gives 8", "B:=B+1", {.b = 7}, {.b = 8}},
        {"A(5:8):=A(5:8)(+)B(5:8) changes only A's low cells",
         "A(5:8):=A(5:8)(+)B(5:8)",
         {.a = 0b10101010, .b = 0b11110110},
         {.a = 0b10101100, .b = 0b11110110}},
        {"A:=A-1 0 gives 255", "A:=A-1", {.a = 0}, {.a = 255}},
        {"A:=A-1 10 gives 9", "A:=A-1", {.a = 10}, {.a = 9}},
        {"B:=01.A(5:6) from 12 into 255 gives 127",
         "B:=01.A(5:6)",
         {.a = 0b00001100, .b = 0b11111111},
         {.a = 0b00001100, .b = 0b01111111}},
        {"B:=01.A(5:6) keeps B's cells 3, 4, 7 and 8",
         "B:=01.A(5:6)",
         {.a = 0b11110011, .b = 0b10111111},
         {.a = 0b11110011, .b = 0b01110011}},
        {"A:=A+B 200+100 gives 0, not 44", "A:=A+B", {.a = 200, .b = 100}, {.a = 0, .b = 100}},
        {"A:=A+B 200+55 gives 255", "A:=A+B", {.a = 200, .b = 55}, {.a = 255, .b = 55}},
        {"A:=0 clears RG A only", "A:=0", {.a = 99, .b = 3}, {.a = 0, .b = 3}},
        {"A:=A+C 200+56 gives 0", "A:=A+C", {.a = 200, .c = 56}, {.a = 0, .c = 56}},
        {"A:=A+C 100+50 gives 150",
         "A:=A+C",
         {.a = 100, .b = 90, .c = 50},
         {.a = 150, .b = 90, .c = 50}},
        {"A:=L1(A) 129 gives 2", "A:=L1(A)", {.a = 129}, {.a = 2}},
        {"A(5:8):=A(5:8)vC(5:8) ors only the low cells",
         "A(5:8):=A(5:8)vC(5:8)",
         {.a = 0b10100010, .c = 0b11111100},
         {.a = 0b10101110, .c = 0b11111100}},
        {"B:=B(2:8).B(1) 128 rotates to 1", "B:=B(2:8).B(1)", {.b = 128}, {.b = 1}},
        {"B:=B(2:8).B(1) 11000001 rotates to 10000011",
         "B:=B(2:8).B(1)",
         {.b = 0b11000001},
         {.b = 0b10000011}},
        {"B(5:8):=A(5:8)(+)B(5:8) changes only B's low cells",
         "B(5:8):=A(5:8)(+)B(5:8)",
         {.a = 0b10101010, .b = 0b11110110},
         {.a = 0b10101010, .b = 0b11111100}},
        {"B:=L1(B) 128 gives 0", "B:=L1(B)", {.b = 128}, {.b = 0}},
        {"B:=L1(B) 01000001 gives 10000010", "B:=L1(B)", {.b = 0b01000001}, {.b = 0b10000010}},
        {"C:=A copies RG A", "C:=A", {.a = 42, .c = 1}, {.a = 42, .c = 42}},
        {"CT2:=0 leaves CT1", "CT2:=0", {.ct1 = 5, .ct2 = 9}, {.ct1 = 5, .ct2 = 0}},
        {"CT2:=CT2+1 31 wraps to 0", "CT2:=CT2+1", {.ct2 = 31}, {.ct2 = 0}},
        {"CT2:=CT2+1 4 gives 5", "CT2:=CT2+1", {.ct2 = 4}, {.ct2 = 5}},
        {"CT1:=0 leaves CT2", "CT1:=0", {.ct1 = 5, .ct2 = 9}, {.ct1 = 0, .ct2 = 9}},
        {"CT1 0 decrements to 15, not 31", "CT1:=CT1-1", {.ct1 = 0}, {.ct1 = 15}},
        {"CT1 16 decrements to 15", "CT1:=CT1-1", {.ct1 = 16}, {.ct1 = 15}},
        {"CT1 1 decrements to 0", "CT1:=CT1-1", {.ct1 = 1}, {.ct1 = 0}},
    };
    for (const Case& c : cases) {
        wb::Workbench wb = wbtest::StartedWorkbench();
        wb::MachineState& m = wb.machine;
        wb::StoreValue(5, m.ConstA);
        wb::StoreValue(6, m.ConstB);
        wb::StoreValue(7, m.ConstC);
        wb::StoreValue(31, m.ConstCt1);
        wb::StoreValue(17, m.ConstCt2);
        Load(m, c.before);
        wb::ExecuteMicroOp(wb, c.mnemonic);
        EXPECT_EQ(Read(m), c.after) << c.name;
        EXPECT_FALSE(m.StopFlag) << c.name;
        EXPECT_EQ(m.MainMemory, wb::MachineState{}.MainMemory) << c.name;
    }
}

TEST(ExecuteMicroOp, MemoryWriteAndReadMoveThroughTheCounterAddressedCell) {
    wb::Workbench wb = wbtest::StartedWorkbench();
    wb::MachineState& m = wb.machine;
    m.DataEntryAddress = 3;
    Load(m, {.a = 77, .ct1 = 5});
    wb::ExecuteMicroOp(wb, kWriteMemory);
    EXPECT_EQ(wb::CellsValue(m.MainMemory[5]), 77u);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit7), U"5");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit13), U"77");

    Load(m, {.a = 1, .b = 0, .ct1 = 31, .ct2 = 5});
    wb::ExecuteMicroOp(wb, kReadMemory);
    EXPECT_EQ(wb::CellsValue(m.RgB), 77u);

    wb::ExecuteMicroOp(wb, kWriteMemory); // CT1 31 reaches the last cell a counter names
    EXPECT_EQ(wb::CellsValue(m.MainMemory[31]), 1u);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit7), U"31");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit13), U"1");

    wb::StoreValue(200, m.MainMemory[31]);
    wb::StoreValue(31, m.Ct2);
    wb::ExecuteMicroOp(wb, kReadMemory);
    EXPECT_EQ(wb::CellsValue(m.RgB), 200u);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit7), U"31");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit13), U"200");

    EXPECT_EQ(m.DataEntryAddress, 3) << "neither memory operation moves the data-entry address";
    EXPECT_EQ(wb::CellsValue(m.MainMemory[32]), 0u);
}

TEST(ExecuteMicroOp, StopSetsTheFlagAndDisablesTakt) {
    wb::Workbench wb = wbtest::StartedWorkbench();
    wbtest::ExecuteMode(wb);
    ASSERT_TRUE(wb::ViewOf(wb, wb::Control::takt).enabled);
    Load(wb.machine, {.a = 1, .b = 2, .c = 3, .ct1 = 4, .ct2 = 5});
    wb::ExecuteMicroOp(wb, kStop);
    EXPECT_TRUE(wb.machine.StopFlag);
    EXPECT_FALSE(wb::ViewOf(wb, wb::Control::takt).enabled);
    EXPECT_EQ(Read(wb.machine), (Regs{1, 2, 3, 4, 5}));
}

TEST(ExecuteMicroOp, TextsThatAreNoMnemonicChangeNothing) {
    const std::string_view texts[] = {
        "NOP",
        "",
        "nop",
        "A:=0 ",
        "a:=0",
        "(STOP)",                // Latin look-alikes
        "AOP:=CT1,RGOP:=A,ZPOP", // all Latin
        "A\u041E\u041F:=\u0421\u0422"
        "1,RG\u041E\u041F:=\u0410," // a Latin A first
        "\u0417\u041F\u041E\u041F",
        "CT1(1:5):=const",
    };
    for (std::string_view text : texts) {
        wb::Workbench wb = wbtest::StartedWorkbench();
        wbtest::ExecuteMode(wb);
        wb::MachineState& m = wb.machine;
        Load(m, {.a = 77, .b = 2, .c = 3, .ct1 = 5, .ct2 = 6});
        wb::StoreValue(255, m.ConstA);
        const wb::Panel before = wb.panel;
        wb::ExecuteMicroOp(wb, text);
        EXPECT_EQ(Read(m), (Regs{77, 2, 3, 5, 6})) << text;
        EXPECT_EQ(m.MainMemory, wb::MachineState{}.MainMemory) << text;
        EXPECT_FALSE(m.StopFlag) << text;
        EXPECT_EQ(wb.panel.texts, before.texts) << text;
        EXPECT_EQ(wb.panel.enabled, before.enabled) << text;
    }
}

// A state on which every operation but NOP leaves a mark.
void PrepareBusyState(wb::MachineState& m) {
    Load(m, {.a = 0b10110110, .b = 0b01101101, .c = 0b11001011, .ct1 = 19, .ct2 = 6});
    wb::StoreValue(0b00111001, m.ConstA);
    wb::StoreValue(0b01010011, m.ConstB);
    wb::StoreValue(0b10001110, m.ConstC);
    wb::StoreValue(0b01011, m.ConstCt1);
    wb::StoreValue(0b10110, m.ConstCt2);
    wb::StoreValue(0b11100101, m.MainMemory[6]);
}

// A row's resolved operation is the one its mnemonic text reaches through the executor.
TEST(ExecuteMicroOp, EveryRowsOperationIsTheOneItsMnemonicReaches) {
    wb::Workbench untouched = wbtest::StartedWorkbench();
    PrepareBusyState(untouched.machine);
    for (const wb::MicroOp& row : wb::MicroOpTable) {
        wb::Workbench byText = untouched;
        wb::Workbench byOp = untouched;
        wb::ExecuteMicroOp(byText, row.Mnemonic);
        wb::OpViews views;
        wb::Perform(byOp.machine, row.op, views);
        wb::ShowOpViews(byOp, views);

        EXPECT_EQ(Read(byText.machine), Read(byOp.machine)) << row.Mnemonic;
        EXPECT_EQ(byText.machine.MainMemory, byOp.machine.MainMemory) << row.Mnemonic;
        EXPECT_EQ(byText.machine.StopFlag, byOp.machine.StopFlag) << row.Mnemonic;
        EXPECT_EQ(byText.panel.texts, byOp.panel.texts) << row.Mnemonic;
        EXPECT_EQ(byText.panel.enabled, byOp.panel.enabled) << row.Mnemonic;

        const bool changed = Read(byText.machine) != Read(untouched.machine) ||
                             byText.machine.MainMemory != untouched.machine.MainMemory ||
                             byText.machine.StopFlag;
        EXPECT_EQ(changed, row.Mnemonic != "NOP") << row.Mnemonic;
    }
}

TEST(RefreshDecimalViews, WritesTheFiveRegisterViewsInDecimal) {
    wb::Workbench wb = wbtest::StartedWorkbench();
    Load(wb.machine, {.a = 5, .b = 100, .c = 255, .ct1 = 31, .ct2 = 0});
    wb::RefreshDecimalViews(wb);
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit2), U"5");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit3), U"100");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit4), U"255");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit5), U"31");
    EXPECT_EQ(wb.panel.TextOf(Entry::Edit6), U"0");
}

} // namespace
