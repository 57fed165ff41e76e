// The story of a session: undo and redo of steps of work, the trace of the microinstructions
// performed, and the views a step marks as changed.
#include "file_bytes.h"
#include "self_check.h"
#include "shell.h"
#include "story.h"
#include "story_session.h"
#include "user_events.h"
#include "work_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

namespace {

using wb::Control;
using wb::Entry;
using wb::Shortcut;
using wb::UserEvent;
using wbtest::Click;
using wbtest::Press;
using wbtest::Type;

struct Session : wbtest::StorySession {
    // Opens the work a file of this text holds.
    void Open(const std::string& text) {
        const auto read = wb::ReadWorkFile(text, "work.mpw");
        ASSERT_TRUE(std::holds_alternative<wb::WorkFile>(read));
        StorySession::Open(std::get<wb::WorkFile>(read).work);
    }
    std::string Trace() const {
        std::string text;
        const std::vector<int> numbers = wb::StepNumbers(story);
        const auto lines = wb::PresentTrace(story);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += wb::ToUtf8(wb::TraceLineText(lines[i], numbers[i])) + "\n";
        }
        return text;
    }
};

constexpr const char* kLoop = "format microprogram-workbench 1\n"
                              "addressing forced one\n"
                              "constant A 00000011\n"
                              "word 0 0 000111 000 00000001 00000000\n"  // CT1:=CT1+1, to 1
                              "word 1 0 001110 000 00000000 00000000\n"; // A:=A+B, to 0

TEST(Story, UndoRedoWalksStepsOfWork) {
    Session s;
    const wb::History::Parts started = wb::History::Encode(s.bench);
    // Typing in one entry is one step; a click ends it.
    s.Do(Type(Entry::Edit25, U"1"));
    s.Do(Type(Entry::Edit25, U"10"));
    s.Do(Type(Entry::Edit25, U"101"));
    const wb::History::Parts typed = wb::History::Encode(s.bench);
    s.Do(Type(Entry::Edit26, U"1"));
    EXPECT_EQ(s.story.history.Position(), 2u);
    wb::Undo(s.bench, s.story);
    EXPECT_EQ(wb::History::Encode(s.bench), typed);
    wb::Undo(s.bench, s.story);
    EXPECT_EQ(wb::History::Encode(s.bench), started);
    EXPECT_FALSE(wb::CanUndo(s.bench, s.story));
    wb::Redo(s.bench, s.story);
    EXPECT_EQ(wb::History::Encode(s.bench), typed);
    // Typing after an undo starts a step of its own, and the redoable one is gone.
    s.Do(Type(Entry::Edit25, U"1011"));
    EXPECT_FALSE(wb::CanRedo(s.bench, s.story));
    wb::Undo(s.bench, s.story);
    EXPECT_EQ(wb::History::Encode(s.bench), typed);
    // Opening a modeless window is no step of work, and an undo leaves it open.
    s.Do(Press(Shortcut::F1));
    EXPECT_EQ(s.story.history.Position(), 1u);
    wb::Undo(s.bench, s.story);
    EXPECT_TRUE(s.bench.panel.IsOpen(wb::Window::TForm2));
}

// Typing in "Поле МО", an action that changes no work, typing on: two steps, whatever the
// action was.
TEST(Story, AnyActionBetweenTypingEndsTheStep) {
    struct Case {
        const char* name;
        void (*act)(Session&);
    } const cases[] = {
        {"F1", [](Session& s) { s.Do(Press(Shortcut::F1)); }},
        {"Ctrl+M", [](Session& s) { s.Do(Press(Shortcut::CtrlM)); }},
        {"the designer opened and accepted unchanged",
         [](Session& s) {
             s.Do(Press(Shortcut::CtrlL));
             UserEvent accept;
             accept.kind = UserEvent::Kind::WindowButton;
             accept.window = wb::Window::TForm4;
             s.Do(accept);
         }},
        {"Ctrl+J",
         [](Session& s) {
             wb::EndTyping(s.story);
             wb::OpenTrace(s.bench);
             wb::Settle(s.bench, s.story);
         }},
        {"F9",
         [](Session& s) {
             wb::EndTyping(s.story);
             wb::SelfCheck(s.bench, wb::WorkFile{});
             wb::Settle(s.bench, s.story);
         }},
        {"Shift+F3 under natural addressing, which does nothing",
         [](Session& s) { s.Do(Press(Shortcut::ShiftF3)); }},
    };
    for (const Case& c : cases) {
        Session s;
        s.Do(Type(Entry::Edit24, U"1"));
        c.act(s);
        s.Do(Type(Entry::Edit24, U"11"));
        EXPECT_EQ(s.story.history.Position(), 2u) << c.name;
        wb::Undo(s.bench, s.story);
        EXPECT_EQ(s.bench.panel.TextOf(Entry::Edit24), U"1") << c.name;
    }
}

