#pragma once

#include "window_layout.h"

namespace wblayout {

// Where a window read beside another one (Window::besideMain) opens in area (the screen's free
// area, or the page's), and how large, so that it leaves avoided (the main window) in view:
//   - at its full width × height in the first corner that covers none of avoided, in the order
//     top left, top right, bottom left, bottom right (over the control buttons last);
//   - else smaller, beside avoided: right of it, below, left or above it, in the strip that
//     leaves the window the most of its area, if that is at least least;
//   - else, where no strip has room, at its least size in the corner that covers least of
//     avoided, counted in hundredths of it so that corners about as good go by their order.
// width, height and least are the window's whole frame.
Rect ClearCorner(Rect area, int width, int height, Rect avoided, Size least);

} // namespace wblayout
