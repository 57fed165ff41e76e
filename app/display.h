#pragma once

struct xcb_connection_t;

namespace wbapp {

// Whether the windows have somewhere to show, decided before Qt starts: Qt that cannot reach
// its display ends the program with an abort and a message that blames the install. Follows
// Qt's choice of platform (Qt's -platform option, then QT_QPA_PLATFORM, else Wayland when the
// session names a compositor and X after it) and connects to the X server or the compositor's
// socket it would use. Platforms that need no server (offscreen, vnc, …) count as reachable.
//
// The X connection of the check stays open until Release, called once Qt has its own: an X
// server left without clients resets itself, and Qt's connection would wait out the reset.
class DisplayCheck {
public:
    DisplayCheck(int argc, const char* const* argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool Reachable() const { return reachable_; }
    void Release();

private:
    bool XReachable(const char* display);

    bool reachable_ = false;
    xcb_connection_t* connection_ = nullptr;
};

} // namespace wbapp
