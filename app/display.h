#pragma once

namespace wbapp {

// Whether the windows have somewhere to show, decided before Qt starts: Qt that cannot reach
// its display ends the program with an abort and a message that blames the install. Follows
// Qt's choice of platform (Qt's -platform option, then QT_QPA_PLATFORM, else Wayland when the
// session names a compositor and X after it) and connects to the X server or the compositor's
// socket it would use. Platforms that need no server (offscreen, vnc, …) count as reachable.
bool DisplayReachable(int argc, const char* const* argv);

} // namespace wbapp
