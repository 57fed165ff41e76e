#pragma once

#include "secondary_window.h"

namespace wbui {

class TForm3 : public SecondaryWindow {
public:
    TForm3(wb::Workbench& workbench, std::function<void()> afterEvent);
};

} // namespace wbui