TEST(Story, AnEndlessRunIsOneStepAndItsWindowNeverComesBack) {
    Session s;
    s.Open(kLoop);
    s.Execute();
    const wb::History::Parts beforeRun = wb::History::Encode(s.bench);
    s.Do(Press(Shortcut::CtrlA));
    ASSERT_TRUE(s.bench.panel.IsOpen(wb::Window::TForm5));
    EXPECT_FALSE(wb::CanUndo(s.bench, s.story)) << "the error window holds the main window";
    s.Do(Press(Shortcut::CtrlT));
    wb::WindowButtonClick(s.bench, wb::Window::TForm5); // straight to the core, as the window does
    wb::Settle(s.bench, s.story);
    const auto trace = wb::PresentTrace(s.story);
    ASSERT_EQ(trace.size(), 255u);
    EXPECT_EQ(trace.back().outcome, wb::RunOutcome::EndlessLoop);
    wb::Undo(s.bench, s.story);
    EXPECT_EQ(wb::History::Encode(s.bench), beforeRun);
    EXPECT_FALSE(s.bench.panel.IsOpen(wb::Window::TForm5));
    EXPECT_TRUE(s.bench.panel.mainEnabled);
    EXPECT_TRUE(wb::PresentTrace(s.story).empty());
    wb::Redo(s.bench, s.story);
    EXPECT_FALSE(s.bench.panel.IsOpen(wb::Window::TForm5));
    EXPECT_EQ(wb::PresentTrace(s.story).size(), 255u);
}

