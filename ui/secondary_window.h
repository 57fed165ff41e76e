#pragma once

#include "user_events.h"
#include "window_layout.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include <QWidget>

class QAbstractButton;
class QCloseEvent;
class QKeyEvent;

namespace wb {
struct Workbench;
}

namespace wbui {

// A secondary window: a top-level window without a parent widget (a child window would be
// disabled together with the main window). It forwards its events to the core, then calls
// afterEvent, which renders every window from the panel state. Windows (windows.h) shows,
// hides and raises it; Render() draws only its own contents. Its title, size and colours come
// from its layout table; its controls the window builds from the same table.
class SecondaryWindow : public QWidget {
public:
    SecondaryWindow(wb::Workbench& workbench, std::function<void()> afterEvent, wb::Window window,
                    const wblayout::Window& layout);
    virtual void Render() {}
    // Whether the window opens beside the main window rather than centred (its layout's).
    bool BesideMain() const { return besideMain_; }

protected:
    // The window's single button ("OK", "Принять", the About window's button) goes to the core.
    void ForwardAsWindowButton(QAbstractButton* button);
    // Keys that press the window's button wherever its focus is (Enter for "Принять", Enter and
    // Escape for "OK"), so that a flat button needs neither the focus nor a default button's
    // frame.
    void PressButtonOn(std::initializer_list<Qt::Key> keys);
    // Centres the window on its screen, once its size is set.
    void Centre();
    // A close request from the window manager goes to the core too: the windows without a
    // close box do what their button does, so the main window is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    wb::Workbench& bench_;
    std::function<void()> afterEvent_;

private:
    wb::Window window_;
    bool besideMain_ = false;
    QAbstractButton* button_ = nullptr;
    std::vector<Qt::Key> buttonKeys_;
};

} // namespace wbui
