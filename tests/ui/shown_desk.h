#pragma once

#include "windows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Shows the session's windows and gives the main window the keyboard: without a window manager
// nothing gives a new window the keyboard, so it is asked for. False when the main window never
// became active.
inline bool ShowWithMainActive(wbui::Windows& windows) {
    QWidget& main = windows.Main();
    windows.Show();
    if (QTest::qWaitForWindowExposed(&main)) {
        main.windowHandle()->requestActivate();
    }
    return QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; });
}
