// The accessible names: every control a screen reader stops at is named, the names quote the
// captions a sighted student reads byte for byte, and the designer's boxes and the reference
// list are named from the core's tables.
#include "accessible_names.h"

#include "conditions.h"
#include "reference_list.h"
#include "text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using wblayout::AccessibleControl;
using wblayout::Kind;

TEST(AccessibleNames, EveryControlIsNamedOnceInItsWindow) {
    for (const wblayout::Window* window : wblayout::AllWindows()) {
        // The set is made anew for each window, so two windows may use the same name.
        std::set<std::string> names;
        for (const AccessibleControl& control : wblayout::AccessibleControls(*window)) {
            EXPECT_FALSE(control.accessibleName.empty()) << window->name << " " << control.name;
            // Two controls of one name would be told apart by their descriptions.
            EXPECT_TRUE(names.insert(control.accessibleName + "|" + control.description).second)
                << window->name << " " << control.accessibleName;
        }
    }
}

// An entry's name quotes the caption beside it or over it: a look-alike letter typed into the
// name (a Cyrillic "А" in "RG A") would not match the caption's bytes.
TEST(AccessibleNames, MainWindowEntriesQuoteACaptionOfTheWindow) {
    const wblayout::Window& window = wblayout::MainWindowLayout();
    std::set<std::string> captions;
    for (const wblayout::Control& row : window.controls) {
        // Empty captions are left out because find("") succeeds in any string: a single one would
        // make every entry count as quoting a caption.
        if ((row.kind == Kind::Label || row.kind == Kind::GroupBox || row.kind == Kind::Block) &&
            !row.caption.empty()) {
            captions.insert(std::string(row.caption));
        }
    }
    for (const AccessibleControl& control : wblayout::AccessibleControls(window)) {
        if (control.kind != Kind::Entry) {
            continue;
        }
        bool quoted = false;
        for (const std::string& caption : captions) {
            // The caption may stand anywhere in the name, and one match is enough. The comparison
            // is by bytes, so letters that merely look the same do not match.
            quoted = quoted || control.accessibleName.find(caption) != std::string::npos;
        }
        EXPECT_TRUE(quoted) << control.name << " \"" << control.accessibleName << "\"";
    }
}

TEST(AccessibleNames, AboutStripIsNamedAsTheWindowItOpensAndSaysItsKey) {
    for (const AccessibleControl& control :
         wblayout::AccessibleControls(wblayout::MainWindowLayout())) {
        if (control.name == "SpeedButton4") {
            // The expected name is read from the other window's layout, so the strip and the title
            // must change together.
            EXPECT_EQ(control.accessibleName, wblayout::AboutWindowLayout().title);
            EXPECT_NE(control.description.find("Ctrl+I"), std::string::npos);
        }
    }
}

TEST(AccessibleNames, DesignerBoxesAreTheCoresTermsInScanOrder) {
    const auto controls = wblayout::AccessibleControls(wblayout::DesignerWindowLayout());
    // Counts the check boxes alone; the number of those already seen is the index from which the
    // condition and position are worked out.
    std::size_t boxes = 0;
    for (const AccessibleControl& control : controls) {
        if (control.kind != Kind::CheckBox) {
            continue;
        }
        // The boxes run through all positions of one condition before the next begins. With 44
        // positions, box 87 gives condition 1 and position 43, so its name starts with "X2: ", as
        // the shown number is one higher than the index.
        const int condition = static_cast<int>(boxes) / wb::kGridPositions;
        const int position = static_cast<int>(boxes) % wb::kGridPositions;
        EXPECT_EQ(control.accessibleName,
                  "X" + std::to_string(condition + 1) + ": " + wb::ToUtf8(wb::TermText(position)));
        ++boxes;
    }
    // The loop checks just the boxes it meets, so a list cut short would pass without this count.
    EXPECT_EQ(boxes, static_cast<std::size_t>(wb::kConditionCount * wb::kGridPositions));
    // The names above are compared with text built from the core's own terms; these two literals
    // also pin the spelling, at the first box of X1 and the last of X2.
    EXPECT_EQ(wblayout::DesignerBox(*wblayout::DesignerWindowLayout().boxes, 0, 0).accessibleName,
              "X1: A[0]");
    EXPECT_EQ(wblayout::DesignerBox(*wblayout::DesignerWindowLayout().boxes, 1, 43).name,
              "X2_notCT2_4");
}

