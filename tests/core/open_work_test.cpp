// Work taken from a workbench and opened into one: the student's work comes back whole, and
// the run starts as after start-up.
#include "open_work.h"
#include "work_file.h"

#include "session.h"
#include "work_random.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <variant>
#include <vector>

namespace {

using wb::Control;
using wb::Entry;
using wb::Shortcut;

// Picks out the entries whose text belongs to the work, such as Edit14 with condition X1 and
// Edit25 with constant A. An entry not listed here falls to the default and must look as it does
// after start-up, so a new entry is checked until it is added.
bool KeptByWork(Entry entry) {
    switch (entry) {
    case Entry::Edit14:
    case Entry::Edit15:
    case Entry::Edit16:
    case Entry::Edit25:
    case Entry::Edit26:
    case Entry::Edit27:
    case Entry::Edit28:
    case Entry::Edit29:
        return true;
    default:
        return false;
    }
}

// Everything that is not the work is as the program's start left it.
void ExpectRunStateOfStartUp(const wb::Workbench& opened) {
    // The expected values are read from a newly started workbench rather than written out, so a
    // changed start-up state needs no change here. Memories, constants, addressing and the
    // designer are left out because they are the work itself, and open windows because they may
    // outlast an opening.
    const wb::Workbench started = wbtest::StartedWorkbench();
    const wb::MachineState& m = opened.machine;
    const wb::MachineState& s = started.machine;
    EXPECT_EQ(m.RgA, s.RgA);
    EXPECT_EQ(m.RgB, s.RgB);
    EXPECT_EQ(m.RgC, s.RgC);
    EXPECT_EQ(m.Ct1, s.Ct1);
    EXPECT_EQ(m.Ct2, s.Ct2);
    EXPECT_EQ(m.DataInput, s.DataInput);
    EXPECT_EQ(m.DataEntryAddress, s.DataEntryAddress);
    EXPECT_EQ(m.MicroAddress, s.MicroAddress);
    EXPECT_EQ(m.CurrentWord, s.CurrentWord);
    EXPECT_EQ(m.StopFlag, s.StopFlag);
    for (int e = 0; e < wb::kEntryCount; ++e) {
        const auto entry = static_cast<Entry>(e);
        if (!KeptByWork(entry)) {
            // Converted to UTF-8 so that a failure prints readable text.
            EXPECT_EQ(wb::ToUtf8(opened.panel.TextOf(entry)),
                      wb::ToUtf8(started.panel.TextOf(entry)))
                << wb::InfoOf(entry).name;
        }
    }
    EXPECT_EQ(opened.panel.enabled, started.panel.enabled);
    for (Control box : {Control::zap, Control::vjp, Control::mk0, Control::op}) {
        EXPECT_FALSE(wb::ViewOf(opened, box).ticked) << wb::InfoOf(box).name;
    }
    EXPECT_TRUE(opened.panel.mainEnabled);
    EXPECT_FALSE(opened.panel.exitRequested);
}

// The work as a student types it all in on a started workbench, every cell and word by its
// clicks: the constants, the conditions in the designer, main memory cell by cell ("Данные",
// "Такт", "Вперед" over zero cells) and the microprogram word by word (О/У under natural
// addressing, the other fields under forced addressing, "Такт"; "Вперед" over zero words), then
// the addressing.
wb::Workbench TypedIn(const wb::Work& work) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    const auto click = [&bench](Control control) { wb::UserClick(bench, control); };
    const auto tick = [&bench, &click](Control box, bool ticked) {
        // A click flips the box, so it is made just when the box is not yet in the wanted state.
        if (wb::ViewOf(bench, box).ticked != ticked) {
            click(box);
        }
    };
    for (const wb::ConstantInfo& row : wb::kConstants) {
        wb::UserEdit(bench, row.entry, wb::BinaryTextIn(work, row.work));
    }
    // With no condition selected the designer is never opened, as a student with nothing to choose
    // would leave it.
    if (work.conditions != std::array<wb::SelectionGrid, wb::kConditionCount>{}) {
        click(Control::SpeedButton3);
        for (int x = 0; x < wb::kConditionCount; ++x) {
            for (int p = 0; p < wb::kGridPositions; ++p) {
                if (work.conditions[static_cast<std::size_t>(x)][static_cast<std::size_t>(p)]) {
                    // The grid of a started workbench is blank and each click marks one position,
                    // so clicks go to the selected positions alone.
                    wb::DesignerBoxClick(bench, x, p);
                }
            }
        }
        // Has to come before the next click in the main window, which is disabled while the
        // designer is open.
        wb::WindowButtonClick(bench, wb::Window::TForm4);
    }
    // This box stays ticked through both memory passes and is cleared before the addressing is
    // chosen.
    tick(Control::zap, true);
    int last = -1;
    // Finds the highest cell that is not zero, as typing can end there: the zeros beyond it are
    // already in place. The bound leaves out the cell at kLastMainAddress, which typing doesn't
    // write. With nothing but cell 5 set, last is 5, and with empty memory it stays -1 and the
    // pass is skipped.
    for (int a = 0; a < wb::kLastMainAddress; ++a) {
        last = wb::CellsValue(work.mainMemory[static_cast<std::size_t>(a)]) != 0 ? a : last;
    }
    if (last >= 0) {
        tick(Control::op, true);
        for (int a = 0; a <= last; ++a) {
            const wb::Register cell = work.mainMemory[static_cast<std::size_t>(a)];
            // Each turn of the loop moves on by one address, either with ff over a zero cell or
            // with takt after a typed one. Doing both for one cell would put all later cells in
            // the wrong place.
            if (wb::CellsValue(cell) == 0) {
                click(Control::ff);
                continue;
            }
            wb::UserEdit(bench, Entry::Edit30, wb::BinaryText(cell));
            click(Control::takt);
        }
        // The pass has moved the address on, while an opened workbench has the one of start-up.
        // These two clicks end the pass so that both workbenches can compare equal.
        click(Control::nah);
        tick(Control::op, false);
    }
    // Reset because the main memory pass used the same variable; an old value would start the word
    // pass for an empty microprogram.
    last = -1;
    for (int a = 0; a < wb::kLastMicroAddress; ++a) {
        last = work.microMemory[static_cast<std::size_t>(a)].Bits() != 0 ? a : last;
    }
    if (last >= 0) {
        tick(Control::mk0, true);
        for (int a = 0; a <= last; ++a) {
            const wb::MicroInstruction word = work.microMemory[static_cast<std::size_t>(a)];
            if (word.Bits() == 0) {
                click(Control::ff);
                continue;
            }
            // Needed for each word, not just the first, because the word before it left the
            // addressing forced.
            click(Control::est);
            wb::UserEdit(bench, wb::EntryOf(wb::WordField::Ou),
                         wb::BinaryText(word, wb::WordField::Ou));
            click(Control::prinud);
            for (wb::WordField field : wb::kWordFields) {
                if (field != wb::WordField::Ou) {
                    wb::UserEdit(bench, wb::EntryOf(field), wb::BinaryText(word, field));
                }
            }
            click(Control::takt);
        }
        // The last word typed leaves forced addressing behind. The steps further down start from
        // natural addressing, and a work that keeps it makes no click there.
        click(Control::est);
        click(Control::nah);
        tick(Control::mk0, false);
    }
    tick(Control::zap, false);
    using A = wb::WorkAddressing;
    // The addressing is reached step by step, each case going on from the one before. The first
    // click alone gives ForcedTwo; a click on two takes that option away and gives Forced; one
    // adds the one-address rule; Shift+F2 and then Shift+F3 end in ForcedNone.
    if (work.addressing != A::Natural) {
        click(Control::prinud);
    }
    if (work.addressing == A::Forced || work.addressing == A::ForcedOne ||
        work.addressing == A::ForcedNone) {
        click(Control::two);
    }
    if (work.addressing == A::ForcedOne || work.addressing == A::ForcedNone) {
        click(Control::one);
    }
    if (work.addressing == A::ForcedNone) {
        wb::PressShortcut(bench, Shortcut::ShiftF2);
        wb::PressShortcut(bench, Shortcut::ShiftF3);
    }
    return bench;
}

