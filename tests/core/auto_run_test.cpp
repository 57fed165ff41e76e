// The automatic run: up to 254 execute steps inside one press of "Автомат".
#include "auto_run.h"
#include "cascade.h"
#include "session.h"
#include "tick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using wb::Control;
using wb::Entry;
using wb::RunOutcome;
using wbtest::Word;

constexpr unsigned kIncB = 9;     // "B:=B+1": counts the steps performed
constexpr unsigned kStop = 63;    // "(СТОП)"
constexpr unsigned kInvalid = 30; // no row

// The end address is tested after a step, not before the first. From 10 the run performs the zero
// words 10 to 254, 245 steps, and ends on reaching 255 without performing it. From 255 it performs
// that word, wraps to 0 where RG B counts one, and stops at word 1, leaving the address at 2.
TEST(RunAutomatic, EndsAtStopEndAddressLoopOrInvalidCommand) {
    struct Case {
        const char* name;
        std::uint8_t start;
        // Pairs of address and word. Addresses not listed keep the zero word, which does nothing
        // but move on to the next address.
        std::vector<std::pair<int, wbtest::Fields>> program;
        RunOutcome outcome;
        // Where the run leaves the address, normally one move past the word last performed, whose
        // address is the view below. An invalid word is not performed, so the address stays on it:
        // with words 0 and 1 valid and 2 invalid, the address is 2 and the view is 1.
        std::uint8_t microAddress;
        std::u32string addressView; // "Адрес микрокоманды"
        unsigned stepsCounted;      // RG B
    } const cases[] = {
        {"a stop at 0 ends after one step",
         0,
         {{0, {.mo = kStop}}},
         RunOutcome::Stopped,
         1,
         U"0",
         0},
        {"a control jump to 255 ends at the end address",
         0,
         {{0, {.ou = 1, .a1 = 255}}},
         RunOutcome::EndAddress,
         255,
         U"0",
         0},
        {"unwritten memory from 10 walks on to 255",
         10,
         {},
         RunOutcome::EndAddress,
         255,
         U"254",
         0},
        {"a word that jumps to itself is an endless loop after 254 steps",
         0,
         {{0, {.ou = 1, .mo = kIncB, .a1 = 0}}},
         RunOutcome::EndlessLoop,
         0,
         U"0",
         254},
        {"an invalid word at the start counts no step",
         4,
         {{4, {.mo = kInvalid}}},
         RunOutcome::InvalidCommand,
         4,
         U"0",
         0},
        {"an invalid word after two steps",
         0,
         {{0, {.mo = kIncB}}, {1, {.mo = kIncB}}, {2, {.mo = 40}}},
         RunOutcome::InvalidCommand,
         2,
         U"1",
         2},
        {"a run from 255 performs word 255, a NOP, and goes on at 0",
         255,
         {{0, {.mo = kIncB}}, {1, {.mo = kStop}}},
         RunOutcome::Stopped,
         2,
         U"1",
         1},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::Executing();
        for (const auto& [address, fields] : c.program) {
            bench.machine.MicroMemory[static_cast<std::size_t>(address)] = Word(fields);
        }
        // Set directly, so the address view keeps its 0 from the start until a step is performed.
        // That is why the invalid word at 4 leaves the view at 0.
        bench.machine.MicroAddress = c.start;
        const RunOutcome outcome = wb::RunAutomatic(bench);
        EXPECT_EQ(wb::RunOutcomeWord(outcome), wb::RunOutcomeWord(c.outcome)) << c.name;
        EXPECT_EQ(bench.machine.MicroAddress, c.microAddress) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), c.addressView) << c.name;
        // What a report of the run reads, as numbers: the address shown, or where a run that
        // performed nothing stood.
        EXPECT_EQ(bench.lastRunOutcome, outcome) << c.name;
        // The two sources part only when no step was performed: for the invalid word at 4 the view
        // still says 0, while lastRunAddress must say 4.
        EXPECT_EQ(wb::DecimalText(bench.lastRunAddress),
                  bench.lastRunSteps == 0 ? wb::DecimalText(c.start) : c.addressView)
            << c.name;
        // The register is compared modulo 256. The largest count here is 254, so nothing wraps and
        // the text below can be compared with the full count.
        EXPECT_EQ(wb::CellsValue(bench.machine.RgB), c.stepsCounted % 256) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit3), wb::DecimalText(c.stepsCounted)) << c.name;
    }
}

