#pragma once

#include <functional>

#include <QWidget>

namespace wb {
struct Workbench;
}

namespace wbui {

// A secondary window: a top-level window without a parent widget (a child window would be
// disabled together with the main window). It forwards its events to the core, then calls
// afterEvent, which renders every window from the panel state. Windows (windows.h) shows,
// hides and raises it; Render() draws only its own contents.
class SecondaryWindow : public QWidget {
public:
    SecondaryWindow(wb::Workbench& workbench, std::function<void()> afterEvent)
        : QWidget(nullptr), wb_(workbench), afterEvent_(std::move(afterEvent)) {}
    virtual void Render() {}

protected:
    wb::Workbench& wb_;
    std::function<void()> afterEvent_;
};

} // namespace wbui
