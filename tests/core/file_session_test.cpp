// The open file's session both editions keep: what opening, saving and a refused file do to the
// basis and the caption's origin, and the failure messages.
#include "file_session.h"

#include "session.h"

#include "open_work.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The leading comment is there so that the tests can see whether it survives a save.
constexpr const char* kWork = "# my comment\n"
                              "format microprogram-workbench 1\n"
                              "addressing natural\n"
                              "memory 3 00000101\n";

TEST(FileSession, AnExampleOpensAsANewWorkThatTheFirstSaveNames) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::FileSession session;
    // The last argument marks the file as an example: its name is kept as a suggestion, but the
    // first save still asks for one.
    const wb::OpenResult opened = wb::OpenFileText(bench, session, kWork, "sum.mpw", true);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(session.origin.file, "sum.mpw");
    EXPECT_TRUE(session.origin.example);
    EXPECT_TRUE(wb::SaveAsksName(session.origin));
    EXPECT_EQ(wb::SuggestedName(session), "sum.mpw");
    // Opening makes the loaded work the basis for comparison, so nothing counts as changed yet.
    EXPECT_FALSE(wb::Differs(session, bench));

    // Saved under a name: the work is that file's, its author's comment kept for the next save.
    const std::string text = wb::TextToSave(session, bench);
    // rfind from position 0 can match at the start alone, so this tests how the text begins.
    EXPECT_EQ(text.rfind("# my comment\n", 0), 0u) << text;
    wb::Saved(session, bench, text, "mine.mpw");
    EXPECT_EQ(session.origin.file, "mine.mpw");
    EXPECT_FALSE(session.origin.example);
    EXPECT_FALSE(wb::SaveAsksName(session.origin));
    // Saving must not alter the work: a second save without changes gives the same bytes.
    EXPECT_EQ(wb::TextToSave(session, bench), text);
}

TEST(FileSession, ARefusedFileLeavesTheSessionAndNamesTheLine) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::FileSession session;
    ASSERT_TRUE(wb::OpenFileText(bench, session, kWork, "first.mpw", false).opened);
    const wb::OpenResult refused = wb::OpenFileText(
        bench, session, "format microprogram-workbench 1\nmemory 99 1\n", "bad\n.mpw", false);
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.message.rfind("Файл «bad\\n.mpw» не открыт, работа не изменилась.\n\n", 0),
              0u)
        << refused.message;
    EXPECT_NE(refused.reason.find(":2:"), std::string::npos) << refused.reason;
    EXPECT_EQ(session.origin.file, "first.mpw");
    // The work still matches the first file, so nothing of the refused text reached the bench or
    // the basis.
    EXPECT_FALSE(wb::Differs(session, bench));
}

TEST(FileSession, NothingIsReadWhileTheMainWindowIsDisabled) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    // With this window open the call must return before reading: kWork is valid, yet it is not
    // opened, and the empty message gives the caller nothing to show.
    bench.panel.Open(wb::Window::TForm4);
    wb::FileSession session;
    const wb::OpenResult result = wb::OpenFileText(bench, session, kWork, "mine.mpw", false);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(session.origin.file, "");
}

TEST(FileSession, SaveFailuresNameTheFileAndTheReason) {
    struct Case {
        const char* word;
        const char* message;
    };
    // The last word is not a known one and must fall back to the general reason. The escape byte
    // in the name is shown as \x1B throughout.
    const Case cases[] = {
        {"permission", "Файл «a\\x1B.mpw» не сохранён: нет прав на запись."},
        {"space", "Файл «a\\x1B.mpw» не сохранён: не хватает места на диске."},
        {"noFolder", "Файл «a\\x1B.mpw» не сохранён: такой папки нет."},
        {"no such word", "Файл «a\\x1B.mpw» не сохранён: файл не записан."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::SaveFailure("a\x1b.mpw", wb::WriteFailureNamed(c.word)), c.message) << c.word;
    }
}

} // namespace
