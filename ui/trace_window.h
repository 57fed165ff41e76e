#pragma once

#include "secondary_window.h"

#include <functional>
#include <vector>

class QTableView;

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
    QTableView* List() const { return list_; }

protected:
    // The list grows with the window and the line under it keeps to its bottom.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ReturnToCurrentLine();

    wb::Story& story_;
    QTableView* list_ = nullptr;
    TraceModel* model_ = nullptr; // the window's child
    std::vector<QWidget*> widgets_;
    bool following_ = false; // the list moves its current line to a new step, not the student
};

} // namespace wbui
