// Run mode and step target, stepping forward and back, initial setting and reset.
#include "modes.h"
#include "session.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using wb::Control;
using wb::Entry;
using wbtest::Word;

// The enabled states of the mode-dependent controls.
struct Enabled {
    // The order matters: EnabledOf and the constants below fill these fields by position. The
    // underscore is there because auto is a keyword.
    bool takt, auto_, nah, sb, rew, ff, zap, vjp;
    friend bool operator==(const Enabled&, const Enabled&) = default;
};
std::ostream& operator<<(std::ostream& os, const Enabled& e) {
    return os << "takt " << e.takt << " auto " << e.auto_ << " nah " << e.nah << " sb " << e.sb
              << " rew " << e.rew << " ff " << e.ff << " zap " << e.zap << " vjp " << e.vjp;
}

// Reads the state through ViewOf, the same view the other tests query, so the comparison covers
// what the user would find on the panel.
Enabled EnabledOf(const wb::Workbench& bench) {
    const auto on = [&bench](Control c) { return wb::ViewOf(bench, c).enabled; };
    return {on(Control::takt), on(Control::auto_), on(Control::nah), on(Control::sb),
            on(Control::rew),  on(Control::ff),    on(Control::zap), on(Control::vjp)};
}

//                              takt   auto   nah    sb     rew    ff     zap    vjp
constexpr Enabled kNoMode{false, false, false, false, false, false, true, true};
// The other mode's box is disabled while this one is ticked, so changing modes means unticking
// first. Stepping and the initial setting belong to this mode.
constexpr Enabled kWrite{true, false, true, false, true, true, true, false};
// The mirror image of write mode: the automatic run and reset are enabled, stepping and the
// initial setting are not. "Такт" is the one button both modes share.
constexpr Enabled kExecute{true, true, false, true, false, false, false, true};

TEST(Modes, RunModeBoxesEnableTheirControls) {
    struct Case {
        const char* name;
        // Clicked in order on a fresh bench. A click on a disabled control has no effect, so zap
        // followed by vjp stays in write mode.
        std::vector<Control> clicks;
        Enabled enabled;
        wb::RunMode mode;
    } const cases[] = {
        {"after start-up no mode", {}, kNoMode, wb::RunMode::None},
        {"Запись ticked", {Control::zap}, kWrite, wb::RunMode::Write},
        {"Запись unticked again", {Control::zap, Control::zap}, kNoMode, wb::RunMode::None},
        {"Выполнение ticked", {Control::vjp}, kExecute, wb::RunMode::Execute},
        {"Выполнение unticked again", {Control::vjp, Control::vjp}, kNoMode, wb::RunMode::None},
        {"from write through none to execute",
         {Control::zap, Control::zap, Control::vjp},
         kExecute,
         wb::RunMode::Execute},
        {"from execute through none to write",
         {Control::vjp, Control::vjp, Control::zap},
         kWrite,
         wb::RunMode::Write},
        {"the disabled Выполнение refuses a click in write mode",
         {Control::zap, Control::vjp},
         kWrite,
         wb::RunMode::Write},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        for (Control click : c.clicks) {
            wb::UserClick(bench, click);
        }
        EXPECT_EQ(EnabledOf(bench), c.enabled) << c.name;
        EXPECT_EQ(wb::CurrentRunMode(bench.panel), c.mode) << c.name;
        // Checked on the flags themselves, because a single mode value could not show that both
        // boxes were ticked.
        EXPECT_FALSE(bench.panel.zapTicked && bench.panel.vjpTicked) << c.name;
    }
}