wb::Work ReadText(const std::string& text) {
    // If the text is refused, the result holds no WorkFile and std::get throws, which fails the
    // calling test at once.
    return std::get<wb::WorkFile>(wb::ReadWorkFile(text, "t.mpw")).work;
}

TEST(OpenWork, ExampleOpensAsTypedAndRuns) {
    const wb::Work work = ReadText("format microprogram-workbench 1\n"
                                   "constant A 00000101\n"
                                   "constant B 00000011\n"
                                   "condition X1 A[0]&неCT1[2]\n"
                                   "memory 5 11111111\n"
                                   "word 0 0 000001 000 00000000 00000000\n"
                                   "word 1 0 000010 000 00000000 00000000\n"
                                   "word 2 0 001110 000 00000000 00000000\n"
                                   "word 3 0 111111 000 00000000 00000000\n");
    wb::Workbench bench = wbtest::StartedWorkbench();
    ASSERT_TRUE(wb::OpenWork(bench, work));
    ExpectRunStateOfStartUp(bench);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit25), U"00000101");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit26), U"00000011");
    // The text names neither C nor CT1, and both show zeros in their full width of eight and five
    // cells.
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit27), U"00000000");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit28), U"00000");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit14), U"A[0]&неCT1[2]");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit15), U"");
    // The condition joins two positions of the grid: A[0] is position 0 and the negated CT1[2] is
    // position 31. The plain CT1[2] is position 26, as the counting-loop test below uses it.
    EXPECT_TRUE(bench.panel.designer[0][0]);
    EXPECT_TRUE(bench.panel.designer[0][31]);
    EXPECT_EQ(wb::CellsValue(bench.machine.MainMemory[5]), 255u);
    EXPECT_EQ(bench.machine.MicroMemory[2], wbtest::Word({.mo = 14}));
    EXPECT_TRUE(wb::ViewOf(bench, Control::est).ticked);
    // Taken before the run, which is about to change registers and views.
    EXPECT_EQ(wb::TakeWork(bench), work);

    wbtest::ExecuteMode(bench);
    wb::UserClick(bench, Control::auto_);
    // The four words load 5 into A and 3 into B, add them and stop, so A ends at 8.
    EXPECT_EQ(wb::CellsValue(bench.machine.RgA), 8u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit2), U"8");
}

