// The clock tick: the next-address rule and what each of the three steps leaves behind.
#include "session.h"
#include "tick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using wb::AddressingMode;
using wb::AddressKind;
using wb::Control;
using wb::Entry;
using wbtest::Fields;
using wbtest::Word;

// Each pair is one addressing option, one address first and then two addresses: whether its box is
// ticked, then whether the option is on offer. A ticked box counts only while its option is on
// offer.
constexpr AddressingMode kNatural{AddressKind::Natural, {false, false}, {false, false}};
constexpr AddressingMode kTwoAddresses{AddressKind::Forced, {false, false}, {true, true}};
constexpr AddressingMode kOneAddress{AddressKind::Forced, {true, true}, {false, false}};
// Both options are on offer and neither is ticked; the cases below expect the one-address rule for
// it, a1 or a1+1, with a2 ignored.
constexpr AddressingMode kNoOption{AddressKind::Forced, {false, true}, {false, true}};
// Shift+F2 in one address: "с одним адресом" still ticked but withdrawn.
constexpr AddressingMode kBothTicked{AddressKind::Forced, {true, false}, {true, true}};

// lu picks what decides the next address: 0 is unconditional, 1 to 3 test X1 to X3, and 4 to 7
// hold the address where it is. Under natural addressing this applies to control words (ou = 1)
// alone; an operational word goes on to A+1 whatever its lu.
TEST(NextAddress, FollowsTheAddressingTypeTheWordAndTheCondition) {
    // One bit per condition lets a case make several hold at once: X1 | X3 is 5, which leaves X2
    // false and sends the two-address word with lu 2 to a1 = 10.
    enum : unsigned { X1 = 1, X2 = 2, X3 = 4 }; // which conditions hold
    struct Case {
        const char* name;
        AddressingMode mode;
        std::uint8_t at;
        Fields word;
        unsigned holding;
        std::uint8_t next;
    } const cases[] = {
        {"natural, operational, lu 0: A+1", kNatural, 7, {.lu = 0, .a1 = 20}, 0, 8},
        {"natural, operational, lu 1 true: A+1", kNatural, 7, {.lu = 1, .a1 = 20}, X1, 8},
        {"natural, operational, lu 1 false: A+1", kNatural, 7, {.lu = 1, .a1 = 20}, 0, 8},
        {"natural, operational, lu 5: A+1", kNatural, 7, {.lu = 5, .a1 = 20}, 0, 8},
        {"natural, operational at 255 wraps to 0", kNatural, 255, {}, 0, 0},
        {"natural, control, lu 0 jumps to a1", kNatural, 7, {.ou = 1, .a1 = 3}, 0, 3},
        {"natural, control, lu 1 true jumps to a1",
         kNatural,
         7,
         {.ou = 1, .lu = 1, .a1 = 20},
         X1,
         20},
        {"natural, control, lu 1 false goes on to A+1",
         kNatural,
         7,
         {.ou = 1, .lu = 1, .a1 = 20},
         0,
         8},
        {"natural, control, lu 3 false at 255 wraps to 0",
         kNatural,
         255,
         {.ou = 1, .lu = 3, .a1 = 20},
         0,
         0},
        {"natural, control, lu 6 stays at A", kNatural, 7, {.ou = 1, .lu = 6, .a1 = 20}, X1, 7},
        {"two addresses, lu 0: a1", kTwoAddresses, 7, {.lu = 0, .a1 = 10, .a2 = 40}, 0, 10},
        {"two addresses, lu 2 true: a2", kTwoAddresses, 7, {.lu = 2, .a1 = 10, .a2 = 40}, X2, 40},
        {"two addresses, lu 2 false: a1", kTwoAddresses, 7, {.lu = 2, .a1 = 10, .a2 = 40}, 0, 10},
        {"two addresses, lu 2 reads X2, not X1 or X3",
         kTwoAddresses,
         7,
         {.lu = 2, .a1 = 10, .a2 = 40},
         X1 | X3,
         10},
        {"two addresses ignore О/У",
         kTwoAddresses,
         7,
         {.ou = 1, .lu = 2, .a1 = 10, .a2 = 40},
         X2,
         40},
        {"two addresses, lu 5 stays at A", kTwoAddresses, 12, {.lu = 5, .a1 = 10, .a2 = 40}, 0, 12},
        {"one address, lu 0: a1", kOneAddress, 7, {.lu = 0, .a1 = 10, .a2 = 40}, 0, 10},
        {"one address, lu 3 true: a1+1", kOneAddress, 7, {.lu = 3, .a1 = 10}, X3, 11},
        {"one address, lu 3 false: a1", kOneAddress, 7, {.lu = 3, .a1 = 10}, 0, 10},
        {"one address, a1 255 with X3 true wraps to 0",
         kOneAddress,
         7,
         {.lu = 3, .a1 = 255},
         X3,
         0},
        {"one address, lu 1 reads X1", kOneAddress, 7, {.lu = 1, .a1 = 10}, X1, 11},
        {"one address, lu 7 stays at A", kOneAddress, 7, {.ou = 1, .lu = 7, .a1 = 10}, X1, 7},
        {"no option acts as one address, true: a1+1",
         kNoOption,
         7,
         {.lu = 2, .a1 = 10, .a2 = 40},
         X2,
         11},
        {"no option acts as one address, false: a1",
         kNoOption,
         7,
         {.lu = 2, .a1 = 10, .a2 = 40},
         0,
         10},
        {"no option, lu 0: a1", kNoOption, 7, {.a1 = 10, .a2 = 40}, 0, 10},
        {"no option, lu 4 stays at A", kNoOption, 7, {.lu = 4, .a1 = 10, .a2 = 40}, 0, 7},
        {"one box ticked but withdrawn acts as two addresses",
         kBothTicked,
         7,
         {.lu = 1, .a1 = 10, .a2 = 40},
         X1,
         40},
    };
    for (const Case& c : cases) {
        wb::MachineState m;
        // X1 is A[0], X2 is B[0], X3 is C[0]: a register holding 128 makes its condition hold.
        wb::SelectionGrid x1{}, x2{}, x3{};
        // The grid gives each register eight positions, A from 0, B from 8 and C from 16, so these
        // three are the top bits of A, B and C.
        x1[0] = x2[8] = x3[16] = true;
        wb::Accept(m.conditions, {x1, x2, x3});
        wb::StoreValue((c.holding & X1) != 0 ? 128 : 0, m.RgA);
        wb::StoreValue((c.holding & X2) != 0 ? 128 : 0, m.RgB);
        wb::StoreValue((c.holding & X3) != 0 ? 128 : 0, m.RgC);
        m.addressing = c.mode;
        m.MicroAddress = c.at;
        // Nothing fetches a word in this test, so the case's word goes into CurrentWord by hand.
        // The address set just before is the A that the A+1 and "stays at A" cases start from.
        m.CurrentWord = Word(c.word);
        wb::NextAddress(m);
        EXPECT_EQ(m.MicroAddress, c.next) << c.name;
    }
}

