#pragma once

#include "secondary_window.h"

namespace wbui {

// The About window: what the workbench is for, and a button that closes it.
class TForm7 : public SecondaryWindow {
public:
    TForm7(wb::Workbench& workbench, std::function<void()> afterEvent);
    void Render() override;
};

} // namespace wbui
