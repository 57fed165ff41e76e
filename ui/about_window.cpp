#include "about_window.h"

#include "layout_render.h"

#include <QAbstractButton>

namespace wbui {

TForm7::TForm7(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm7,
                      wblayout::AboutWindowLayout()) {
    // A title bar without a single button: the window's own button is the way out.
    const std::vector<QWidget*> widgets = BuildControls(this, wblayout::AboutWindowLayout());
    ForwardAsWindowButton(qobject_cast<QAbstractButton*>(
        FirstOfKind(widgets, wblayout::AboutWindowLayout(), wblayout::Kind::PushButton)));
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    Centre();
}

// A fixed page: nothing on it follows the panel.
void TForm7::Render() {}

} // namespace wbui