// Views of the main window that a tick may write.
struct Views {
    std::u32string edit1, edit2, edit7, edit13, edit24, edit30;
    // Compares all six texts, so a single check shows whether a tick left these views alone.
    friend bool operator==(const Views&, const Views&) = default;
};
// Returns copies of the texts, so a snapshot taken before a tick still holds the old ones after
// it.
Views ViewsOf(const wb::Workbench& bench) {
    const wb::Panel& p = bench.panel;
    return {p.TextOf(Entry::Edit1),  p.TextOf(Entry::Edit2),  p.TextOf(Entry::Edit7),
            p.TextOf(Entry::Edit13), p.TextOf(Entry::Edit24), p.TextOf(Entry::Edit30)};
}

TEST(Tick, ExecuteStepPerformsShowsAndMovesOn) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroMemory[0] = Word({.mo = 15}); // "A:=0"
    wb::StoreValue(9, bench.machine.RgA);
    // StoreValue changes the register cells and not the views. Bringing Edit2 to 9 first means
    // that the 0 expected below has to come from the tick's own refresh.
    wb::RefreshDecimalViews(bench);
    wbtest::PressTakt(bench);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"0");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"0") << "the address of the word performed";
    EXPECT_EQ(bench.machine.MicroAddress, 1);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"001111");
    EXPECT_EQ(bench.machine.MoValueText(), U"15");
}

