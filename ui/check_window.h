#pragma once

#include "secondary_window.h"

#include <functional>

class QListWidget;

namespace wbui {

// "Проверка": the self-check's results, modeless, beside a main window that stays usable. It
// shows the lines the core's panel holds (wb::SelfCheck); its button, Enter and Escape close it.
class TForm9 : public SecondaryWindow {
public:
    TForm9(wb::Workbench& workbench, std::function<void()> afterEvent);
    void Render() override;

private:
    QListWidget* list_;
    int lineHeight_ = 0;
    // What the list shows: the opening it was filled for.
    unsigned shownOpenCount_ = 0;
};

} // namespace wbui