// The trace window (Ctrl+J) and the self-check's window (F9): modeless, brought to the front by
// their key while open, refused while the designer holds the main window, closed by their
// button or close box whatever holds it.
TEST(ModelessWindows, TraceAndSelfCheckOpenComeToFrontAndClose) {
    const wb::WorkFile basis{};
    const struct {
        const char* name;
        wb::Window window;
        void (*open)(wb::Workbench&, const wb::WorkFile&);
    } cases[] = {
        {"trace", wb::Window::TForm8,
         [](wb::Workbench& b, const wb::WorkFile&) { wb::OpenTrace(b); }},
        {"self-check", wb::Window::TForm9,
         [](wb::Workbench& b, const wb::WorkFile& f) { wb::SelfCheck(b, f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const auto count = [&] { return s.bench.panel.openCount[wb::Index(c.window)]; };
        c.open(s.bench, basis);
        EXPECT_TRUE(s.bench.panel.IsOpen(c.window));
        EXPECT_TRUE(s.bench.panel.mainEnabled);
        c.open(s.bench, basis);
        EXPECT_EQ(count(), 2u) << "opened again: to the front";
        s.Do(Click(Control::SpeedButton3));
        c.open(s.bench, basis);
        EXPECT_EQ(count(), 2u) << "refused while the designer holds the main window";
        UserEvent close;
        close.kind = UserEvent::Kind::WindowClose;
        close.window = c.window;
        s.Do(close);
        EXPECT_FALSE(s.bench.panel.IsOpen(c.window));
        EXPECT_TRUE(s.bench.panel.IsOpen(wb::Window::TForm4)) << "the designer stays";
        wb::WindowButtonClick(s.bench, wb::Window::TForm4);
        c.open(s.bench, basis);
        EXPECT_EQ(count(), 3u);
        wb::WindowButtonClick(s.bench, c.window);
        EXPECT_FALSE(s.bench.panel.IsOpen(c.window));
    }
}

// "Проверка" holds the lines of the work as it stood at the last check, kept across a file
// opened meanwhile, as the trace window stays open; an undo or redo leaves both as they are.
TEST(ModelessWindows, StayOpenOverFilesUndoAndRedo) {
    Session s;
    const wb::WorkFile basis{};
    s.Do(Type(Entry::Edit25, U"101"));
    wb::OpenTrace(s.bench);
    ASSERT_TRUE(wb::SelfCheck(s.bench, basis));
    const std::vector<std::string> lines = s.bench.panel.checkLines;
    EXPECT_EQ(lines, wb::SelfCheckLines(wb::TakeWork(s.bench), basis));
    EXPECT_EQ(s.story.history.Position(), 1u) << "opening either is no step of work";
    s.Open(kLoop);
    for (wb::Window window : {wb::Window::TForm8, wb::Window::TForm9}) {
        EXPECT_TRUE(s.bench.panel.IsOpen(window)) << wb::NameOf(window);
        EXPECT_EQ(s.bench.panel.openCount[wb::Index(window)], 1u) << "not brought up again";
    }
    EXPECT_EQ(s.bench.panel.checkLines, lines);
    s.Execute();
    s.Do(Press(Shortcut::CtrlT));
    wb::WindowButtonClick(s.bench, wb::Window::TForm9);
    const wb::Panel before = s.bench.panel;
    wb::Undo(s.bench, s.story);
    EXPECT_TRUE(s.bench.panel.IsOpen(wb::Window::TForm8));
    EXPECT_FALSE(s.bench.panel.IsOpen(wb::Window::TForm9));
    EXPECT_EQ(s.bench.panel.openCount, before.openCount);
    EXPECT_EQ(s.bench.panel.checkLines, lines);
    wb::Redo(s.bench, s.story);
    EXPECT_EQ(s.bench.panel.windowShown, before.windowShown);
    // A file opened with both closed leaves them closed.
    wb::WindowButtonClick(s.bench, wb::Window::TForm8);
    s.Open(kLoop);
    EXPECT_FALSE(s.bench.panel.IsOpen(wb::Window::TForm8));
    EXPECT_FALSE(s.bench.panel.IsOpen(wb::Window::TForm9));
}

TEST(Story, TicksTraceReturnAndResetClears) {
    Session s;
    s.Open(kLoop);
    s.Execute();
    for (int i = 0; i < 3; ++i) {
        s.Do(Press(Shortcut::CtrlT));
    }
    EXPECT_EQ(s.Trace(), "001  000  000111 CT1:=CT1+1  → 001 (переход: Адрес 1)  CT1: 0 → 1\n"
                         "002  001  001110 A:=A+B  → 000 (переход: Адрес 1)\n"
                         "003  000  000111 CT1:=CT1+1  → 001 (переход: Адрес 1)  CT1: 1 → 2\n");
    const wb::Workbench afterThree = s.bench;
    wb::Workbench undone = s.bench;
    wb::Story copy = s.story;
    wb::Undo(undone, copy);
    wb::Undo(undone, copy);
    wb::ReturnToLine(s.bench, s.story, 0);
    EXPECT_EQ(wb::History::Encode(s.bench), wb::History::Encode(undone));
    EXPECT_EQ(wb::PresentTrace(s.story).size(), 1u);
    EXPECT_TRUE(wb::CanRedo(s.bench, s.story));
    wb::Redo(s.bench, s.story);
    wb::Redo(s.bench, s.story);
    EXPECT_EQ(s.bench, afterThree);
    // The last tick marked the address and CT1, nothing else.
    EXPECT_TRUE(s.story.marked[wb::Index(Entry::Edit5)]);
    EXPECT_TRUE(s.story.marked[wb::Index(Entry::Edit1)]);
    EXPECT_FALSE(s.story.marked[wb::Index(Entry::Edit2)]);
    // A reset starts the trace again; undoing it brings the trace back.
    s.Do(Press(Shortcut::CtrlR));
    EXPECT_TRUE(wb::PresentTrace(s.story).empty());
    EXPECT_TRUE(s.story.marked[wb::Index(Entry::Edit5)]);
    wb::Undo(s.bench, s.story);
    EXPECT_EQ(wb::PresentTrace(s.story).size(), 3u);
    // Typing marks no view.
    s.Do(Type(Entry::Edit25, U"1"));
    for (wb::Entry view : wb::kMarkedViews) {
        EXPECT_FALSE(s.story.marked[wb::Index(view)]);
    }
}

// A long session keeps the story's bound: the oldest states go first, with the lines only they
// could return to, and the trace's first row says how many of its lines went.
TEST(Story, KeepsItsBoundOfStepsAndLinesDroppingTheOldest) {
    Session s;
    s.story.kept = 10;
    s.Open(kLoop);
    s.Execute();
    std::vector<wb::History::Parts> afterTick;
    for (int i = 0; i < 30; ++i) {
        s.Do(Press(Shortcut::CtrlT));
        afterTick.push_back(wb::History::Encode(s.bench));
    }
    // Ten lines kept, the ticks 21 to 30, and the states after them.
    EXPECT_EQ(s.story.lines.size(), 10u);
    EXPECT_LE(s.story.history.Size(), 10u);
    ASSERT_EQ(wb::PresentLineCount(s.story), 10u);
    ASSERT_EQ(wb::TraceRowCount(s.story), 11u);
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, 0)),
              "Ранние строки отброшены (20): стенд хранит последние 10 шагов и строк журнала");
    // The numbers go on from the dropped lines'.
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, 1)).substr(0, 5), "021  ");
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, 10)).substr(0, 5), "030  ");
    // The first row does nothing; the first line returns to the oldest state kept.
    wb::ReturnToRow(s.bench, s.story, 0);
    EXPECT_EQ(wb::History::Encode(s.bench), afterTick[29]);
    wb::ReturnToRow(s.bench, s.story, 1);
    EXPECT_EQ(wb::History::Encode(s.bench), afterTick[20]);
    EXPECT_FALSE(wb::CanUndo(s.bench, s.story));
    wb::Redo(s.bench, s.story);
    EXPECT_EQ(wb::History::Encode(s.bench), afterTick[21]);
    // A tick after the undos drops the redoable states, and numbers on from the present line.
    s.Do(Press(Shortcut::CtrlT));
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, wb::TraceRowCount(s.story) - 1)).substr(0, 5),
              "023  ");
    // A reset leaves the dropped lines behind: nothing to say then.
    s.Do(Press(Shortcut::CtrlR));
    EXPECT_EQ(wb::TraceRowCount(s.story), 0u);
    s.Do(Press(Shortcut::CtrlT));
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, 0)).substr(0, 5), "001  ");
}

