#pragma once

#include "secondary_window.h"

namespace wbui {

// An error window: two bold lines over a light red face and an "OK" that closes it and gives
// the main window back. It has no close box; a close request from the window manager does what
// "OK" does, so the main window is never left disabled.
class ErrorWindow : public SecondaryWindow {
protected:
    ErrorWindow(wb::Workbench& workbench, std::function<void()> afterEvent, wb::Window window,
                const wblayout::Window& layout);
    // A screen reader reads the window's lines as it opens.
    void showEvent(QShowEvent* event) override;
};

// "Бесконечный цикл": the automatic run reached its step limit.
class TForm5 : public ErrorWindow {
public:
    TForm5(wb::Workbench& workbench, std::function<void()> afterEvent);
};

// "неверная команда": an MO value without a microoperation.
class TForm6 : public ErrorWindow {
public:
    TForm6(wb::Workbench& workbench, std::function<void()> afterEvent);
};

} // namespace wbui
