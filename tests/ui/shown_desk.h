#pragma once

#include "find_required.h"
#include "main_window.h"
#include "windows.h"

#include "workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <source_location>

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

// One session: its own machine and all its windows, the main window shown and active (or the
// test fails), and the user's hands on them.
struct ShownDesk {
    wb::Workbench workbench;
    wbui::Windows windows{workbench};
    wbui::TForm1& main = windows.Main();

    ShownDesk() {
        if (!ShowWithMainActive(windows)) {
            QTest::qFail("the main window never became active", __FILE__, __LINE__);
        }
    }
    // The main window's widget of that name; a missing one fails the test at the caller's line.
    template <typename T = QWidget>
    T* Find(const char* name, std::source_location caller = std::source_location::current()) {
        return &Required<T>(&main, QString::fromLatin1(name), caller);
    }
    // A mouse click on the main window's button of that name, near its left edge, where a check
    // box has its box.
    void Click(const char* name, std::source_location caller = std::source_location::current()) {
        auto* button = Find<QAbstractButton>(name, caller);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // A key as the keyboard delivers it: to the focused widget of the active window.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                    std::source_location caller = std::source_location::current()) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            target = QApplication::activeWindow();
        }
        if (target == nullptr) {
            QTest::qFail("no window has the keyboard", caller.file_name(),
                         static_cast<int>(caller.line()));
            return;
        }
        QTest::keyClick(target, key, modifiers);
    }
};