// A run of 255 lines is one step: the lines bound drops whole states of runs.
TEST(Story, KeepsItsBoundOfLinesOverRuns) {
    Session s;
    s.story.kept = 300;
    s.Open(kLoop);
    s.Execute();
    for (int i = 0; i < 3; ++i) {
        s.Do(Press(Shortcut::CtrlA));
        wb::WindowButtonClick(s.bench, wb::Window::TForm5);
        wb::Settle(s.bench, s.story);
        EXPECT_LE(s.story.lines.size(), 300u);
    }
    // The last run's lines alone, under the row that says the two before it went.
    EXPECT_EQ(wb::PresentLineCount(s.story), 255u);
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, 0)),
              "Ранние строки отброшены (510): стенд хранит последние 300 шагов и строк журнала");
    EXPECT_EQ(wb::ToUtf8(wb::TraceRowText(s.story, 1)).substr(0, 5), "509  ");
    wb::ReturnToRow(s.bench, s.story, 1);
    EXPECT_FALSE(wb::CanUndo(s.bench, s.story));
}

// Every row fits the width the views give all rows: a number of ten digits, the longest
// mnemonic, two changes of a memory cell.
TEST(Story, NoRowIsWiderThanTheRowsWidth) {
    wb::TraceLine line;
    line.address = 255;
    line.condition = 3;
    line.next = 255;
    line.why = wb::NextWhy::Address1Plus1;
    line.changeCount = 2;
    line.changes = {wb::TraceChange{wb::TraceChange::What::MemoryWrite, 255, 255, 255},
                    wb::TraceChange{wb::TraceChange::What::RgA, 0, 255, 255}};
    std::size_t widest = 0;
    for (std::uint32_t bits = 0; bits < 64; ++bits) {
        line.word = bits << wb::LayoutOf(wb::WordField::Mo).lowCell;
        widest = std::max(widest, wb::TraceLineText(line, 2'147'483'647).size());
    }
    EXPECT_LE(widest, wb::TraceRowMostChars());
    EXPECT_LE(wb::TraceRowMostChars(), 150u) << "rows scroll far past every line's end";
}

// A run that stops on an invalid command marks what it changed while "неверная команда" waits
// for its OK, and the OK keeps the marks.
TEST(Story, ARunEndingInAnErrorWindowMarksItsChangesAtOnce) {
    Session s;
    s.Open("format microprogram-workbench 1\n"
           "constant A 00000101\n"
           "word 0 0 000001 000 00000000 00000000\n"   // A(1:8):=const
           "word 1 0 011110 000 00000000 00000000\n"); // MO 30: no microoperation
    s.Execute();
    s.Do(Press(Shortcut::CtrlA));
    ASSERT_TRUE(s.bench.panel.IsOpen(wb::Window::TForm6));
    EXPECT_EQ(s.bench.panel.TextOf(Entry::Edit2), U"5");
    EXPECT_TRUE(s.story.marked[wb::Index(Entry::Edit2)]) << "RG A, 0 → 5";
    EXPECT_FALSE(s.story.marked[wb::Index(Entry::Edit3)]) << "RG B stays 0";
    const auto marked = s.story.marked;
    UserEvent ok;
    ok.kind = UserEvent::Kind::WindowButton;
    ok.window = wb::Window::TForm6;
    s.Do(ok);
    EXPECT_EQ(s.story.marked, marked);
}

// The next-address rule with its reason gives the rule's own address in every state.
TEST(Story, ExplainedNextAddressIsTheRulesAddress) {
    for (unsigned rules = 0; rules < 8; ++rules) {
        const wb::AddressRules r{(rules & 1) != 0, (rules & 2) != 0, (rules & 4) != 0};
        for (unsigned ou = 0; ou < 2; ++ou) {
            for (unsigned lu = 0; lu < 8; ++lu) {
                for (bool holds : {false, true}) {
                    for (const std::uint8_t address :
                         {std::uint8_t{0}, std::uint8_t{7}, std::uint8_t{254}}) {
                        const std::uint32_t bits = (ou << 25) | (lu << 16) | (9u << 8) | 200u;
                        const auto word = wb::MicroInstruction::FromBits(bits);
                        const auto h = [holds](int) { return holds; };
                        const wb::ExplainedNext e = wb::ExplainNextAddress(word, address, r, h);
                        EXPECT_EQ(e.next, wb::NextAddressOf(word, address, r, h));
                        EXPECT_EQ(e.condition, lu >= 1 && lu <= 3 ? lu : 0u);
                    }
                }
            }
        }
    }
}

// The worked examples' runs, line by line, against the golden file.
TEST(Story, WorkedExamplesTraceAsWorkedByHand) {
    std::string all;
    for (const char* name : {"copy", "larger", "multiply", "ones", "sum", "swap"}) {
        const std::string path = std::string(EXAMPLES_DIR) + "/" + name + ".mpw";
        const auto bytes = wb::ReadFileBytes(path, wb::kMaxWorkFileBytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(bytes)) << path;
        Session s;
        s.Open(std::get<std::string>(bytes));
        s.Execute();
        s.Do(Press(Shortcut::CtrlA));
        all += std::string("# ") + name + ".mpw\n" + s.Trace();
    }
    const std::string golden = std::string(GOLDEN_DIR) + "/trace_examples.txt";
    if (std::getenv("WORKBENCH_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << all;
    }
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(all, expected.str());
}

} // namespace
