#include "designer_window.h"

namespace wbui {

TForm4::TForm4(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm4"));
}

} // namespace wbui