// The two words differ in mo alone, and both test A[0], which 128 sets. With mo 15 the register is
// already 0 when X1 is read, so the address is 7 + 1 = 8; forming the address before the operation
// would give 20 in both cases.
TEST(Tick, ConditionSeesTheRegistersAsTheStepLeftThem) {
    struct Case {
        const char* name;
        unsigned mo;
        std::uint8_t next;
    } const cases[] = {
        {"NOP leaves A[0] set: X1 true jumps to 20", 0, 20},
        {"A:=0 clears A[0] first: X1 false goes on to 8", 15, 8},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::Executing();
        wb::SelectionGrid x1{};
        x1[0] = true;
        wb::Accept(bench.machine.conditions, {x1, {}, {}});
        wb::StoreValue(128, bench.machine.RgA);
        bench.machine.MicroAddress = 7;
        bench.machine.MicroMemory[7] = Word({.ou = 1, .mo = c.mo, .lu = 1, .a1 = 20});
        wbtest::PressTakt(bench);
        EXPECT_EQ(bench.machine.MicroAddress, c.next) << c.name;
    }
}

// The word is fetched and shown before its command is found invalid. The tick ends there, with no
// refresh of the decimal views and no next address.
TEST(Tick, InvalidCommandOpensTheErrorWindowAndKeepsTheAddress) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroAddress = 12;
    bench.machine.MicroMemory[12] = Word({.mo = 40});
    // This 3 is not brought to the views, so Edit2 still reads 0; a refresh during the failed tick
    // would turn it to 3.
    wb::StoreValue(3, bench.machine.RgA);
    const Views before = ViewsOf(bench);
    wbtest::PressTakt(bench);

    EXPECT_TRUE(bench.panel.IsOpen(wb::Window::TForm6));
    EXPECT_FALSE(bench.panel.mainEnabled);
    EXPECT_EQ(bench.machine.MicroAddress, 12);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), before.edit1);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"0") << "the decimal views keep their values";
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"101000") << "the fields show the invalid word";
    EXPECT_EQ(bench.machine.CurrentWord, bench.machine.MicroMemory[12]);

    wbtest::PressTakt(bench); // the disabled main window takes no click
    wb::PressShortcut(bench, wb::Shortcut::CtrlT);
    EXPECT_EQ(bench.machine.MicroAddress, 12);

    // Closing the error window gives the main window back but changes neither the address nor the
    // stored word, so the next tick meets mo 40 at address 12 again.
    wb::WindowButtonClick(bench, wb::Window::TForm6);
    EXPECT_TRUE(bench.panel.mainEnabled);
    EXPECT_FALSE(bench.panel.IsOpen(wb::Window::TForm6));
    wbtest::PressTakt(bench);
    EXPECT_TRUE(bench.panel.IsOpen(wb::Window::TForm6)) << "the same word, the same error";
    EXPECT_EQ(bench.machine.MicroAddress, 12);
}

