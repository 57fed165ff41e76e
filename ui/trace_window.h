#pragma once

#include "secondary_window.h"

#include <functional>

class QListWidget;

namespace wb {
struct Story;
struct Workbench;
} // namespace wb

namespace wbui {

// The trace window, "Журнал выполнения": modeless, it follows the steps while open. Enter or a
// double click on a line returns the workbench to the state right after that step; Escape
// closes it, as its close box does.
class TForm8 : public SecondaryWindow {
public:
    TForm8(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent);
    void Render() override;
    QListWidget* List() const { return list_; }

private:
    void ReturnToCurrentLine();

    wb::Story& story_;
    QListWidget* list_ = nullptr;
    int lineHeight_ = 0;
    // What the list shows: the span of the story's lines it was filled from.
    std::uint32_t shownStart_ = 0;
    std::uint32_t shownEnd_ = 0;
    bool filled_ = false;
    bool filling_ = false; // the list changes its current line itself, not the student
};

} // namespace wbui
