/*
 * Gives the error windows their common behaviour: one button that also answers to Enter and
 * Escape, and an alert for screen readers. ErrorWindow does the work; TForm5 and TForm6 only
 * choose the window's identity and layout.
 */
#include "error_window.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "layout_render.h"
#include "look.h"

#include <QAbstractButton>
#include <QShowEvent>

namespace wbui {

ErrorWindow::ErrorWindow(wb::Workbench& workbench, std::function<void()> afterEvent,
                         wb::Window window, const wblayout::Window& layout)
    : SecondaryWindow(workbench, std::move(afterEvent), window, layout) {
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton)));
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    Centre();
    setAccessibleName(FromUtf8(wblayout::AccessibleWindowName(layout)));
    // The role only says what the window is; the announcement waits for showEvent.
    UseAlertRole(this);
}

// Runs at each showing, so a window that is reused is announced again every time it opens.
void ErrorWindow::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    AnnounceAlert(this);
}

TForm5::TForm5(wb::Workbench& workbench, std::function<void()> afterEvent)
    : ErrorWindow(workbench, std::move(afterEvent), wb::Window::TForm5,
                  wblayout::EndlessLoopWindowLayout()) {}

TForm6::TForm6(wb::Workbench& workbench, std::function<void()> afterEvent)
    : ErrorWindow(workbench, std::move(afterEvent), wb::Window::TForm6,
                  wblayout::BadCommandWindowLayout()) {}

} // namespace wbui