// At 255 the tick neither fetches nor performs, yet it refreshes the views and forms a next
// address. Each wrong path would leave a mark: performing the shown A:=0 would clear the 9 in RG
// A, and fetching word 255 would turn Edit24 to 001001.
TEST(Tick, ExecuteStepAtTheLastAddressPerformsNothing) {
    wb::Workbench bench = wbtest::Executing();
    wb::ShowWord(bench, Word({.mo = 15})); // "A:=0" in the fields, as if just performed
    bench.machine.MicroAddress = 255;
    bench.machine.MicroMemory[255] = Word({.mo = 9}); // never fetched
    wb::StoreValue(9, bench.machine.RgA);
    wbtest::PressTakt(bench);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 9u);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgB), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"9") << "the decimal views are refreshed";
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"255");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"001111");
    // The shown word has ou 0, so natural addressing gives 255 + 1, which wraps to 0.
    EXPECT_EQ(bench.machine.MicroAddress, 0) << "formed from the word in the fields";
}

// A blank word is operational with lu 0, so each tick adds one to the address: 250 becomes 255
// after five. Edit1 ends at 254 because it shows the word last performed.
TEST(Tick, BlankMemoryWalksOnToTheLastAddress) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroAddress = 250;
    for (int i = 0; i < 5; ++i) {
        wbtest::PressTakt(bench);
    }
    EXPECT_EQ(bench.machine.MicroAddress, 255);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"254");
}

// A stop still moves the address, here from 9 to 10, so whatever ticks next begins at the word
// after the stop and does not meet the stop again.
TEST(Tick, StopDisablesTaktAfterTheNextAddressIsFormed) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroAddress = 9;
    bench.machine.MicroMemory[9] = Word({.mo = 63});
    wbtest::PressTakt(bench);
    EXPECT_FALSE(wb::ViewOf(bench, Control::takt).enabled);
    EXPECT_TRUE(bench.machine.StopFlag);
    EXPECT_EQ(bench.machine.MicroAddress, 10);

    // The button alone is disabled here, not the whole main window as after an invalid command, so
    // Ctrl+T gets through and performs the blank word at 10.
    wb::PressShortcut(bench, wb::Shortcut::CtrlT); // the shortcut still ticks
    EXPECT_EQ(bench.machine.MicroAddress, 11);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"10");
}

// The control word at 0 jumps to 1, where an operational word carries lu 5 and a1 9. Natural
// addressing ignores both and goes on to 2, yet the fetch must keep them: the current word equals
// the stored one, and the fields show 101 and 00001001.
TEST(Tick, FetchedWordKeepsItsCellsAfterAControlWord) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroMemory[0] = Word({.ou = 1, .a1 = 1});
    // Stored under forced addressing: an operational word with LU and Address 1 cells.
    const wb::MicroInstruction stored = Word({.mo = 0, .lu = 5, .a1 = 9});
    bench.machine.MicroMemory[1] = stored;
    wbtest::PressTakt(bench);
    // The checks below are about word 1, so a jump that went elsewhere ends the test here.
    ASSERT_EQ(bench.machine.MicroAddress, 1);
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.CurrentWord, stored);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"101");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00001001");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"0");
    EXPECT_EQ(bench.machine.MicroAddress, 2);
}

// The step stores the typed fields at the current address, moves on by one and loads the word
// found there into the fields: address 5 gets mo 7, and the fields turn to the mo 3 kept at 6.
// Edit1 shows the new address here, unlike after an execute step, where it shows the address
// performed.
TEST(Tick, WriteStepStoresAndShowsTheNextStoredWord) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    wb::UserClick(bench, Control::mk0);
    bench.machine.MicroAddress = 5;
    bench.machine.MicroMemory[6] = Word({.mo = 3});
    wbtest::TypeWord(bench, {.mo = 7});
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.MicroMemory[5], Word({.mo = 7}));
    EXPECT_EQ(bench.machine.MicroAddress, 6);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"6");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000011");
    EXPECT_EQ(bench.machine.CurrentWord, Word({.mo = 3}));
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u) << "the write step performs nothing";
}

