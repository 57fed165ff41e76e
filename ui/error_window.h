#pragma once

#include "secondary_window.h"

namespace wbui {

class TForm5 : public SecondaryWindow {
public:
    TForm5(wb::Workbench& workbench, std::function<void()> afterEvent);
};

class TForm6 : public SecondaryWindow {
public:
    TForm6(wb::Workbench& workbench, std::function<void()> afterEvent);
};

} // namespace wbui