TEST(Modes, StepTargetBoxesExcludeEachOther) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::mk0);
    EXPECT_FALSE(wb::ViewOf(bench, Control::op).enabled);
    // This click meets a disabled box and must leave it unticked, with the step target still on
    // micro memory.
    wb::UserClick(bench, Control::op);
    EXPECT_FALSE(wb::ViewOf(bench, Control::op).ticked);
    EXPECT_EQ(wb::CurrentStepTarget(bench.panel), wb::StepTarget::Micro);
    // Unticking the first box is what releases the second; the same is then checked the other way
    // round.
    wb::UserClick(bench, Control::mk0);
    EXPECT_TRUE(wb::ViewOf(bench, Control::op).enabled);

    wb::UserClick(bench, Control::op);
    EXPECT_FALSE(wb::ViewOf(bench, Control::mk0).enabled);
    EXPECT_EQ(wb::CurrentStepTarget(bench.panel), wb::StepTarget::MainMemory);
    wb::UserClick(bench, Control::op);
    EXPECT_TRUE(wb::ViewOf(bench, Control::mk0).enabled);
    EXPECT_EQ(wb::CurrentStepTarget(bench.panel), wb::StepTarget::None);
}

TEST(Modes, TickingARunModeAgainEnablesTaktAfterAStop) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wbtest::ExecuteMode(bench);
    wbtest::ExecuteMicroOp(bench, wb::MicroOpTable[27].Mnemonic); // the stop
    ASSERT_FALSE(wb::ViewOf(bench, Control::takt).enabled);
    // Two clicks, since execute mode is already on: the first unticks it, and the second ticks it
    // again and enables "Такт" after the stop.
    wb::UserClick(bench, Control::vjp);
    wb::UserClick(bench, Control::vjp);
    EXPECT_TRUE(wb::ViewOf(bench, Control::takt).enabled);
}

// A bench in write mode with micro memory as step target, standing at address 0. Stepping needs
// both: the mode enables its buttons, and the target decides which address moves.
wb::Workbench WritingMicro() {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    wb::UserClick(bench, Control::mk0);
    return bench;
}

TEST(Stepping, ForwardStopsAt255AndLeavesEditedFields) {
    wb::Workbench bench = WritingMicro();
    bench.machine.MicroMemory[254] = Word({.mo = 3});
    // Set past the handlers, so the fields show the old word until the step loads word 254.
    bench.machine.MicroAddress = 253;
    wb::UserClick(bench, Control::ff);
    EXPECT_EQ(bench.machine.MicroAddress, 254);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"254");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000011");
    wb::UserClick(bench, Control::ff);
    EXPECT_EQ(bench.machine.MicroAddress, 255);
    // Shorter than the field's six digits on purpose: the text stays as typed, while the current
    // word already takes it as 5.
    wb::UserEdit(bench, Entry::Edit24, U"101");
    // At 255 a step forward does not even reload the word. A reload would replace the typed 101
    // with the stored zeros.
    wb::UserClick(bench, Control::ff);
    EXPECT_EQ(bench.machine.MicroAddress, 255);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"101");
    EXPECT_EQ(wb::FieldValue(bench.machine.CurrentWord, wb::WordField::Mo), 5u);
}

TEST(Stepping, BackAtZeroReloadsWordZeroAndDiscardsEdits) {
    wb::Workbench bench = WritingMicro();
    bench.machine.MicroMemory[0] = Word({.mo = 5});
    bench.machine.MicroMemory[1] = Word({.mo = 6});
    bench.machine.MicroAddress = 1;
    wb::UserClick(bench, Control::rew);
    EXPECT_EQ(bench.machine.MicroAddress, 0);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000101");
    // Typed as 7, then lost. Unlike forward at 255, back at 0 loads the word again, so the field
    // returns to the stored 5, shown as 000101.
    wb::UserEdit(bench, Entry::Edit24, U"111");
    wb::UserClick(bench, Control::rew);
    EXPECT_EQ(bench.machine.MicroAddress, 0);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"0");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000101");
    EXPECT_EQ(bench.machine.CurrentWord, Word({.mo = 5}));
    EXPECT_EQ(bench.machine.MicroMemory[0], Word({.mo = 5})) << "stepping stores nothing";
}

