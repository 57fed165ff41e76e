#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wb {

// The secondary windows: TForm8 is the trace window ("Журнал выполнения"), TForm9 the
// self-check's window ("Проверка"), TForm10 the task's text ("Задание"), SaveQuestion asks whether
// to save the work before another replaces it (save_question.h), TForm11 the diagram of the two
// units ("Схема").
enum class Window : std::uint8_t {
    TForm2,
    TForm3,
    TForm4,
    TForm5,
    TForm6,
    TForm7,
    TForm8,
    TForm9,
    TForm10,
    SaveQuestion,
    TForm11,
};

constexpr std::size_t Index(Window window) {
    return static_cast<std::size_t>(window);
}

// What a window's single button does ("OK", "Принять", "Закрыть"); the window manager's close
// does the same, so that a window without a close box never leaves the main window disabled.
enum class WindowAnswer {
    Close,          // closes the window
    DesignerAccept, // the designer's "Принять": takes the conditions, gives the main window back
    ErrorOk,        // an error window's "OK": gives the main window back
    // The save question's Escape and close box, "Отмена"; its buttons answer through
    // AnswerSaveQuestion (save_question.h).
    SaveCancel,
};

// One secondary window with the rules the core keeps about it; how each edition draws it is
// its layout table's (layout/window_layout.h).
struct WindowRow {
    Window window;
    std::string_view name; // the control name of the window, "TForm2"
    // Opens over the disabled main window, which it holds until its button answers: the user
    // must answer it first, and the main window passes every activation on to it.
    bool holdsMain = false;
    // Stays as the student left it (open or closed, its lines) when a file is opened.
    bool keptOverOpening = false;
    WindowAnswer answer = WindowAnswer::Close;
};

inline constexpr auto kWindows = std::to_array<WindowRow>({
    {Window::TForm2, "TForm2", false, true, WindowAnswer::Close},
    {Window::TForm3, "TForm3", false, true, WindowAnswer::Close},
    {Window::TForm4, "TForm4", true, false, WindowAnswer::DesignerAccept},
    {Window::TForm5, "TForm5", true, false, WindowAnswer::ErrorOk},
    {Window::TForm6, "TForm6", true, false, WindowAnswer::ErrorOk},
    {Window::TForm7, "TForm7", false, true, WindowAnswer::Close},
    {Window::TForm8, "TForm8", false, true, WindowAnswer::Close},
    {Window::TForm9, "TForm9", false, true, WindowAnswer::Close},
    // Its lines are the opened file's (task.h): a task shows them, another file closes it.
    {Window::TForm10, "TForm10", false, true, WindowAnswer::Close},
    {Window::SaveQuestion, "SaveQuestion", true, false, WindowAnswer::SaveCancel},
    {Window::TForm11, "TForm11", false, true, WindowAnswer::Close},
});

inline constexpr int kWindowCount = static_cast<int>(kWindows.size());

constexpr const WindowRow& RowOf(Window window) {
    return kWindows[Index(window)];
}

constexpr bool WindowsInOrder() {
    for (std::size_t i = 0; i < kWindows.size(); ++i) {
        if (Index(kWindows[i].window) != i || kWindows[i].name.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(WindowsInOrder(), "a window row is out of place or lacks its name");
// The last enumerator: a row missing at the end fails here.
static_assert(kWindowCount == static_cast<int>(Window::TForm11) + 1);

} // namespace wb