TEST(OpenWork, RandomWorkComesBackWholeWithTheRunAsAtStartUp) {
    // The fixed seed gives the same 60 works on each run, so a failure can be repeated.
    std::mt19937 random(1312);
    for (int i = 0; i < 60; ++i) {
        const wb::Work work = wbtest::RandomWork(random);
        wb::Workbench bench = wbtest::StartedWorkbench();
        // Leaves a ticked box and a typed field behind, and ExpectRunStateOfStartUp demands that
        // opening removes both.
        wb::UserClick(bench, Control::vjp); // a session under way is replaced too
        wb::UserEdit(bench, Entry::Edit24, U"000111");
        ASSERT_TRUE(wb::OpenWork(bench, work));
        ASSERT_EQ(wb::TakeWork(bench), work) << wb::WriteWork(work);
        ExpectRunStateOfStartUp(bench);
        // The checks inside the helper don't end the test, so this stops at the first bad work and
        // prints it as text.
        if (HasFailure()) {
            FAIL() << wb::WriteWork(work);
        }
    }
}

// Opening stores the memories without the clicks of every cell and word: the workbench it
// leaves is the one the student's typing leaves, to the last text and flag.
TEST(OpenWork, LeavesWhatTypingItAllInLeaves) {
    std::vector<wb::Work> works;
    std::mt19937 random(2718);
    for (int i = 0; i < 80; ++i) {
        works.push_back(wbtest::RandomWork(random));
    }
    // Fills memory to the very end, including the last cell and word, which TypedIn passes over.
    // The opened workbench must then leave those two unwritten as well.
    wb::Work full;
    for (wb::Register& cell : full.mainMemory) {
        cell.SetBits(0xA5);
    }
    for (wb::MicroInstruction& word : full.microMemory) {
        word = wb::MicroInstruction::FromBits(wb::MicroInstruction::kMask);
    }
    works.push_back(full); // cell 32 and word 255 too: nothing writes them
    for (const wb::Work& work : works) {
        wb::Workbench opened = wbtest::StartedWorkbench();
        ASSERT_TRUE(wb::OpenWork(opened, work));
        const wb::Workbench typed = TypedIn(work);
        // The comparison of the whole workbench below would report no more than "false", so the
        // machine and the texts are compared first to narrow a difference down.
        EXPECT_EQ(opened.machine, typed.machine) << wb::WriteWork(work);
        EXPECT_EQ(opened.panel.Texts(), typed.panel.Texts()) << wb::WriteWork(work);
        ASSERT_TRUE(opened == typed) << wb::WriteWork(work);
    }
}