TEST(Stepping, FromAControlWordToAnOperationalOneShowsTheSecondAsStored) {
    wb::Workbench bench = WritingMicro();
    // The two words have different kinds and different values in the LU and A1 fields, so anything
    // left over from the first would show in the second.
    bench.machine.MicroMemory[0] = Word({.ou = 1, .lu = 2, .a1 = 9});
    bench.machine.MicroMemory[1] = Word({.mo = 4, .lu = 3, .a1 = 6});
    // Already at address 0, so this only reloads: the word was put into memory directly and the
    // panel has not shown it yet.
    wb::UserClick(bench, Control::rew); // shows word 0
    wb::UserClick(bench, Control::ff);
    EXPECT_EQ(bench.machine.CurrentWord, bench.machine.MicroMemory[1]);
    // LU 3 as three digits and A1 6 as eight; the first word would have given 010 and 00001001.
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"011");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00000110");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"0");
    EXPECT_TRUE(bench.panel.Shown(wb::WordField::Mo));
}

TEST(Stepping, MainMemoryAddressStopsAt0And32) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    wb::UserClick(bench, Control::op);
    wb::StoreValue(200, bench.machine.MainMemory[0]);
    wb::StoreValue(7, bench.machine.MainMemory[31]);

    // The address is 0 already, so the step back just loads cell 0. Its 200 appears in binary in
    // Edit30 and in decimal in Edit13, and goes into the data input as well.
    wb::UserClick(bench, Control::rew);
    EXPECT_EQ(bench.machine.DataEntryAddress, 0);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"0");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit30), U"11001000");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"200");
    EXPECT_EQ(wb::CellsValue(bench.machine.DataInput), 200u);

    // Jumps close to the end; the step then arrives at cell 31 and shows its 7.
    bench.machine.DataEntryAddress = 30;
    wb::UserClick(bench, Control::ff);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"7");
    // The first pass goes from 31 to 32, the second stays there. Cell 32 was not filled, so both
    // show zeros.
    for (int i = 0; i < 2; ++i) {
        wb::UserClick(bench, Control::ff);
        EXPECT_EQ(bench.machine.DataEntryAddress, 32);
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"32");
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit30), U"00000000");
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"0");
    }
    EXPECT_EQ(bench.machine.MicroAddress, 0) << "the micro address is not the step target";
}

TEST(Stepping, WithoutStepTargetForwardAndBackChangeNothing) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, Control::zap);
    // Gives a step forward something to show, should it move after all.
    bench.machine.MicroMemory[1] = Word({.mo = 5});
    bench.machine.DataEntryAddress = 4;
    wb::UserEdit(bench, Entry::Edit24, U"11");
    // Taken after the edit, so the typed 11 is part of what must survive.
    const wb::Panel before = bench.panel;
    wb::UserClick(bench, Control::ff);
    wb::UserClick(bench, Control::rew);
    // The address alone would not be enough: a working step forward and one back would end at 0
    // again, but they would have reloaded the field.
    EXPECT_EQ(bench.panel.Texts(), before.Texts());
    EXPECT_EQ(bench.machine.MicroAddress, 0);
    EXPECT_EQ(bench.machine.DataEntryAddress, 4);
}

TEST(Stepping, CtrlUInExecuteModeMovesAndTheNextTaktRunsFromThere) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wbtest::ExecuteMode(bench);
    // The button is disabled in execute mode, yet the shortcut below moves the address all the
    // same.
    ASSERT_FALSE(wb::ViewOf(bench, Control::ff).enabled);
    bench.machine.MicroMemory[1] = Word({.mo = 9}); // "B:=B+1"
    wb::PressShortcut(bench, wb::Shortcut::CtrlU);
    EXPECT_EQ(bench.machine.MicroAddress, 1);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"001001");
    wbtest::PressTakt(bench);
    // RG B started at 0, so 1 shows that the tick ran word 1. It then moved on to address 2.
    EXPECT_EQ(wb::CellsValue(bench.machine.RgB), 1u);
    EXPECT_EQ(bench.machine.MicroAddress, 2);
}

