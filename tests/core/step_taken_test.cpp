// The step a tick or an automatic run took, which the diagram lights, and its line in words:
// noted by the tick and the run as the trace sees them, kept by the history with its state.
#include "file_bytes.h"
#include "session.h"
#include "shown_values.h"
#include "step_line.h"
#include "story.h"
#include "story_session.h"
#include "work_file.h"
#include "work_random.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

namespace {

using wb::Control;
using wb::Shortcut;
using wb::StepKind;
using wbtest::Press;

// Adds to the story session a way to load an example, the last step in words, and the last step as
// the trace tells it, so that the tests can set the two records against each other.
struct Session : wbtest::StorySession {
    // ASSERT leaves only this function, not the test that called it: after a failure here the test
    // goes on with the workbench as it was.
    void OpenExample(const char* name) {
        const std::string path = std::string(EXAMPLES_DIR) + "/" + name;
        const auto bytes = wb::ReadFileBytes(path, wb::kMaxWorkFileBytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(bytes)) << path;
        const auto read = wb::ReadWorkFile(std::get<std::string>(bytes), name);
        ASSERT_TRUE(std::holds_alternative<wb::WorkFile>(read)) << path;
        Open(std::get<wb::WorkFile>(read).work);
    }
    std::string Line() const { return wb::ToUtf8(wb::StepLine(bench, bench.lastStep)); }
    // The step of the last microinstruction the trace holds.
    wb::StepTaken LastTraced() const {
        // Searched from the newest line backwards, since lines of other kinds may follow the last
        // step. A trace without a step gives the default StepTaken.
        const auto lines = wb::PresentTrace(story);
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->kind == wb::TraceLine::Kind::Step) {
                return wb::StepOfLine(*line);
            }
        }
        return {};
    }
};

// Follows the example tick by tick through one pass of its loop, then to the stop.
TEST(StepTaken, EachTickOfTheMultiplicationSaysItsStepInWords) {
    Session s;
    s.OpenExample("multiply.mpw");
    s.Execute();
    EXPECT_EQ(s.bench.lastStep.kind, StepKind::None);
    // One line for each tick, in order. Words 0 to 2 set up the registers; words 3 to 6 are the
    // loop. At word 3 the condition X1 is 0, so the next word, 4, follows; word 6 changes nothing
    // and jumps back to 003.
    const std::vector<std::string> expected{
        "0 → RG A; → 001 (естественная: следующее слово)",
        "константа RG C → RG C; → 002 (естественная: следующее слово)",
        "константа CT1 → CT1; → 003 (естественная: следующее слово)",
        "NOP: ничего не меняется; X1 = 0 → 004 (естественная: следующее слово)",
        "RG A + RG C → RG A; → 005 (естественная: следующее слово)",
        "CT1 − 1 → CT1; → 006 (естественная: следующее слово)",
        "NOP: ничего не меняется; → Адрес 1 = 003",
    };
    for (const std::string& line : expected) {
        s.Do(Press(Shortcut::CtrlT));
        EXPECT_EQ(s.Line(), line);
        // The step noted on the workbench must equal the one rebuilt from the trace, so the
        // diagram and the trace cannot tell different stories.
        EXPECT_EQ(s.bench.lastStep, s.LastTraced()) << line;
    }
    // On to the end: the product written into cell CT1, then the stop.
    while (s.bench.machine.MicroAddress != 7) {
        // MicroAddress names the word the next tick will perform, so the loop ends with word 7
        // still to be run. It relies on the example reaching 7, as nothing else bounds it.
        s.Do(Press(Shortcut::CtrlT));
    }
    s.Do(Press(Shortcut::CtrlT));
    // CT1 has been counted down to 0 by now, so the product goes to cell 0.
    EXPECT_EQ(s.Line(), "CT1 → АОП, RG A → RGОП → ОП[0]; → 008 (естественная: следующее слово)");
    // The cell is read after the write: 00101010 is 32 + 8 + 2 = 42.
    EXPECT_EQ(wb::ToUtf8(wb::ShownValueText(s.bench, s.bench.lastStep, wb::ShownValue::MemoryCell)),
              "ОП[0] = 00101010 (42)");
    s.Do(Press(Shortcut::CtrlT));
    // The stop too moves the address on, from 8 to 9.
    EXPECT_EQ(s.Line(), "(СТОП): останов, «Такт» отключён; → 009 (естественная: следующее слово)");
}

