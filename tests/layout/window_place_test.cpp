// Where a window read beside the main window opens, and how large: a corner clear of it, else
// the strip beside it with the most room, else its least size where it covers least.
#include "window_place.h"

#include <gtest/gtest.h>

namespace {

using wblayout::Rect;
using wblayout::Size;

TEST(ClearCorner, LeavesTheMainWindowInViewOpeningSmallerOrBesideIt) {
    // The desktop's trace with a window manager's frame (770 × 449, at least 370 × 189), and
    // the page's with its border and title bar (762 × 446, at least 362 × 186).
    constexpr Size kDesktop{770, 449};
    constexpr Size kDesktopLeast{370, 189};
    constexpr Size kPage{762, 446};
    constexpr Size kPageLeast{362, 186};
    struct Case {
        const char* name;
        Rect area;
        Rect main;
        Size size;
        Size least;
        Rect at;
    } const cases[] = {
        {"the page at 1280 × 900: the bottom left corner is clear",
         {0, 0, 1280, 848},
         {8, 8, 614, 372},
         kPage,
         kPageLeast,
         {0, 402, 762, 446}},
        {"a main window in a corner: the top left is clear",
         {0, 0, 1920, 1080},
         {1200, 600, 700, 450},
         kDesktop,
         kDesktopLeast,
         {0, 0, 770, 449}},
        // At 1024 × 700 every corner covers the controls: below the main window, lower.
        {"the page at 1024 × 700: below it, lower",
         {0, 0, 1024, 669},
         {8, 8, 614, 372},
         kPage,
         kPageLeast,
         {8, 380, 762, 289}},
        {"centred on 1600 × 1000: below it, lower",
         {0, 0, 1600, 1000},
         {489, 300, 622, 399},
         kDesktop,
         kDesktopLeast,
         {489, 699, 770, 301}},
        {"centred on 1920 × 1080: right of it, narrower",
         {0, 0, 1920, 1080},
         {649, 340, 622, 399},
         kDesktop,
         kDesktopLeast,
         {1271, 340, 649, 449}},
        {"an offset area: above it, where the room is greatest",
         {100, 30, 1180, 994},
         {430, 329, 622, 399},
         kDesktop,
         kDesktopLeast,
         {430, 30, 770, 299}},
        // No strip holds its least size: the least size, where it covers least.
        {"too small a screen",
         {0, 0, 640, 400},
         {0, 0, 612, 370},
         kDesktop,
         kDesktopLeast,
         {270, 211, 370, 189}},
    };
    for (const Case& c : cases) {
        const Rect at = wblayout::ClearCorner(c.area, c.size.width, c.size.height, c.main, c.least);
        EXPECT_EQ(at.left, c.at.left) << c.name;
        EXPECT_EQ(at.top, c.at.top) << c.name;
        EXPECT_EQ(at.width, c.at.width) << c.name;
        EXPECT_EQ(at.height, c.at.height) << c.name;
    }
}

} // namespace
