// "Сохранить изменения в …?" before another work replaces one that differs from its file: when
// it asks, what it says, and what each answer leaves the edition to do.
#include "save_question.h"

#include "user_events.h"
#include "workbench.h"

#include <gtest/gtest.h>

namespace {

using wb::ReplaceStep;
using wb::SaveAnswer;
using wb::Window;

// A file session whose basis is the started workbench's work, or one that differs from it.
wb::FileSession Session(wb::WorkOrigin origin) {
    // The default WorkFile stands for the started workbench's work, so only the origin varies
    // between callers.
    return {wb::WorkFile{}, std::move(origin)};
}
wb::FileSession Changed(wb::WorkOrigin origin) {
    wb::FileSession session = Session(std::move(origin));
    // One bit of constant A is enough to count as a change. The basis is altered and not the
    // bench, so the bench stays exactly as started.
    session.basis.work.constA.SetBits(1);
    return session;
}

// A bench of its own for each caller, since asking opens a window and holds the main one.
wb::Workbench Started() {
    wb::Workbench bench;
    wb::StartUp(bench);
    return bench;
}

TEST(SaveQuestion, AsksOnlyWhileTheWorkDiffersAndTheMainWindowIsFree) {
    wb::Workbench bench = Started();
    // The work equals its basis, so nothing would be lost: the replacement may go ahead and no
    // window opens.
    EXPECT_EQ(wb::AskBeforeReplacing(bench, Session({"sum.mpw", false})), ReplaceStep::Replace);
    EXPECT_FALSE(bench.panel.IsOpen(Window::SaveQuestion));

    // The work handed in below does differ, so Keep comes from the held main window alone.
    wb::UserClick(bench, wb::Control::SpeedButton3); // the designer holds the main window
    EXPECT_EQ(wb::AskBeforeReplacing(bench, Changed({"sum.mpw", false})), ReplaceStep::Keep);
    EXPECT_FALSE(bench.panel.IsOpen(Window::SaveQuestion));
    // Closing the designer frees the main window; otherwise the next question would be turned down
    // as well.
    wb::WindowButtonClick(bench, Window::TForm4);

    // Both conditions are met now: Wait means that the question is open and the step depends on
    // its answer.
    EXPECT_EQ(wb::AskBeforeReplacing(bench, Changed({"sum.mpw", false})), ReplaceStep::Wait);
    EXPECT_TRUE(bench.panel.IsOpen(Window::SaveQuestion));
    EXPECT_FALSE(bench.panel.mainEnabled);
    EXPECT_EQ(wb::WindowHoldingMain(bench), Window::SaveQuestion);
    EXPECT_EQ(bench.panel.saveQuestion, "Сохранить изменения в sum.mpw?");
    // Asked again while it is open: the main window is held, nothing more.
    EXPECT_EQ(wb::AskBeforeReplacing(bench, Changed({"other.mpw", false})), ReplaceStep::Keep);
    // The second request named other.mpw, so the unchanged text shows that it did not overwrite
    // the open question.
    EXPECT_EQ(bench.panel.saveQuestion, "Сохранить изменения в sum.mpw?");
}

TEST(SaveQuestion, EachAnswerClosesItAndSaysWhatFollows) {
    // Each way of answering is a function that writes its step through a reference, so that ways
    // which yield no step of their own fit the same table.
    struct Case {
        const char* name;
        void (*answer)(wb::Workbench&, ReplaceStep&);
        ReplaceStep step;
    } const cases[] = {
        {"Сохранить",
         [](wb::Workbench& b, ReplaceStep& s) { s = wb::AnswerSaveQuestion(b, SaveAnswer::Save); },
         ReplaceStep::SaveThenReplace},
        {"Не сохранять",
         [](wb::Workbench& b, ReplaceStep& s) {
             s = wb::AnswerSaveQuestion(b, SaveAnswer::DontSave);
         },
         ReplaceStep::Replace},
        {"Отмена",
         [](wb::Workbench& b, ReplaceStep& s) {
             s = wb::AnswerSaveQuestion(b, SaveAnswer::Cancel);
         },
         ReplaceStep::Keep},
        {"Escape",
         [](wb::Workbench& b, ReplaceStep& s) {
             // This way yields no step, so the row supplies Keep itself; what it tests is the
             // closed window, the freed main window and the untouched work.
             wb::WindowButtonClick(b, Window::SaveQuestion);
             s = ReplaceStep::Keep;
         },
         ReplaceStep::Keep},
        {"the close box",
         [](wb::Workbench& b, ReplaceStep& s) {
             wb::WindowCloseRequest(b, Window::SaveQuestion);
             s = ReplaceStep::Keep;
         },
         ReplaceStep::Keep},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = Started();
        // The typed constant makes the work differ from the default session's basis, without which
        // no question would open.
        wb::UserEdit(bench, wb::Entry::Edit25, U"101");
        ASSERT_EQ(wb::AskBeforeReplacing(bench, wb::FileSession{}), ReplaceStep::Wait);
        // Copied while the question is open. Comparing with it shows that an answer changes
        // neither machine nor texts: saving and replacing are left to the caller, who acts on the
        // returned step.
        const wb::Workbench asked = bench;
        ReplaceStep step = ReplaceStep::Wait;
        c.answer(bench, step);
        EXPECT_EQ(step, c.step) << c.name;
        EXPECT_FALSE(bench.panel.IsOpen(Window::SaveQuestion)) << c.name;
        EXPECT_TRUE(bench.panel.mainEnabled) << c.name;
        EXPECT_EQ(bench.machine, asked.machine) << c.name;
        EXPECT_EQ(bench.panel.Texts(), asked.panel.Texts()) << c.name;
        // With no question open, even Save gives Keep, so a repeated answer cannot start a second
        // save or replacement.
        EXPECT_EQ(wb::AnswerSaveQuestion(bench, SaveAnswer::Save), ReplaceStep::Keep)
            << c.name << ": answered once";
    }
}

TEST(SaveQuestion, NamesTheWorkItWouldSave) {
    // An empty origin has no file name, so the text speaks of a new work; the flag set to true
    // marks a work begun from an example.
    EXPECT_EQ(wb::SaveQuestionText({}), "Сохранить изменения в новой работе?");
    EXPECT_EQ(wb::SaveQuestionText({"sum.mpw", true}),
              "Сохранить изменения в новой работе по примеру sum.mpw?");
    // The line break in the name is shown as a backslash and the letter n, which keeps the
    // question on one line.
    EXPECT_EQ(wb::SaveQuestionText({"a\nb.mpw", false}), "Сохранить изменения в a\\nb.mpw?");
    // The buttons by their names in the window's table.
    EXPECT_EQ(wb::SaveAnswerNamed("Save"), SaveAnswer::Save);
    EXPECT_EQ(wb::SaveAnswerNamed("DontSave"), SaveAnswer::DontSave);
    EXPECT_EQ(wb::SaveAnswerNamed("Cancel"), SaveAnswer::Cancel);
    // An unknown name gives no answer at all, not a default one.
    EXPECT_EQ(wb::SaveAnswerNamed("OK"), std::nullopt);
}

} // namespace
