#pragma once

#include <functional>

#include <QWidget>

namespace wb {
struct Workbench;
}

namespace wbui {

// The main window.
class TForm1 : public QWidget {
public:
    TForm1(wb::Workbench& workbench, std::function<void()> afterEvent);
    void Render();

private:
    wb::Workbench& wb_;
    std::function<void()> afterEvent_;
};

} // namespace wbui
