#pragma once

#include "window_layout.h"

namespace wblayout {

// Where a window read beside another one (Window::besideMain) opens: the corner of area (the
// screen's free area, or the page's) where a frame of width × height covers least of avoided.
// The covered parts are counted in hundredths of avoided, so that corners about as good go by
// their order: the top left first, where the trace covers the address and the word, which it
// shows itself; then the top right, the bottom left, and the bottom right, over the control
// buttons, last. Only width and height of the result are the window's; left and top are placed.
Rect ClearCorner(Rect area, int width, int height, Rect avoided);

} // namespace wblayout