// The list of the reference lines holds them all, in the core's order, inside its place.
TEST(AccessibleNames, ReferenceListHoldsTheCoresLinesWithinItsPlace) {
    const wblayout::Window& window = wblayout::ReferenceWindowLayout();
    for (const AccessibleControl& control : wblayout::AccessibleControls(window)) {
        if (control.kind != Kind::Lines) {
            continue;
        }
        const auto lines = wb::ReferenceLines();
        // This has to be an ASSERT: the loop below indexes the items by the core's line count and
        // would read past the end of a shorter list.
        ASSERT_EQ(control.items.size(), lines.size());
        const wblayout::LineGrid& grid = *window.lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(control.items[i], wb::ToUtf8(lines[i].text));
            // A line's corner is the first line's corner moved by whole steps, so column 0 and row
            // 0 give the first line's own place.
            const int left = grid.first.left + grid.columnStep * lines[i].column;
            const int top = grid.first.top + grid.rowStep * lines[i].row;
            // All four edges are tested, with the first line's size used for each line. A line
            // that just touches the edge of the list still counts as inside.
            EXPECT_TRUE(left >= control.place.left && top >= control.place.top &&
                        left + grid.first.width <= control.place.left + control.place.width &&
                        top + grid.first.height <= control.place.top + control.place.height)
                << control.items[i];
        }
    }
}

TEST(AccessibleNames, ErrorWindowsAreAlertsReadByTheirLines) {
    // The spoken name is written out here instead of being read from the layout, so any change to
    // it fails this test. A window that is no alert, such as the About window below, goes by its
    // title.
    EXPECT_EQ(wblayout::AccessibleWindowName(wblayout::BadCommandWindowLayout()),
              "ОШИБКА! неверная команда");
    EXPECT_TRUE(wblayout::EndlessLoopWindowLayout().alert);
    EXPECT_FALSE(wblayout::AboutWindowLayout().alert);
    EXPECT_EQ(wblayout::AccessibleWindowName(wblayout::AboutWindowLayout()),
              wblayout::AboutWindowLayout().title);
}

// A box is given as {condition, position}, both from 0. The groups of the three conditions lie
// side by side, so Left and Right cross from one condition to the next within a row, while Up and
// Down stay in one condition. Where there is no neighbour the box itself comes back; nothing wraps
// round.
TEST(DesignerBoxBeside, ArrowsFollowTheGridAsItLies) {
    using wblayout::BoxAt;
    using wblayout::Step;
    // Positions: RG A 0..7, RG B 8..15, RG C 16..23, CT1 24..28, неCT1 29..33, CT2 34..38,
    // неCT2 39..43.
    const struct {
        const char* name;
        // Vertical steps keep the bit within the row, cut to the row's length: 23 is bit 7 of RG
        // C, and CT1 below ends at bit 4, so Down gives 24 + 4 = 28. Up from 28 keeps bit 4 and
        // gives 16 + 4 = 20, not the 23 it may have come from.
        BoxAt from;
        Step step;
        BoxAt to;
    } cases[] = {
        {"right along a row", {0, 0}, Step::Right, {0, 1}},
        {"right off a group's end into the next group's row", {0, 7}, Step::Right, {1, 0}},
        {"right at the last group's end stays", {2, 43}, Step::Right, {2, 43}},
        {"left off a group's start into the previous group's row end",
         {1, 24},
         Step::Left,
         {0, 28}},
        {"left at the first group's start stays", {0, 8}, Step::Left, {0, 8}},
        {"down keeps the bit", {0, 3}, Step::Down, {0, 11}},
        {"down onto a shorter row takes its last bit", {0, 23}, Step::Down, {0, 28}},
        {"up from a short row keeps the bit", {0, 28}, Step::Up, {0, 20}},
        {"up at the top row stays", {1, 5}, Step::Up, {1, 5}},
        {"down at the bottom row stays", {2, 40}, Step::Down, {2, 40}},
    };
    // EXPECT lets the remaining cases run after a failure, and the case's name tells which step
    // went wrong.
    for (const auto& c : cases) {
        EXPECT_EQ(wblayout::DesignerBoxBeside(c.from, c.step), c.to) << c.name;
    }
}

} // namespace
