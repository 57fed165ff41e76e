#include "error_window.h"

#include "look.h"

#include <QLabel>
#include <QPushButton>

namespace wbui {

namespace {

const QColor kLightRed(255, 128, 128);
const QColor kGreen(0, 128, 0);

// The line reaches to the window's right edge, its text at the top left. Measuring the text
// instead would load the bold faces at start-up, for a window that may never be shown.
QLabel* AddLine(QWidget* parent, const QString& text, const QFont& font, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(at.x(), at.y(), parent->width() - at.x(), font.pixelSize() * 3 / 2);
    return label;
}

} // namespace

ErrorWindow::ErrorWindow(wb::Workbench& workbench, std::function<void()> afterEvent,
                         const Look& look)
    : SecondaryWindow(workbench, std::move(afterEvent), look.window) {
    setWindowTitle(QStringLiteral("Error"));
    // A utility window without title-bar buttons, as the designer (designer_window.cpp).
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(UiFont());
    setFixedSize(look.client);
    SetBackground(this, kLightRed);

    QLabel* heading =
        AddLine(this, QStringLiteral("ОШИБКА!"), UiFont(look.headingPixels, true), {56, 8});
    SetForeground(heading, kGreen);
    // Green on light red, as the workbench has always shown its errors: the contrast check
    // reports these colours apart.
    heading->setProperty("keptColours", true);
    AddLine(this, QString::fromUtf8(look.message), UiFont(16, true), look.messageAt);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(8, 64, look.buttonWidth, 25);
    ok->setDefault(true);
    ForwardAsWindowButton(ok);
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    Centre();
}

TForm5::TForm5(wb::Workbench& workbench, std::function<void()> afterEvent)
    : ErrorWindow(workbench, std::move(afterEvent),
                  {wb::Window::TForm5, {202, 103}, 19, "Бесконечный цикл", {24, 32}, 185}) {}

TForm6::TForm6(wb::Workbench& workbench, std::function<void()> afterEvent)
    : ErrorWindow(workbench, std::move(afterEvent),
                  {wb::Window::TForm6, {227, 97}, 24, "неверная команда", {32, 40}, 209}) {}

} // namespace wbui
