/*
 * Carries a secondary window's button clicks, keys and close requests to the core, then calls
 * afterEvent_ so that the windows are drawn from the new panel state. A listed key clicks the
 * button itself, so keys and mouse share one path. Derived constructors build the controls first
 * and then name the button and its keys.
 */
#include "secondary_window.h"

#include "layout_render.h"
#include "look.h"
#include "user_events.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>

namespace wbui {

SecondaryWindow::SecondaryWindow(wb::Workbench& workbench, std::function<void()> afterEvent,
                                 wb::Window window, const wblayout::Window& layout)
    : QWidget(nullptr), bench_(workbench), afterEvent_(std::move(afterEvent)), window_(window),
      besideMain_(layout.besideMain) {
    setObjectName(FromUtf8(wb::NameOf(window)));
    UseReadableDisabledTexts(this);
    ApplyWindowLayout(this, layout);
}

void SecondaryWindow::ForwardAsWindowButton(QAbstractButton* button) {
    button_ = button;
    QObject::connect(button, &QAbstractButton::clicked, this, [this] {
        wb::WindowButtonClick(bench_, window_);
        afterEvent_();
    });
}

void SecondaryWindow::PressButtonOn(std::initializer_list<Qt::Key> keys) {
    buttonKeys_.assign(keys);
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter arrives with KeypadModifier, which must not count; with Ctrl, Shift or
    // Alt the key goes on to QWidget.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && button_ != nullptr &&
        std::find(buttonKeys_.begin(), buttonKeys_.end(), event->key()) != buttonKeys_.end()) {
        event->accept();
        button_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SecondaryWindow::Centre() {
    CentreOnScreen(this);
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    // The core must handle the request before the panel is read below, since its answer decides
    // whether the window closes.
    wb::WindowCloseRequest(bench_, window_);
    afterEvent_();
    // The panel decides: a window it still shows stays.
    event->setAccepted(!bench_.panel.IsOpen(window_));
}

} // namespace wbui
