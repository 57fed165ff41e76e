/*
 * Gives the secondary windows their shared look and event handling. The constructor applies the
 * layout table; after that a click, a layout key or a close request becomes a call into the core
 * followed by afterEvent_. Keys press the registered button instead of calling the core
 * themselves, so mouse and keyboard take one path.
 */
#include "secondary_window.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "layout_render.h"
#include "look.h"
#include "user_events.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

namespace wbui {

namespace {

std::vector<Qt::Key> QtKeysOf(wblayout::ButtonKeys keys) {
    std::vector<Qt::Key> qtKeys;
    for (const std::string_view key : wblayout::KeyNamesOf(keys)) {
        if (key == "Enter") {
            // Qt has two codes for it: Key_Return on the main keyboard, Key_Enter on the keypad.
            qtKeys.insert(qtKeys.end(), {Qt::Key_Return, Qt::Key_Enter});
        } else if (key == "Escape") {
            qtKeys.push_back(Qt::Key_Escape);
        }
    }
    return qtKeys;
}

} // namespace

// buttonKeys_ is computed from layout_, so layout_ must stay declared before it.
SecondaryWindow::SecondaryWindow(wb::Workbench& workbench, std::function<void()> afterEvent,
                                 wb::Window window)
    : QWidget(nullptr), bench_(workbench), afterEvent_(std::move(afterEvent)), window_(window),
      layout_(wblayout::LayoutOf(window)), buttonKeys_(QtKeysOf(layout_.buttonKeys)) {
    setObjectName(FromUtf8(wb::NameOf(window)));
    UseReadableDisabledTexts(this);
    ApplyWindowLayout(this, layout_);
    if (layout_.alert) {
        setAccessibleName(FromUtf8(wblayout::AccessibleWindowName(layout_)));
        UseAlertRole(this);
    } else {
        UseDialogRole(this);
    }
    // A window beside the main window is placed clear of it (Windows); the others centred.
    if (!layout_.besideMain) {
        CentreOnScreen(this);
    }
}

void SecondaryWindow::ForwardAsWindowButton(QAbstractButton* button) {
    button_ = button;
    QObject::connect(button, &QAbstractButton::clicked, this, [this] {
        wb::WindowButtonClick(bench_, window_);
        afterEvent_();
    });
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    // Keypad keys carry KeypadModifier, which is masked out; Ctrl+Enter is not plain and goes on
    // to QWidget.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain &&
        std::find(buttonKeys_.begin(), buttonKeys_.end(), event->key()) != buttonKeys_.end()) {
        event->accept();
        if (button_ != nullptr) {
            button_->click();
        } else {
            close();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void SecondaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (layout_.alert) {
        AnnounceAlert(this);
    }
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    // The order matters: the core updates the panel, afterEvent_ renders it, and only then is the
    // panel asked whether the close stands.
    wb::WindowCloseRequest(bench_, window_);
    afterEvent_();
    // The panel decides: a window it still shows stays.
    event->setAccepted(!bench_.panel.IsOpen(window_));
}

} // namespace wbui
