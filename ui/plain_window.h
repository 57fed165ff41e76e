#pragma once

#include "secondary_window.h"

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace wbui {

// A secondary window that is all its layout table and the panel: a page of text (About, the
// error windows), the reference list's fixed lines, or a list the panel fills (the listing's
// snapshot, the self-check's results), and its single button. The designer and the trace
// window, which do more, have classes of their own.
class PlainWindow : public SecondaryWindow {
public:
    PlainWindow(wb::Workbench& workbench, wb::Window window, std::function<void()> afterEvent);
    void Render() override;

private:
    template <class Line> void Fill(const std::vector<Line>& lines, std::vector<Line>& shown);

    QListWidget* list_ = nullptr;
    int lineHeight_ = 0;
    // What the list shows, so that a render refills it (and brings it back to its first line)
    // only for new lines or a new opening: compared as the panel holds them, unconverted.
    std::vector<wb::Text> shownListing_;
    std::vector<std::string> shownCheckLines_;
    std::vector<std::string> shownTaskLines_;
    unsigned shownOpenCount_ = 0;
};

} // namespace wbui
