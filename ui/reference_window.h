#pragma once

#include "secondary_window.h"

namespace wbui {

class TForm2 : public SecondaryWindow {
public:
    TForm2(wb::Workbench& workbench, std::function<void()> afterEvent);
};

} // namespace wbui
