#include "listing_window.h"

namespace wbui {

TForm3::TForm3(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm3"));
}

} // namespace wbui
