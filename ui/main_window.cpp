#include "main_window.h"

namespace wbui {

TForm1::TForm1(wb::Workbench& workbench, std::function<void()> afterEvent)
    : QWidget(nullptr), wb_(workbench), afterEvent_(std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm1"));
}

void TForm1::Render() {}

} // namespace wbui