TEST(Stepping, WritingFromZeroStores255WordsAndNoMore) {
    wb::Workbench bench = WritingMicro();
    for (int i = 0; i < 255; ++i) {
        // Each tick stores the current word and goes on to the next address, so the code is
        // entered anew before every one.
        wb::UserEdit(bench, Entry::Edit24, wbtest::Digits(Word({.mo = 7}), wb::WordField::Mo));
        wbtest::PressTakt(bench);
    }
    // 255 ticks from address 0 fill 0 to 254 and leave the bench standing at 255.
    EXPECT_EQ(bench.machine.MicroAddress, 255);
    EXPECT_EQ(bench.machine.MicroMemory[0], Word({.mo = 7}));
    EXPECT_EQ(bench.machine.MicroMemory[254], Word({.mo = 7}));
    // One more attempt, now at the last address: the tick stores nothing there, so word 255 keeps
    // its initial zeros, and the address does not move.
    wb::UserEdit(bench, Entry::Edit24, U"000111");
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.MicroMemory[255], wb::MicroInstruction{});
    EXPECT_EQ(bench.machine.MicroAddress, 255);
}

TEST(InitialSetting, ClearsTheFieldsAndResetsTheTickedTargetsAddress) {
    struct Case {
        const char* name;
        std::vector<Control> targets;
        // The expected addresses after the click. They start at 5 and 6, so a 0 means that this
        // one was reset.
        std::uint8_t microAddress;
        std::uint8_t dataAddress;
    } const cases[] = {
        {"МК ticked: address 0, word 0 not loaded", {Control::mk0}, 0, 6},
        {"ОП ticked: data-entry address 0", {Control::op}, 5, 0},
        {"nothing ticked: only the fields", {}, 5, 6},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        wb::UserClick(bench, Control::zap);
        for (Control t : c.targets) {
            wb::UserClick(bench, t);
        }
        // A word that is not zero at address 0: if the initial setting loaded it, Edit24 would
        // read 001001 and not zeros.
        bench.machine.MicroMemory[0] = Word({.mo = 9});
        bench.machine.MicroAddress = 5;
        bench.machine.DataEntryAddress = 6;
        wb::UserEdit(bench, Entry::Edit30, U"101");
        wb::UserEdit(bench, Entry::Edit24, U"101");
        wb::UserEdit(bench, Entry::Edit34, U"1");
        wb::UserEdit(bench, Entry::Edit31, U"11");
        // Writes only the text of the view, so the panel agrees with the addresses that were set
        // directly above.
        bench.panel.ShowNumber(Entry::Edit7, 6);
        bench.panel.ShowNumber(Entry::Edit13, 9);
        bench.panel.ShowNumber(Entry::Edit1, 5);
        wb::UserClick(bench, Control::nah);

        EXPECT_EQ(bench.machine.CurrentWord, wb::MicroInstruction{}) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"0") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"000") << c.name;
        EXPECT_EQ(bench.machine.MicroAddress, c.microAddress) << c.name;
        EXPECT_EQ(bench.machine.DataEntryAddress, c.dataAddress) << c.name;
        // Only the ОП case expects a data address of 0, so this picks the case in which the
        // address and value views are cleared.
        const bool op = c.dataAddress == 0;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), op ? U"0" : U"6") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), op ? U"0" : U"9") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), c.microAddress == 0 ? U"0" : U"5") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit30), U"101") << c.name;
        // The data input is not among the cleared fields: 101 stays in its view and its value
        // stays 5.
        EXPECT_EQ(wb::CellsValue(bench.machine.DataInput), 5u) << c.name;
        EXPECT_EQ(bench.machine.MicroMemory[0], Word({.mo = 9})) << c.name;
    }
}

TEST(InitialSetting, TaktAfterwardsOverwritesWordZeroWithZeros) {
    wb::Workbench bench = WritingMicro();
    bench.machine.MicroMemory[0] = Word({.mo = 9});
    bench.machine.MicroAddress = 3;
    // Leaves the bench at address 0 with a zero current word, although memory there still holds
    // code 9. The tick then stores the zeros over it.
    wb::UserClick(bench, Control::nah);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"0");
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.MicroMemory[0], wb::MicroInstruction{});
}