TEST(StepTaken, TheHistoryKeepsTheStepWithItsStateAndTheResetClearsIt) {
    Session s;
    s.OpenExample("multiply.mpw");
    s.Execute();
    s.Do(Press(Shortcut::CtrlT));
    const wb::StepTaken first = s.bench.lastStep;
    s.Do(Press(Shortcut::CtrlT));
    // The two steps must differ, or the comparisons after Undo and Redo would prove nothing.
    ASSERT_NE(s.bench.lastStep, first);
    const wb::StepTaken second = s.bench.lastStep;
    wb::Undo(s.bench, s.story);
    EXPECT_EQ(s.bench.lastStep, first);
    wb::Redo(s.bench, s.story);
    EXPECT_EQ(s.bench.lastStep, second);
    s.Do(Press(Shortcut::CtrlR));
    // The reset leaves the default step, so no earlier step stays lit.
    EXPECT_EQ(s.bench.lastStep, wb::StepTaken{});
    wb::Undo(s.bench, s.story);
    // The reset is itself an entry in the history: undoing it brings back the second tick's step
    // along with its state.
    EXPECT_EQ(s.bench.lastStep, second);
    wb::ReturnToLine(s.bench, s.story, 0);
    EXPECT_EQ(s.bench.lastStep, first);
}

// An automatic run leaves its last step as the trace has it, whatever the work.
TEST(StepTaken, ARunLeavesItsLastStepAsTheTraceHasIt) {
    // The fixed seed gives the same works on every run, so a work number in a failure message can
    // be met again.
    std::mt19937 random(7);
    for (int work = 0; work < 200; ++work) {
        // A new session for each work keeps steps of the previous one out of the trace.
        Session s;
        s.Open(wbtest::RandomWork(random));
        s.Execute();
        s.Do(Press(Shortcut::CtrlA));
        ASSERT_EQ(s.bench.lastStep, s.LastTraced()) << "work " << work;
        // The error windows hold the main window until their "OK".
        for (wb::Window window : {wb::Window::TForm5, wb::Window::TForm6}) {
            // Both windows get the click, whichever of them the run opened, if any.
            wb::WindowButtonClick(s.bench, window);
        }
        wb::Settle(s.bench, s.story);
        s.Do(Press(Shortcut::CtrlT));
        // The tick after the run is compared only if the main window is free and the tick
        // performed a word. An invalid word, a refusal or address 255 leaves a step of another
        // sort, which is not compared here.
        if (s.bench.panel.mainEnabled && s.bench.lastStep.kind == StepKind::Execute &&
            s.bench.lastStep.performed) {
            ASSERT_EQ(s.bench.lastStep, s.LastTraced()) << "work " << work << ", a tick after";
        }
    }
}