// Address 254 is the last one written. From there the step moves on to 255 and shows that word; a
// tick at 255 stores nothing, stays there without wrapping to 0 and does not reload the fields.
TEST(Tick, WriteStepNeverWritesTheLastAddress) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    wb::UserClick(bench, Control::mk0);
    bench.machine.MicroAddress = 254;
    wbtest::TypeWord(bench, {.mo = 7});
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.MicroMemory[254], Word({.mo = 7}));
    EXPECT_EQ(bench.machine.MicroAddress, 255);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000") << "word 255 is shown";

    wbtest::TypeWord(bench, {.mo = 9});
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.MicroMemory[255], wb::MicroInstruction{});
    EXPECT_EQ(bench.machine.MicroAddress, 255);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"255");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"001001") << "the fields are left as typed";
}

// Data entry keeps an address of its own, which stops at 32, one past the last cell it fills. The
// tick at 31 stores 10100000 = 160, moves to 32 and clears the entry, while MicroAddress stays at
// 0.
TEST(Tick, DataEntryStepStoresTheTypedDataUpToAddress31) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::op); // no run mode needed
    bench.machine.DataEntryAddress = 31;
    wb::UserEdit(bench, Entry::Edit30, U"10100000");
    // Taken after the typing, so that a difference found later can only come from the tick.
    const std::u32string data = bench.panel.TextOf(Entry::Edit13);
    wb::PressShortcut(bench, wb::Shortcut::CtrlT);
    EXPECT_EQ(wb::CellsValue(bench.machine.MainMemory[31]), 160u);
    EXPECT_EQ(bench.machine.DataEntryAddress, 32);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"32");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit30), U"00000000");
    EXPECT_EQ(wb::CellsValue(bench.machine.DataInput), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), data) << "\"Дан.\" is not changed";
    EXPECT_EQ(bench.machine.MicroAddress, 0);

    // At 32 the tick stores nothing and leaves the typed 1 in place; the entry is cleared only
    // together with a store.
    wb::UserEdit(bench, Entry::Edit30, U"1");
    wb::PressShortcut(bench, wb::Shortcut::CtrlT);
    EXPECT_EQ(wb::CellsValue(bench.machine.MainMemory[32]), 0u);
    EXPECT_EQ(bench.machine.DataEntryAddress, 32);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit30), U"1");
}

// With both boxes ticked, data entry takes the tick and the write step does not run. The short
// text "1" lands in the lowest bit, so the cell holds 1 and not 128.
TEST(Tick, DataEntryStepInWriteModeStoresOne) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    wb::UserClick(bench, Control::op);
    wb::UserEdit(bench, Entry::Edit30, U"1");
    wbtest::PressTakt(bench);
    EXPECT_EQ(wb::CellsValue(bench.machine.MainMemory[0]), 1u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit30), U"00000000");
    EXPECT_EQ(bench.machine.MicroMemory[0], wb::MicroInstruction{}) << "no write step";
}

// An execute step needs both a run mode and a step target, so either box alone leaves the tick
// with nothing to do.
TEST(Tick, WithoutStepTargetOrRunModeATickDoesNothing) {
    struct Case {
        const char* name;
        std::optional<Control> box; // ticked first; the tick comes through Ctrl+T
    } const cases[] = {
        {"nothing ticked", std::nullopt},
        {"МК without a run mode", Control::mk0},
        {"Выполнение without a step target", Control::vjp},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        if (c.box) {
            wb::UserClick(bench, *c.box);
        }
        // mo 7 adds one to CT1, so performing this word would turn Ct1 to 1, and merely fetching
        // it would show in CurrentWord.
        bench.machine.MicroMemory[0] = Word({.mo = 7});
        // Taken after the click, so that what ticking the box changes is not counted against the
        // tick.
        const Views before = ViewsOf(bench);
        wb::PressShortcut(bench, wb::Shortcut::CtrlT);
        EXPECT_EQ(ViewsOf(bench), before) << c.name;
        EXPECT_EQ(bench.machine.MicroAddress, 0) << c.name;
        EXPECT_EQ(wb::CellsValue(bench.machine.Ct1), 0u) << c.name;
        EXPECT_EQ(bench.machine.CurrentWord, wb::MicroInstruction{}) << c.name;
    }
}

} // namespace