// This workbench's mend: the five decimal views follow the cleared registers on every
// reset, whatever the step target.
TEST(Reset, ClearsRegistersAndTheirViewsWhateverTheStepTarget) {
    struct Case {
        const char* name;
        std::vector<Control> targets;
        std::uint8_t microAddress;
    } const cases[] = {
        {"МК ticked", {Control::mk0}, 0},
        {"ОП ticked", {Control::op}, 7},
        {"nothing ticked", {}, 7},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        // Reset's button is enabled only in execute mode, so the click further down needs this one
        // first.
        wb::UserClick(bench, Control::vjp);
        for (Control t : c.targets) {
            wb::UserClick(bench, t);
        }
        wb::MachineState& m = bench.machine;
        wb::StoreValue(5, m.RgA);
        wb::StoreValue(6, m.RgB);
        wb::StoreValue(7, m.RgC);
        wb::StoreValue(8, m.Ct1);
        wb::StoreValue(9, m.Ct2);
        // The registers were filled directly, so the views need a refresh; otherwise they could
        // read 0 before the reset and the check after it would show nothing.
        wb::RefreshDecimalViews(bench);
        ASSERT_EQ(bench.panel.TextOf(Entry::Edit2), U"5");
        m.MicroAddress = 7;
        m.DataEntryAddress = 4;
        m.StopFlag = true;
        wb::StoreValue(77, m.MainMemory[2]);
        m.MicroMemory[3] = Word({.mo = 1});
        wb::UserEdit(bench, Entry::Edit30, U"11");
        wb::UserEdit(bench, Entry::Edit24, U"000101");
        wb::UserEdit(bench, Entry::Edit34, U"1");
        wb::UserEdit(bench, Entry::Edit32, U"11");
        // Comes after the setup so that "Такт" is disabled when reset is clicked, and finding it
        // enabled afterwards is reset's doing.
        wbtest::ExecuteMicroOp(bench, wb::MicroOpTable[27].Mnemonic); // the stop disables "Такт"

        wb::UserClick(bench, Control::sb);
        EXPECT_EQ(bench.machine.CurrentWord, wb::MicroInstruction{}) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"0") << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00000000") << c.name;
        EXPECT_TRUE(wb::ViewOf(bench, Control::takt).enabled) << c.name;
        for (Entry view : {Entry::Edit2, Entry::Edit3, Entry::Edit4, Entry::Edit5, Entry::Edit6}) {
            EXPECT_EQ(bench.panel.TextOf(view), U"0") << c.name << ", " << wb::InfoOf(view).name;
        }
        // The values are unsigned and too small for the sum to overflow, so a total of 0 means
        // that all five are 0.
        EXPECT_EQ(wb::CellsValue(m.RgA) + wb::CellsValue(m.RgB) + wb::CellsValue(m.RgC) +
                      wb::CellsValue(m.Ct1) + wb::CellsValue(m.Ct2),
                  0u)
            << c.name;
        // Only the МК target sends the micro address back to 0; with ОП or nothing ticked it stays
        // at 7.
        EXPECT_EQ(m.MicroAddress, c.microAddress) << c.name;
        // Reset keeps memories, the data input, the stop flag and the addressing type.
        EXPECT_EQ(m.DataEntryAddress, 4) << c.name;
        EXPECT_EQ(wb::CellsValue(m.MainMemory[2]), 77u) << c.name;
        EXPECT_EQ(m.MicroMemory[3], Word({.mo = 1})) << c.name;
        // The 11 typed into Edit30 is binary, hence 3.
        EXPECT_EQ(wb::CellsValue(m.DataInput), 3u) << c.name;
        EXPECT_TRUE(m.StopFlag) << c.name;
        EXPECT_TRUE(wb::IsNatural(m.addressing)) << c.name;
        EXPECT_TRUE(bench.panel.vjpTicked) << c.name;
    }
}

