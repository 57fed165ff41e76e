#pragma once

#include <QObject>

class QWidget;

namespace wbui {

// What the windows ask of an X server and its window manager beyond what Qt does. On another
// platform (offscreen, Wayland) all of it does nothing.
//
// Qt draws its windows with a colormap of its own. Programs that read the screen back by
// colormap (xwd, for one) then piece a window that overlaps another of the program's together
// wrongly and show it black. While a ScreenColormap lives, every window of the program made on
// the screen's default visual takes the screen's default colormap instead, which for a true
// colour visual gives the same colours.
class ScreenColormap : public QObject {
public:
    ScreenColormap();
    ~ScreenColormap() override;
    ScreenColormap(const ScreenColormap&) = delete;
    ScreenColormap& operator=(const ScreenColormap&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Moves a shown top-level window to the workspace the user is on, where the window manager
// keeps workspaces and the window was sent to another one; a window on every workspace stays.
void MoveToCurrentDesktop(QWidget& window);

} // namespace wbui