struct AddressingCase {
    const char* name;
    // The clicks and shortcuts that bring a started workbench to the addressing under test.
    std::function<void(wb::Workbench&)> reach;
    wb::WorkAddressing kept;
};

TEST(OpenWork, EveryReachableAddressingIsKeptWithItsRules) {
    const auto click = [](std::vector<Control> controls) {
        // The list is captured by value because the returned function is called later, from the
        // loop, when the parameter of this lambda is gone.
        return [controls](wb::Workbench& bench) {
            for (Control c : controls) {
                wb::UserClick(bench, c);
            }
        };
    };
    const std::vector<AddressingCase> cases = {
        {"start-up", click({}), wb::WorkAddressing::Natural},
        {"forced", click({Control::prinud}), wb::WorkAddressing::ForcedTwo},
        {"forced, no option", click({Control::prinud, Control::two}), wb::WorkAddressing::Forced},
        {"forced, one address", click({Control::prinud, Control::two, Control::one}),
         wb::WorkAddressing::ForcedOne},
        {"one address unticked again",
         click({Control::prinud, Control::two, Control::one, Control::one}),
         wb::WorkAddressing::Forced},
        {"back to natural", click({Control::prinud, Control::est}), wb::WorkAddressing::Natural},
        {"Shift+F2 over one address",
         [&](wb::Workbench& bench) {
             // Starts from the one-address rule to show that Shift+F2 replaces it: the addressing
             // kept is ForcedTwo. The next case adds Shift+F3, which takes the two-address rule
             // away too and leaves ForcedNone.
             click({Control::prinud, Control::two, Control::one})(bench);
             wb::PressShortcut(bench, Shortcut::ShiftF2);
         },
         wb::WorkAddressing::ForcedTwo},
        {"Shift+F2, Shift+F3 leave no forced rule",
         [&](wb::Workbench& bench) {
             click({Control::prinud, Control::two, Control::one})(bench);
             wb::PressShortcut(bench, Shortcut::ShiftF2);
             wb::PressShortcut(bench, Shortcut::ShiftF3);
         },
         wb::WorkAddressing::ForcedNone},
        {"Shift+F2 from start-up",
         [](wb::Workbench& bench) { wb::PressShortcut(bench, Shortcut::ShiftF2); },
         wb::WorkAddressing::ForcedTwo},
    };
    for (const AddressingCase& c : cases) {
        wb::Workbench student = wbtest::StartedWorkbench();
        c.reach(student);
        const wb::Work work = wb::TakeWork(student);
        EXPECT_EQ(work.addressing, c.kept) << c.name;

        wb::Workbench opened = wbtest::StartedWorkbench();
        // The work goes through its written text and back, so the file format has to tell all
        // these addressings apart too.
        ASSERT_TRUE(wb::OpenWork(opened, ReadText(wb::WriteWork(work))));
        const wb::AddressingMode& a = student.machine.addressing;
        const wb::AddressingMode& b = opened.machine.addressing;
        // Compared by the rules in force, which are what a run depends on, and then by the kept
        // addressing in the work.
        EXPECT_EQ(wb::IsNatural(b), wb::IsNatural(a)) << c.name;
        EXPECT_EQ(wb::TwoAddressRuleInForce(b), wb::TwoAddressRuleInForce(a)) << c.name;
        EXPECT_EQ(wb::OneAddressRuleInForce(b), wb::OneAddressRuleInForce(a)) << c.name;
        EXPECT_EQ(wb::TakeWork(opened), work) << c.name;
    }
}