TEST(StepTaken, WritesDataEntriesInvalidWordsAndRefusalsSayWhatTheyDid) {
    // Fields a row leaves out of its step keep their defaults and are compared too, so a row also
    // states what the step must not contain.
    struct Case {
        const char* name;
        void (*act)(wb::Workbench&);
        wb::StepTaken step;
        const char* line;
    };
    // The МО field starts at bit 19 of a word, so a word with only microoperation 14 is 14 << 19.
    const Case cases[] = {
        {"a word written at 0",
         [](wb::Workbench& b) { wbtest::WriteProgram(b, {{.mo = 14}}); },
         {.kind = StepKind::Write, .address = 0, .word = 14u << 19},
         "Слово → память микрокоманд [000]; Адрес микрокоманды = 001"},
        {"a write at 255 is refused",
         [](wb::Workbench& b) {
             // With no words this only chooses write mode and goes to address 0. The address is
             // therefore set to 255 afterwards; set before, it would be lost.
             wbtest::WriteProgram(b, {});
             b.machine.MicroAddress = 255;
             wbtest::PressTakt(b);
         },
         {.kind = StepKind::Write, .address = 255, .performed = false},
         "Адрес 255 не записывается"},
        {"data 10 entered at 0",
         [](wb::Workbench& b) {
             wb::UserClick(b, Control::op);
             wb::UserEdit(b, wb::Entry::Edit30, U"00001010");
             // No run mode chosen: the button is greyed, its key still ticks.
             wb::PressShortcut(b, Shortcut::CtrlT);
         },
         {.kind = StepKind::DataEntry, .address = 0, .data = 10},
         "Данные 00001010 (10) → ОП[0]"},
        {"an invalid word at 0",
         [](wb::Workbench& b) {
             // Code 40 has no row in the table of microoperations. The step keeps the word for its
             // line, and the address stays at 0.
             b.machine.MicroMemory[0] = wbtest::Word({.mo = 40});
             wbtest::ExecuteMode(b);
             wbtest::PressTakt(b);
         },
         {.kind = StepKind::Invalid, .address = 0, .word = 40u << 19},
         "неверная команда: МО 101000 (40) без микрооперации; адрес остаётся 000"},
        {"a jump to Адрес 2 when X1 holds",
         [](wb::Workbench& b) {
             // Forced addressing with two addresses gives the condition a choice: Адрес 2 = 12
             // when X1 holds, Адрес 1 = 5 when it does not.
             wb::UserClick(b, Control::prinud);
             b.machine.MicroMemory[0] = wbtest::Word({.mo = 14, .lu = 1, .a1 = 5, .a2 = 12});
             // X1 = A[7]: RG A's lowest bit, which A:=A+B sets from RG B's 1.
             b.panel.designer[0][7] = true;
             // Ticking the box changes only the panel; the designer's button turns the ticked
             // boxes into the condition X1.
             wb::DesignerButton1Click(b);
             // RG A goes from 0 to 0 + 1 = 1, so A[7] is set only by the step itself. The expected
             // 12 shows that the condition is read after the microoperation; read before, it would
             // give 5.
             b.machine.RgB.SetBits(1);
             wbtest::ExecuteMode(b);
             wbtest::PressTakt(b);
         },
         {.kind = StepKind::Execute,
          .address = 0,
          .word = wbtest::Word({.mo = 14, .lu = 1, .a1 = 5, .a2 = 12}).Bits(),
          .condition = 1,
          .conditionValue = true,
          .next = 12,
          .why = wb::NextWhy::Address2},
         "RG A + RG B → RG A; X1 = 1 → Адрес 2 = 012"},
        {"an execute step at 255 performs nothing",
         [](wb::Workbench& b) {
             wbtest::ExecuteMode(b);
             // No word is fetched at 255, so the step's word stays at its default and performed is
             // false. The natural next address after 255 is 0.
             b.machine.MicroAddress = 255;
             wbtest::PressTakt(b);
         },
         {.kind = StepKind::Execute,
          .address = 255,
          .performed = false,
          .next = 0,
          .why = wb::NextWhy::Natural},
         "Адрес 255: слово не выбирается и не выполняется; → 000 (естественная: следующее слово)"},
    };
    // Each row starts from a fresh workbench, and its step is checked first as data, then as the
    // line made from it.
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        c.act(bench);
        EXPECT_EQ(bench.lastStep, c.step) << c.name;
        EXPECT_EQ(wb::ToUtf8(wb::StepLine(bench, bench.lastStep)), c.line) << c.name;
    }
}

} // namespace