TEST(Shortcuts, RunTheirHandlersWhateverTheButtonsButNotWhileTheMainWindowIsDisabled) {
    // Ctrl+T right after start-up reaches the tick, which has nothing to do.
    wb::Workbench bench = wbtest::StartedWorkbench();
    // Code 9 adds 1 to RG B, but with no run mode the tick neither executes the word nor leaves
    // address 0.
    bench.machine.MicroMemory[0] = Word({.mo = 9});
    wb::PressShortcut(bench, wb::Shortcut::CtrlT);
    EXPECT_EQ(bench.machine.MicroAddress, 0);

    // Ctrl+R with no mode resets and enables "Такт".
    wb::StoreValue(3, bench.machine.RgA);
    // Reset's button is disabled here, since no mode is ticked; the shortcut does not depend on
    // that.
    wb::PressShortcut(bench, wb::Shortcut::CtrlR);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 0u);
    EXPECT_TRUE(wb::ViewOf(bench, Control::takt).enabled);

    // Ctrl+A in write mode starts the automatic run.
    wb::UserClick(bench, Control::zap);
    // Word 0 still holds code 9. The run adds 1 to RG B, which the reset had cleared, then meets
    // the stop at address 1 and ends at 2.
    bench.machine.MicroMemory[1] = Word({.mo = 63});
    wb::PressShortcut(bench, wb::Shortcut::CtrlA);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgB), 1u);
    EXPECT_EQ(bench.machine.MicroAddress, 2);

    // With the condition designer open, Ctrl+U does nothing.
    wb::UserClick(bench, Control::mk0);
    wb::PressShortcut(bench, wb::Shortcut::CtrlL);
    ASSERT_FALSE(bench.panel.mainEnabled);
    wb::PressShortcut(bench, wb::Shortcut::CtrlU);
    wb::PressShortcut(bench, wb::Shortcut::CtrlT);
    EXPECT_EQ(bench.machine.MicroAddress, 2);
    // Closing the designer frees the main window again. The address goes from 2 to 3 and no
    // further, so the shortcuts pressed meanwhile were dropped, not kept for later.
    wb::WindowButtonClick(bench, wb::Window::TForm4);
    wb::PressShortcut(bench, wb::Shortcut::CtrlU);
    EXPECT_EQ(bench.machine.MicroAddress, 3);
}

// The window manager's close of the main window ends the program only while nothing waits for
// an answer; the waiting window is the one to bring forward.
TEST(Exit, TitleBarCloseIsRefusedWhileADesignerOrErrorWindowHoldsTheMainWindow) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    EXPECT_EQ(wb::WindowHoldingMain(bench), std::nullopt);
    wb::PressShortcut(bench, wb::Shortcut::CtrlL);
    EXPECT_EQ(wb::WindowHoldingMain(bench), wb::Window::TForm4);
    // Refused because TForm4 holds the main window; the request leaves the exit flag down and has
    // to be made again later.
    wb::MainWindowCloseRequest(bench);
    EXPECT_FALSE(bench.panel.exitRequested);
    wb::WindowButtonClick(bench, wb::Window::TForm4);

    // The reference list leaves the main window free, and the close ends the program.
    wb::PressShortcut(bench, wb::Shortcut::F1);
    // Code 30 names no microoperation, so the automatic run ends in the error window TForm6, which
    // holds the main window while the list opened by F1 does not.
    bench.machine.MicroMemory[0] = Word({.mo = 30});
    wb::UserClick(bench, Control::vjp);
    wb::UserClick(bench, Control::auto_);
    EXPECT_EQ(wb::WindowHoldingMain(bench), wb::Window::TForm6);
    wb::MainWindowCloseRequest(bench);
    EXPECT_FALSE(bench.panel.exitRequested);
    wb::WindowButtonClick(bench, wb::Window::TForm6);
    // Empty although the reference list has not been closed in this test, so the next request goes
    // through.
    EXPECT_EQ(wb::WindowHoldingMain(bench), std::nullopt);
    wb::MainWindowCloseRequest(bench);
    EXPECT_TRUE(bench.panel.exitRequested);
}

} // namespace
