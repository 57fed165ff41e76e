#pragma once

#include "secondary_window.h"

namespace wbui {

class TForm4 : public SecondaryWindow {
public:
    TForm4(wb::Workbench& workbench, std::function<void()> afterEvent);
};

} // namespace wbui
