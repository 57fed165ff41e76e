#pragma once

#include "secondary_window.h"

#include "text.h"

#include <string>
#include <vector>

class QListWidget;

namespace wbui {

// The microprogram memory listing: shows the snapshot the core took when it was opened.
class TForm3 : public SecondaryWindow {
public:
    TForm3(wb::Workbench& workbench, std::function<void()> afterEvent);
    void Render() override;

private:
    QListWidget* list_;
    int lineHeight_ = 0;
    // What the list shows, so that a render refills it (and loses its scroll position) only
    // when the snapshot was retaken.
    std::vector<wb::Text> shownLines_;
    unsigned shownOpenCount_ = 0;
};

} // namespace wbui
