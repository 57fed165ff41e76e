#include "reference_window.h"

namespace wbui {

TForm2::TForm2(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm2"));
}

} // namespace wbui
