// The windows' tables by the core's windows, and what each window's button keys are.
#include "window_layout.h"

#include "diagram_layout.h"

#include <array>

namespace wblayout {

// The switch has no default, which lets a compiler warn about an enumerator left out; a value
// matching no case gets the main window's table. AllWindows keeps the addresses of these results,
// so each layout function must return an object that outlives the call.
const Window& LayoutOf(wb::Window window) {
    switch (window) {
    case wb::Window::TForm2:
        return ReferenceWindowLayout();
    case wb::Window::TForm3:
        return ListingWindowLayout();
    case wb::Window::TForm4:
        return DesignerWindowLayout();
    case wb::Window::TForm5:
        return EndlessLoopWindowLayout();
    case wb::Window::TForm6:
        return BadCommandWindowLayout();
    case wb::Window::TForm7:
        return AboutWindowLayout();
    case wb::Window::TForm8:
        return TraceWindowLayout();
    case wb::Window::TForm9:
        return CheckWindowLayout();
    case wb::Window::TForm10:
        return TaskWindowLayout();
    case wb::Window::SaveQuestion:
        return SaveQuestionLayout();
    case wb::Window::TForm11:
        return DiagramWindowLayout();
    }
    return MainWindowLayout();
}

AllWindowLayouts AllWindows() {
    AllWindowLayouts windows{&MainWindowLayout()};
    for (const wb::WindowRow& row : wb::kWindows) {
        // The slot comes from the window's index, not from the row's position in kWindows; the 1
        // skips the main window. A slot that no row fills stays null.
        windows[1 + wb::Index(row.window)] = &LayoutOf(row.window);
    }
    return windows;
}

std::span<const std::string_view> KeyNamesOf(ButtonKeys keys) {
    // Static, because the returned spans point into it. The order matters too: first(1) must be
    // Enter and last(1) Escape.
    static constexpr std::array<std::string_view, 2> kBoth{"Enter", "Escape"};
    switch (keys) {
    case ButtonKeys::EnterAndEscape:
        return kBoth;
    case ButtonKeys::Enter:
        return std::span(kBoth).first(1);
    case ButtonKeys::Escape:
        return std::span(kBoth).last(1);
    case ButtonKeys::None:
        return {};
    }
    return {};
}

} // namespace wblayout
