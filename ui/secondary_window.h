#pragma once

#include "user_events.h"
#include "window_layout.h"

#include <functional>
#include <vector>

#include <QWidget>

class QAbstractButton;
class QCloseEvent;
class QKeyEvent;
class QShowEvent;

namespace wb {
struct Workbench;
}

namespace wbui {

// A secondary window: a top-level window without a parent widget (a child window would be
// disabled together with the main window). It forwards its events to the core, then calls
// afterEvent, which renders every window from the panel state. Windows (windows.h) shows,
// hides and raises it; Render() draws only its own contents. Its title, size, colours, the keys
// that press its button, where it first opens and whether it is an alert come from its layout
// table (wblayout::LayoutOf); its controls the window builds from the same table.
class SecondaryWindow : public QWidget {
public:
    SecondaryWindow(wb::Workbench& workbench, std::function<void()> afterEvent, wb::Window window);
    virtual void Render() {}
    // Whether the window opens beside the main window rather than centred (its layout's).
    bool BesideMain() const { return layout_.besideMain; }

protected:
    // The window's single button ("OK", "Принять", the About window's button) goes to the core.
    void ForwardAsWindowButton(QAbstractButton* button);
    // A close request from the window manager goes to the core too: the windows without a
    // close box do what their button does, so the main window is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    // The layout's button keys press the button wherever the focus is (a window without a
    // button closes), so that a flat button needs neither the focus nor a default button's frame.
    void keyPressEvent(QKeyEvent* event) override;
    // An alert's lines are read out as it opens.
    void showEvent(QShowEvent* event) override;

    wb::Workbench& bench_;
    std::function<void()> afterEvent_;
    const wb::Window window_;
    const wblayout::Window& layout_;

private:
    QAbstractButton* button_ = nullptr;
    std::vector<Qt::Key> buttonKeys_;
};

} // namespace wbui
