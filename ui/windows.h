#pragma once

#include "secondary_windows.h"

#include <QString>

#include <memory>

namespace wb {
struct Story;
struct Workbench;
} // namespace wb

namespace wbui {

class TForm1;
class TForm8;
class PlainWindow;
class SecondaryWindow;
class TForm11;
class WorkFiles;

// The windows of the workbench: the main window, made and shown at the start, and the secondary
// windows, each made the first time it is shown or asked for. RenderAll() brings every window
// in line with the panel state, and ends the program when the core asks for the exit.
class Windows {
public:
    explicit Windows(wb::Workbench& workbench);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    TForm1& Main();
    WorkFiles& Files();
    // The story of the session (undo, redo, the trace) and its trace window.
    wb::Story& Story();
    // A secondary window of the core's (made now if it was not yet), shown or not.
    SecondaryWindow& Window(wb::Window window);
    TForm8& Trace();
    PlainWindow& Check(); // "Проверка", TForm9
    TForm11& Diagram();   // "Схема"
    void Show();
    void RenderAll();

private:
    void Exit();

    struct Parts;
    wb::Workbench& bench_;
    std::unique_ptr<Parts> parts_;
};

// Opens the file named as the program's only argument, after the windows are shown.
void OpenGivenFile(Windows& windows, const QString& path);

} // namespace wbui
