#include "error_window.h"

namespace wbui {

TForm5::TForm5(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm5"));
}

TForm6::TForm6(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm6"));
}

} // namespace wbui