// Words 0 up to the stop count one each; the stop is the last step.
TEST(RunAutomatic, StopOnStep253EndsTheRunButOnStep254IsAnEndlessLoop) {
    struct Case {
        const char* name;
        // Addresses count from 0, so the stop at address n is step n + 1: 252 gives step 253 and
        // 253 gives step 254.
        int stopAt;
        RunOutcome outcome;
    } const cases[] = {
        {"stop performed as the 253rd step", 252, RunOutcome::Stopped},
        {"stop performed as the 254th step", 253, RunOutcome::EndlessLoop},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::Executing();
        // Fills every word before the stop with a count, so RG B tells how many steps came before
        // it.
        for (int a = 0; a < c.stopAt; ++a) {
            bench.machine.MicroMemory[static_cast<std::size_t>(a)] = Word({.mo = kIncB});
        }
        bench.machine.MicroMemory[static_cast<std::size_t>(c.stopAt)] = Word({.mo = kStop});
        // The step limit wins over the stop: a stop performed as step 254 is still reported as an
        // endless loop, though its effects on the machine are the same as one step earlier.
        EXPECT_EQ(wb::RunOutcomeWord(wb::RunAutomatic(bench)), wb::RunOutcomeWord(c.outcome))
            << c.name;
        EXPECT_EQ(wb::CellsValue(bench.machine.RgB), static_cast<unsigned>(c.stopAt)) << c.name;
        // Gives 253 and 254, both short of 255, so the end address plays no part in either result.
        EXPECT_EQ(bench.machine.MicroAddress, c.stopAt + 1) << c.name;
        EXPECT_TRUE(bench.machine.StopFlag) << c.name;
    }
}

TEST(RunAutomatic, EndlessLoopLeavesTaktAsItWas) {
    wb::Workbench bench = wbtest::Executing();
    // With О/У 1 the word jumps to Address 1, which is its own address 0, so the run can end only
    // at the step limit.
    bench.machine.MicroMemory[0] = Word({.ou = 1, .a1 = 0});
    wb::UserClick(bench, Control::auto_);
    // The endless loop raises the stop flag although no stop word was performed. The flag alone
    // therefore does not grey takt, which has to remain enabled here.
    EXPECT_TRUE(bench.machine.StopFlag);
    EXPECT_TRUE(wb::ViewOf(bench, Control::takt).enabled);
    EXPECT_TRUE(bench.panel.IsOpen(wb::Window::TForm5));
    EXPECT_FALSE(bench.panel.mainEnabled);

    wb::PressShortcut(bench, wb::Shortcut::CtrlA); // nothing reaches the disabled main window
    wbtest::PressTakt(bench);
    EXPECT_EQ(bench.machine.MicroAddress, 0);

    // The button on the message window closes it and gives the main window back; until then the
    // main window takes no input.
    wb::WindowButtonClick(bench, wb::Window::TForm5);
    EXPECT_TRUE(bench.panel.mainEnabled);
    EXPECT_FALSE(bench.panel.IsOpen(wb::Window::TForm5));
}

TEST(RunAutomatic, InvalidCommandOpensItsWindowOverTheDisabledMainWindow) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroAddress = 4;
    bench.machine.MicroMemory[4] = Word({.mo = kInvalid});
    wb::UserClick(bench, Control::auto_);
    // Each failure has its own window: TForm6 for an invalid command, TForm5 for an endless loop.
    // Only one of them may open.
    EXPECT_TRUE(bench.panel.IsOpen(wb::Window::TForm6));
    EXPECT_FALSE(bench.panel.IsOpen(wb::Window::TForm5));
    EXPECT_FALSE(bench.panel.mainEnabled);
    // The address stays on the bad word and the view does not move, because the word was never
    // performed.
    EXPECT_EQ(bench.machine.MicroAddress, 4);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"0");

    wb::WindowButtonClick(bench, wb::Window::TForm6);
    EXPECT_TRUE(bench.panel.mainEnabled);
    // Possible only after the window is closed. The address still stands at 4, so the second run
    // meets the same word at once.
    wb::UserClick(bench, Control::auto_);
    EXPECT_TRUE(bench.panel.IsOpen(wb::Window::TForm6)) << "the same word, the same error";
}

