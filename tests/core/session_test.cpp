// Whole sessions as a student works: write a microprogram word by word, then run it.
#include "session.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using wb::Control;
using wb::Entry;
using wbtest::Word;

// Presses "Такт" until the stop disables it; the number of presses it took.
int TicksUntilStop(wb::Workbench& bench) {
    int ticks = 0;
    while (wb::ViewOf(bench, Control::takt).enabled && ticks < 1000) {
        wbtest::PressTakt(bench);
        ++ticks;
    }
    return ticks;
}

// Grid position of CT1 bit 0: after the 24 register bits.
constexpr int kCt1Bit0 = 24;

void DefineCondition(wb::Workbench& bench, int condition, std::initializer_list<int> positions) {
    wb::UserClick(bench, Control::SpeedButton3);
    for (int p : positions) {
        wb::DesignerBoxClick(bench, condition, p);
    }
    wb::WindowButtonClick(bench, wb::Window::TForm4);
}

// CT1 counts up from 0 until X1 = CT1[2]&CT1[3] holds, first at 6 (00110).
TEST(Session, CountingLoopUnderNaturalAddressing) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    DefineCondition(bench, 0, {kCt1Bit0 + 2, kCt1Bit0 + 3});
    ASSERT_EQ(bench.panel.TextOf(Entry::Edit14), U"CT1[2]&CT1[3]");

    wbtest::WriteProgram(bench, {
                                    {.mo = 25},                  // 0: CT1:=0
                                    {.mo = 7},                   // 1: CT1:=CT1+1
                                    {.ou = 1, .lu = 1, .a1 = 4}, // 2: X1 ? 4 : 3
                                    {.ou = 1, .a1 = 1},          // 3: back to 1
                                    {.mo = 63},                  // 4: stop
                                });
    EXPECT_EQ(bench.machine.MicroAddress, 5);
    EXPECT_EQ(bench.machine.MicroMemory[2], Word({.ou = 1, .lu = 1, .a1 = 4}));
    EXPECT_EQ(bench.machine.MicroMemory[3], Word({.ou = 1, .a1 = 1}));
    EXPECT_EQ(bench.machine.MicroMemory[4], Word({.mo = 63}));

    wbtest::SwitchToExecute(bench);
    ASSERT_EQ(bench.machine.MicroAddress, 0);
    // One tick to clear, three per count from 1 to 5, two for 6, one for the stop.
    EXPECT_EQ(TicksUntilStop(bench), 1 + 3 * 5 + 2 + 1);
    EXPECT_EQ(wb::CellsValue(bench.machine.Ct1), 6u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit5), U"6");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"4");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"111111");
    EXPECT_EQ(bench.machine.MicroAddress, 5);

    // The same program in one run gives the same end.
    wb::UserClick(bench, Control::sb);
    ASSERT_EQ(bench.panel.TextOf(Entry::Edit5), U"0");
    wb::UserClick(bench, Control::auto_);
    EXPECT_TRUE(bench.panel.mainEnabled);
    EXPECT_EQ(wb::CellsValue(bench.machine.Ct1), 6u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit5), U"6");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"4");
    EXPECT_EQ(bench.machine.MicroAddress, 5);
    EXPECT_FALSE(wb::ViewOf(bench, Control::takt).enabled);
}

// RG A takes a typed constant, writes it to the memory cell CT1 names, and RG B reads it
// back through CT2.
TEST(Session, ConstantCopiedThroughMainMemory) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserEdit(bench, Entry::Edit25, U"00101010");
    wb::UserEdit(bench, Entry::Edit28, U"00011");
    wb::UserEdit(bench, Entry::Edit29, U"11");

    wbtest::WriteProgram(bench, {
                                    {.mo = 1},  // A(1:8):=const
                                    {.mo = 4},  // CT1(1:4):=const
                                    {.mo = 5},  // CT2(1:4):=const
                                    {.mo = 11}, // memory write at CT1
                                    {.mo = 15}, // A:=0
                                    {.mo = 27}, // memory read at CT2 into RG B
                                    {.mo = 63}, // stop
                                });
    wbtest::SwitchToExecute(bench);
    wb::UserClick(bench, Control::auto_);

    EXPECT_EQ(wb::CellsValue(bench.machine.MainMemory[3]), 42u);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgB), 42u);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit3), U"42");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"3");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"42");
    EXPECT_EQ(bench.machine.MicroAddress, 7);
    EXPECT_EQ(bench.machine.DataEntryAddress, 0);
}

// Data typed into main memory with "ОП", then summed by a microprogram.
TEST(Session, TypedMemoryDataIsReadByTheMicroprogram) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    wb::UserClick(bench, Control::op);
    wb::UserEdit(bench, Entry::Edit30, U"1001");
    wbtest::PressTakt(bench);
    wb::UserEdit(bench, Entry::Edit30, U"111");
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"2");
    wb::UserClick(bench, Control::op);

    wbtest::WriteProgram(bench, {
                                    {.mo = 23}, // CT2:=0
                                    {.mo = 27}, // RG B := cell 0
                                    {.mo = 14}, // A:=A+B
                                    {.mo = 24}, // CT2:=CT2+1
                                    {.mo = 27}, // RG B := cell 1
                                    {.mo = 14}, // A:=A+B
                                    {.mo = 63}, // stop
                                });
    wbtest::SwitchToExecute(bench);
    wb::UserClick(bench, Control::auto_);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 16u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"16");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"1");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"7");
    EXPECT_EQ(bench.machine.DataEntryAddress, 2);
}

// Under forced addressing with two addresses, X2 = A[0] chooses between Address 2 and
// Address 1: RG A shifts left from 1 until its top bit is set.
TEST(Session, ShiftLoopUnderForcedTwoAddressing) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::prinud);
    DefineCondition(bench, 1, {0});
    ASSERT_EQ(bench.panel.TextOf(Entry::Edit15), U"A[0]");
    wb::UserEdit(bench, Entry::Edit25, U"1");

    wbtest::WriteProgram(bench,
                         {
                             {.mo = 1, .a1 = 1},                    // 0: A:=const, go to 1
                             {.mo = 17, .lu = 2, .a1 = 1, .a2 = 2}, // 1: A:=L1(A); X2 ? 2 : 1
                             {.mo = 63},                            // 2: stop, then 0
                         });
    EXPECT_EQ(bench.machine.MicroMemory[1], Word({.mo = 17, .lu = 2, .a1 = 1, .a2 = 2}));

    wbtest::SwitchToExecute(bench);
    EXPECT_EQ(TicksUntilStop(bench), 1 + 7 + 1);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 128u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"128");
    EXPECT_EQ(bench.machine.MicroAddress, 0);

    wb::UserClick(bench, Control::sb);
    wb::UserClick(bench, Control::auto_);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 128u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"2");
    EXPECT_EQ(bench.machine.MicroAddress, 0);
}

} // namespace
