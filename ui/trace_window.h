#pragma once

#include "secondary_window.h"

#include <functional>

class QListView;

namespace wb {
struct Story;
struct Workbench;
} // namespace wb

namespace wbui {

class TraceModel;

// The trace window, "Журнал выполнения": modeless, it follows the steps while open. Enter or a
// double click on a line returns the workbench to the state right after that step; Escape
// closes it, as its close box does.
class TForm8 : public SecondaryWindow {
public:
    TForm8(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent);
    void Render() override;
    QListView* List() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReturnToCurrentLine();

    wb::Story& story_;
    QListView* list_ = nullptr;
    TraceModel* model_ = nullptr; // the window's child

};

} // namespace wbui
