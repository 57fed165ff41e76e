#include "about_window.h"

#include "look.h"
#include "workbench_version.h"

#include <QLabel>
#include <QPushButton>

namespace wbui {

namespace {

// The line box is taller than the text, which sits at its top: measuring the text would load
// the faces at start-up, for a window that may never be shown.
void AddCentredLine(QWidget* parent, const QString& text, int top, const QFont& font) {
    auto* line = new QLabel(text, parent);
    line->setFont(font);
    line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    line->setGeometry(0, top, parent->width(), font.pixelSize() * 3 / 2);
}

} // namespace

TForm7::TForm7(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm7) {
    setWindowTitle(QStringLiteral("О программе"));
    // A title bar without a single button: the window's own button is the way out. A utility
    // window, as the designer (designer_window.cpp).
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(335, 141);
    setFont(UiFont());

    AddCentredLine(this, QStringLiteral("Учебный стенд для изучения"), 10, UiFont());
    AddCentredLine(this, QStringLiteral("микропрограммного устройства управления"), 28, UiFont());
    AddCentredLine(this,
                   QStringLiteral("Микропрограммный автомат %1").arg(QLatin1String(wb::kVersion)),
                   50, UiFont(16, true));
    AddCentredLine(this, QStringLiteral("работа хранится в файлах .mpw: Ctrl+O, Ctrl+S"), 80,
                   UiFont());

    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("SpeedButton1"));
    close->setFlat(true);
    close->setFont(UiFont(11, true));
    close->setGeometry(64, 112, 217, 25);
    close->setFocusPolicy(Qt::NoFocus);
    ForwardAsWindowButton(close);
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});

    Centre();
}

// A fixed page: nothing on it follows the panel.
void TForm7::Render() {}

} // namespace wbui
