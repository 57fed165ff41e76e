/*
 * Checks the window caption made from a title and the origin of the work, which is a file name and
 * a flag for an example. WorkCaption leaves the mark "[*]" in its text, and MarkChanged turns that
 * into "*" or removes it, so most of these tests run the two in that order. The same origin also
 * decides whether saving has to ask for a name.
 */
#include "work_caption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kTitle = "Микропрограммный автомат — учебный стенд";

TEST(WorkCaption, NamesTheFileTheExampleOrNeither) {
    // An origin without a file gives the title with the mark at its end; otherwise the name comes
    // first and the mark follows it directly, before the dash.
    struct Case {
        wb::WorkOrigin origin;
        std::string caption;
    };
    const Case cases[] = {
        {{}, std::string(kTitle) + "[*]"},
        {{"mine.mpw", false}, std::string("mine.mpw[*] — ") + kTitle},
        {{"sum.mpw", true}, std::string("Новая работа по примеру sum.mpw[*] — ") + kTitle},
        // A name is shown with its control characters escaped.
        {{"a\nFAIL\x1b[31m.mpw", false}, std::string("a\\nFAIL\\x1B[31m.mpw[*] — ") + kTitle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::WorkCaption(kTitle, c.origin), c.caption) << c.origin.file;
    }
}

TEST(WorkCaption, TheMarkShowsOnlyWhileTheWorkDiffers) {
    const std::string caption = wb::WorkCaption(kTitle, {"mine.mpw", false});
    EXPECT_EQ(wb::MarkChanged(caption, true), std::string("mine.mpw* — ") + kTitle);
    EXPECT_EQ(wb::MarkChanged(caption, false), std::string("mine.mpw — ") + kTitle);
    // A "[*]" in a file's name is the name's, not the mark.
    const std::string odd = wb::WorkCaption(kTitle, {"x[*]y.mpw", false});
    EXPECT_EQ(wb::MarkChanged(odd, false), std::string("x[*]y.mpw — ") + kTitle);
    EXPECT_EQ(wb::MarkChanged(odd, true), std::string("x[*]y.mpw* — ") + kTitle);
}

// Here a literal "[*]" touches the mark with nothing between them. For the name x[*] the unchanged
// caption must still show x[*], and the changed one adds a single star, x[*]*.
TEST(WorkCaption, ALiteralMarkRightBeforeTheMarkKeepsBoth) {
    struct Case {
        const char* what;
        std::string title;
        wb::WorkOrigin origin;
        std::string unchanged;
        std::string changed;
    };
    const Case cases[] = {
        {"a name ending in [*]",
         kTitle,
         {"x[*]", false},
         std::string("x[*] — ") + kTitle,
         std::string("x[*]* — ") + kTitle},
        {"a name ending in [*][*]",
         kTitle,
         {"x[*][*]", false},
         std::string("x[*][*] — ") + kTitle,
         std::string("x[*][*]* — ") + kTitle},
        {"an example's name ending in [*]",
         kTitle,
         {"x[*]", true},
         std::string("Новая работа по примеру x[*] — ") + kTitle,
         std::string("Новая работа по примеру x[*]* — ") + kTitle},
        {"new work under a title ending in [*]", "T[*]", {}, "T[*]", "T[*]*"},
    };
    for (const Case& c : cases) {
        const std::string caption = wb::WorkCaption(c.title, c.origin);
        EXPECT_EQ(wb::MarkChanged(caption, false), c.unchanged) << c.what;
        EXPECT_EQ(wb::MarkChanged(caption, true), c.changed) << c.what;
    }
}

// A file name alone is not enough to save without asking: the example has one too, and its flag
// makes the difference.
TEST(WorkCaption, SaveAsksANameForNewWorkAndExamples) {
    EXPECT_TRUE(wb::SaveAsksName({}));
    EXPECT_TRUE(wb::SaveAsksName({"sum.mpw", true}));
    EXPECT_FALSE(wb::SaveAsksName({"mine.mpw", false}));
}

TEST(WorkCaption, TheRefusalNamesTheFileEscaped) {
    EXPECT_EQ(wb::OpenRefusal("a\tb.mpw"), "Файл «a\\tb.mpw» не открыт, работа не изменилась.");
}

} // namespace
