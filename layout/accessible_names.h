#pragma once

// What a screen reader meets in each window, from the layout tables and, for the designer's
// boxes and the reference list's lines, from the core's own tables: both editions name their
// controls from here, and the desktop's accessibility test holds the running windows to it.
#include "window_layout.h"

#include <string>
#include <vector>

namespace wblayout {

// A control as an assistive technology reads it.
struct AccessibleControl {
    std::string name; // the control's own name (objectName, the page's id)
    Kind kind = Kind::Label;
    Rect place{};
    std::string accessibleName;
    std::string description;
    std::vector<std::string> items; // a fixed list's lines, in order
    bool model = false;             // a long list: a table of one column on the desktop
};

// The key that clicks a main-window control from anywhere in the workbench (the command table's
// row of the control, wb::kCommands), or empty: for a control that Tab passes over and no menu
// item stands for.
std::string_view KeyOf(const Control& row);

// A row's accessible name and description: its own, else its caption and its tip; the
// description ends with the row's key, if it has one.
std::string_view AccessibleNameOf(const Control& row);
std::string AccessibleDescriptionOf(const Control& row);

// The designer's box of a condition (0..2) at a grid position (0..43): its name, "X1_RGA_0",
// its place, and its accessible name, the condition and the term: "X1: A[0]", "X2: неCT2[4]".
AccessibleControl DesignerBox(const BoxGrid& grid, int condition, int position);

// A designer's box by its condition (0..2) and grid position (0..43), and the box an arrow key
// moves to from it: along the row and on into the next condition's group, or to the row above
// or below in the same group, at the same bit or the row's last one. At an edge it stays.
struct BoxAt {
    int condition = 0;
    int position = 0;
    friend constexpr bool operator==(BoxAt, BoxAt) = default;
};
enum class Step { Left, Right, Up, Down };
BoxAt DesignerBoxBeside(BoxAt from, Step step);

// The window's controls a screen reader meets by name, in row order: the named rows that are
// no decoration, the list of the reference lines, and the designer's boxes condition by
// condition in grid scan order.
std::vector<AccessibleControl> AccessibleControls(const Window& window);

// What is read of the window itself: its title, or for an alert its lines, "ОШИБКА! …".
std::string AccessibleWindowName(const Window& window);

// Every window's accessible controls as one JSON text, for the page and the desktop test.
std::string AccessibleNamesJson();

} // namespace wblayout