TEST(RunAutomatic, StopDisablesTaktAndASecondRunGoesOn) {
    wb::Workbench bench = wbtest::Executing();
    bench.machine.MicroMemory[0] = Word({.mo = kStop});
    bench.machine.MicroMemory[1] = Word({.mo = kIncB});
    bench.machine.MicroMemory[2] = Word({.mo = kStop});
    // The first run performs word 0 alone: the stop moves the address to 1 and greys takt, but no
    // window opens and the main window stays usable.
    wb::UserClick(bench, Control::auto_);
    EXPECT_FALSE(wb::ViewOf(bench, Control::takt).enabled);
    EXPECT_EQ(bench.machine.MicroAddress, 1);
    EXPECT_FALSE(bench.panel.IsOpen(wb::Window::TForm5));
    EXPECT_TRUE(bench.panel.mainEnabled);

    // The stop does not block another run. This one starts at 1, counts once in RG B and stops at
    // word 2, so the view shows 2 and the address is 3.
    wb::UserClick(bench, Control::auto_);
    EXPECT_EQ(bench.machine.MicroAddress, 3);
    EXPECT_EQ(wb::CellsValue(bench.machine.RgB), 1u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"2");
}

TEST(RunAutomatic, LeavesTheFourFieldTextsAsTheyWere) {
    wb::Workbench bench = wbtest::Executing();
    // The texts are unpadded on purpose-made values that match none of the words run below, so any
    // rewriting would be noticed. MO is typed before О/У turns to 1, while its field is still
    // shown.
    wb::UserEdit(bench, Entry::Edit24, U"11");
    wb::UserEdit(bench, Entry::Edit34, U"1");
    wb::UserEdit(bench, Entry::Edit31, U"11");
    wb::UserEdit(bench, Entry::Edit32, U"101");
    // 0 jumps to 5 (a control word), 5 writes RG A into memory and 6 stops.
    bench.machine.MicroMemory[0] = Word({.ou = 1, .lu = 0, .a1 = 5});
    bench.machine.MicroMemory[5] = Word({.mo = 11, .lu = 6, .a1 = 3, .a2 = 7});
    bench.machine.MicroMemory[6] = Word({.ou = 1, .mo = kStop, .a1 = 200});
    // 42 is the value that has to arrive in main memory cell 3 through word 5.
    wb::StoreValue(42, bench.machine.RgA);
    wb::StoreValue(3, bench.machine.Ct1);
    // Taken before the run, because Address 2 was not typed and the check is only that its text
    // does not change.
    const std::u32string a2 = bench.panel.TextOf(Entry::Edit33);

    EXPECT_EQ(wb::RunAutomatic(bench), RunOutcome::Stopped);
    // The path is 0, 5, 6. Word 5 has О/У 0, so it moves on to 6 and its Address 1 of 3 is not a
    // jump. Word 6 stops, yet its jump still sets the address to 200.
    EXPECT_EQ(bench.machine.MicroAddress, 200);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"11");
    // Word 5 is operational: on the way the О/У rule withdrew LU and Address 1, texts kept.
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"11");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"101");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit33), a2);
    // The cells, the О/У text and the format follow the last word loaded.
    EXPECT_EQ(bench.machine.CurrentWord, bench.machine.MicroMemory[6]);
    // Comes from the cells and so gives 63 from word 6, while the MO entry still reads 11.
    EXPECT_EQ(bench.machine.MoValueText(), U"63");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"1");
    EXPECT_TRUE(bench.panel.Shown(wb::WordField::Lu));
    EXPECT_FALSE(bench.panel.Shown(wb::WordField::Mo));
    // The memory views show the last memory microoperation of the run.
    EXPECT_EQ(wb::CellsValue(bench.machine.MainMemory[3]), 42u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit7), U"3");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit13), U"42");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"6");
}

