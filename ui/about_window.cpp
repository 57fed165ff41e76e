#include "about_window.h"

namespace wbui {

TForm7::TForm7(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm7"));
}

} // namespace wbui
