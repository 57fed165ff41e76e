#pragma once

#include "secondary_window.h"

namespace wbui {

// The microoperation reference list: a fixed page of codes, numbers and mnemonics.
class TForm2 : public SecondaryWindow {
public:
    TForm2(wb::Workbench& workbench, std::function<void()> afterEvent);
    void Render() override;
};

} // namespace wbui