// A student writes the counting loop, keeps it, and opens it in another session: the run
// gives the same end.
TEST(OpenWork, KeptSessionRunsTheSameAfterOpening) {
    wb::Workbench first = wbtest::StartedWorkbench();
    wb::UserClick(first, Control::SpeedButton3);
    // Positions 26 and 27 are CT1[2] and CT1[3], which the written text below confirms.
    wb::DesignerBoxClick(first, 0, 24 + 2);
    wb::DesignerBoxClick(first, 0, 24 + 3);
    wb::WindowButtonClick(first, wb::Window::TForm4);
    wb::UserEdit(first, Entry::Edit25, U"1x1"); // read as 00000101
    // The loop raises CT1 until X1 holds. Cells are counted from 0 at the top, so CT1[2] is worth
    // 4 and CT1[3] is worth 2, and the first count with both set is 6 (00110). Word 2 then goes to
    // word 4 instead of word 3, A gets its constant 5, and the program stops.
    wbtest::WriteProgram(first, {
                                    {.mo = 25},                  // CT1:=0
                                    {.mo = 7},                   // CT1:=CT1+1
                                    {.ou = 1, .lu = 1, .a1 = 4}, // X1 ? 4 : 3
                                    {.ou = 1, .a1 = 1},          // back to 1
                                    {.mo = 1},                   // A:=const
                                    {.mo = 63},                  // stop
                                });
    const std::string text = wb::WriteWork(wb::TakeWork(first));
    EXPECT_NE(text.find("condition X1 CT1[2]&CT1[3]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("constant A 00000101\n"), std::string::npos) << text;

    wb::Workbench second = wbtest::StartedWorkbench();
    // These windows are opened before the work is, to show that opening a work neither closes them
    // nor leaves the listing with the old program.
    wb::UserClick(second, Control::SpeedButton1); // the reference list stays open
    wb::UserClick(second, Control::SpeedButton2); // the listing stays open, rebuilt
    wb::UserClick(second, Control::SpeedButton4); // the About window stays open
    ASSERT_TRUE(wb::OpenWork(second, ReadText(text)));
    EXPECT_TRUE(second.panel.IsOpen(wb::Window::TForm2));
    EXPECT_TRUE(second.panel.IsOpen(wb::Window::TForm3));
    EXPECT_TRUE(second.panel.IsOpen(wb::Window::TForm7));
    ASSERT_EQ(second.panel.listing.size(), 255u);
    // Word 2 carries a jump on X1 and no operation, so its line shows NOP with the condition; word
    // 4 shows its operation with nothing after it.
    EXPECT_EQ(wb::ToUtf8(second.panel.listing[2]), "2   000000   NOP  ЛУ X1");
    EXPECT_EQ(wb::ToUtf8(second.panel.listing[4]), "4   000001   A(1:8):=const  ");

    wbtest::SwitchToExecute(first);
    wbtest::ExecuteMode(second);
    for (wb::Workbench* bench : {&first, &second}) {
        wb::UserClick(*bench, Control::auto_);
    }
    EXPECT_EQ(wb::CellsValue(second.machine.Ct1), 6u);
    EXPECT_EQ(second.machine.Ct1, first.machine.Ct1);
    EXPECT_EQ(second.machine.RgA, first.machine.RgA);
    EXPECT_EQ(second.machine.MicroAddress, first.machine.MicroAddress);
    // The constant entry shows the cells it was read as.
    auto texts = first.panel.Texts();
    // The first workbench still shows the typed 1x1, so its copy of that text is replaced before
    // comparing. All other texts must be the same in both after the run.
    texts[wb::Index(Entry::Edit25)] = U"00000101";
    EXPECT_EQ(second.panel.Texts(), texts);
    EXPECT_EQ(wb::CellsValue(second.machine.RgA), 5u);
}

// The first and the last cell and word that a work keeps, each alone in its memory.
TEST(OpenWork, TheEdgesOfBothMemoriesAreStoredAlone) {
    const auto cell = [](std::size_t a) {
        wb::Work work;
        // Sets both end cells of the register, so that a value moved by one cell would not match.
        work.mainMemory[a].SetBits(0b10000001);
        return work;
    };
    const auto word = [](std::size_t a) {
        wb::Work work;
        work.microMemory[a] = wbtest::Word({.ou = 1, .lu = 2, .a1 = 9});
        return work;
    };
    // A single filled place leaves nothing else to hide an error of one in a loop bound. The upper
    // edge is one below the last address, because the last cell and word are not stored by
    // opening.
    for (const wb::Work& work :
         {cell(0), cell(wb::kLastMainAddress - 1u), word(0), word(wb::kLastMicroAddress - 1u)}) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        ASSERT_TRUE(wb::OpenWork(bench, work));
        EXPECT_EQ(wb::TakeWork(bench), work) << wb::WriteWork(work);
    }
}

TEST(OpenWork, RefusedWhileTheMainWindowIsDisabled) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserEdit(bench, Entry::Edit25, U"00000001");
    // Opening the designer disables the main window, and that is the state in which OpenWork has
    // to return false.
    wb::UserClick(bench, Control::SpeedButton3);
    const wb::Work before = wb::TakeWork(bench);
    // The text is valid and would change constant A, so the unchanged work below shows that the
    // refusal came before anything was stored.
    EXPECT_FALSE(wb::OpenWork(bench, ReadText("format microprogram-workbench 1\n"
                                              "constant A 11111111\n")));
    EXPECT_EQ(wb::TakeWork(bench), before);
    EXPECT_TRUE(bench.panel.IsOpen(wb::Window::TForm4));
    EXPECT_FALSE(bench.panel.mainEnabled);
}

TEST(OpenWork, AnEmptyWorkClearsWhatWasThere) {
    std::mt19937 random(7);
    wb::Workbench bench = wbtest::StartedWorkbench();
    // Fills the workbench first, so that the empty work has something to clear: zeros have to
    // replace old values, not be skipped as nothing to store.
    ASSERT_TRUE(wb::OpenWork(bench, wbtest::RandomWork(random)));
    ASSERT_TRUE(wb::OpenWork(bench, wb::Work{}));
    EXPECT_EQ(wb::TakeWork(bench), wb::Work{});
    ExpectRunStateOfStartUp(bench);
    // The shown group and the designer grid are not covered by ExpectRunStateOfStartUp, so they
    // are compared with a started workbench here.
    EXPECT_EQ(bench.panel.groupShown, wbtest::StartedWorkbench().panel.groupShown);
    EXPECT_EQ(bench.panel.designer, wbtest::StartedWorkbench().panel.designer);
}

} // namespace