// The texts lag behind the cells after a run; "Сброс" and "Нач.Уст." still clear the word,
// although the field texts they write are the ones already shown.
TEST(RunAutomatic, ResetAndInitialSettingAfterARunClearTheWordBehindUnchangedTexts) {
    for (const Control clear : {Control::sb, Control::nah}) {
        wb::Workbench bench = wbtest::Executing();
        // All the fields filled here have values other than zero, so a word that is cleared only
        // in part fails the comparison.
        bench.machine.MicroMemory[0] = Word({.mo = kStop, .lu = 5, .a1 = 9, .a2 = 3});
        ASSERT_EQ(wb::RunAutomatic(bench), RunOutcome::Stopped);
        // The precondition of the test: the text already reads zero while the cells hold 63.
        // Clearing that relied on the text changing would leave the word as it is.
        ASSERT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000");
        if (clear == Control::nah) {
            wb::UserClick(bench, Control::vjp);
            wb::UserClick(bench, Control::zap); // "Нач.Уст." is offered in write mode
        }
        wb::UserClick(bench, clear);
        EXPECT_EQ(bench.machine.CurrentWord, wb::MicroInstruction{}) << wb::InfoOf(clear).name;
        EXPECT_EQ(bench.machine.MoValueText(), U"0") << wb::InfoOf(clear).name;
    }
}

// With both options ticked no rule moves the address: a run repeats its first word to the step
// limit, unless that word stops or stands at the end address.
TEST(RunAutomatic, WithNoRuleInForceRepeatsOneWord) {
    // 254 is 7 * 32 + 30, so the counter passes zero seven times before it ends at 30.
    constexpr unsigned kIncCt1 = 7; // "CT1:=CT1+1": five bits, so 254 steps leave 30
    struct Case {
        const char* name;
        std::uint8_t start;
        wbtest::Fields word;
        RunOutcome outcome;
        // Compared with lastRunSteps, because the registers cannot give the number of steps in
        // each case: a stop counts in neither RG B nor CT1.
        int steps;
        unsigned rgB;
        unsigned ct1;
    } const cases[] = {
        {"a count, tested as it goes",
         7,
         {.ou = 1, .mo = kIncB, .lu = 1, .a1 = 3, .a2 = 9},
         RunOutcome::EndlessLoop,
         254,
         254,
         0},
        {"a five-bit count wraps",
         7,
         {.mo = kIncCt1, .a1 = 3},
         RunOutcome::EndlessLoop,
         254,
         0,
         30},
        {"a stop is one step", 7, {.mo = kStop, .a1 = 3}, RunOutcome::Stopped, 1, 0, 0},
        {"at the end address one step", 255, {.mo = kIncB}, RunOutcome::EndAddress, 1, 1, 0},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::Executing();
        wb::UserClick(bench, Control::prinud); // ticks "с двумя адресами"
        // Set directly, since a click would be refused: with two addresses ticked, this box is
        // greyed.
        wb::SetBoxTicked(bench, Control::one, true);
        const wb::AddressRules rules = wb::RulesOf(bench.machine.addressing);
        // Makes sure the state is the intended one; if any rule were in force, the address would
        // move and the cases would test something else.
        ASSERT_FALSE(rules.natural || rules.one || rules.two);
        bench.machine.MicroMemory[c.start] = Word(c.word);
        bench.machine.MicroAddress = c.start;
        EXPECT_EQ(wb::RunOutcomeWord(wb::RunAutomatic(bench)), wb::RunOutcomeWord(c.outcome))
            << c.name;
        EXPECT_EQ(bench.lastRunSteps, c.steps) << c.name;
        // Holds for the stop too, which would normally leave the address one further on. At 255
        // the unchanged address is itself the end address, so that run finishes after one step
        // instead of wrapping to 0.
        EXPECT_EQ(bench.machine.MicroAddress, c.start) << c.name;
        EXPECT_EQ(wb::CellsValue(bench.machine.RgB), c.rgB) << c.name;
        EXPECT_EQ(wb::CellsValue(bench.machine.Ct1), c.ct1) << c.name;
    }
}

TEST(RunAutomatic, RunFrom255UnderForcedAddressingAlsoGoesOnAtZero) {
    wb::Workbench bench = wbtest::Executing();
    wb::UserClick(bench, Control::prinud);
    // Word 255 stays zero, so both its addresses are 0 and the run continues there. Word 0 then
    // stops, and the forced rule takes the next address from Address 1, giving 17 where natural
    // addressing would give 1.
    bench.machine.MicroMemory[0] = Word({.mo = kStop, .a1 = 17});
    bench.machine.MicroAddress = 255;
    EXPECT_EQ(wb::RunAutomatic(bench), RunOutcome::Stopped);
    EXPECT_EQ(bench.machine.MicroAddress, 17);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit1), U"0");
}

} // namespace
