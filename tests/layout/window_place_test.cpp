// Where a window read beside the main window opens: the corner that covers least of it.
#include "window_place.h"

#include <gtest/gtest.h>

namespace {

using wblayout::Rect;

TEST(ClearCorner, TakesTheCornerThatCoversLeastOfTheMainWindow) {
    struct Case {
        const char* name;
        Rect area;
        Rect main;
        int left, top;
    } const cases[] = {
        // The trace (770 × 449 framed) beside a main window centred on a 1280 × 1024 screen:
        // every corner covers about as much, and the top left comes first.
        {"centred on the screen", {0, 0, 1280, 1024}, {329, 312, 622, 399}, 0, 0},
        // The page's main window stands at the top left: the bottom left covers none of it.
        {"the page's, at the top left", {0, 0, 1280, 848}, {8, 8, 614, 372}, 0, 399},
        // Of a main window at the bottom right, the top left covers nothing.
        {"the main window in a corner", {0, 0, 1920, 1080}, {1200, 600, 700, 450}, 0, 0},
        // A main window at the top left of a small area: the bottom right covers least.
        {"the least at the bottom right", {0, 0, 1000, 700}, {0, 0, 600, 400}, 230, 251},
        // A screen's free area need not start at 0, 0; a window larger than it stays inside
        // its top left.
        {"an offset area", {100, 30, 1180, 994}, {430, 329, 622, 399}, 100, 30},
        {"too small a screen", {0, 0, 640, 400}, {0, 0, 612, 370}, 0, 0},
    };
    for (const Case& c : cases) {
        const Rect at = wblayout::ClearCorner(c.area, 770, 449, c.main);
        EXPECT_EQ(at.left, c.left) << c.name;
        EXPECT_EQ(at.top, c.top) << c.name;
        EXPECT_EQ(at.width, 770) << c.name;
        EXPECT_EQ(at.height, 449) << c.name;
    }
}

} // namespace
