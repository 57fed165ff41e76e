#pragma once

#include "secondary_window.h"

namespace wbui {

class TForm7 : public SecondaryWindow {
public:
    TForm7(wb::Workbench& workbench, std::function<void()> afterEvent);
};

} // namespace wbui
