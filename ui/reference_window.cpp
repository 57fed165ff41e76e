#include "reference_window.h"

#include "look.h"
#include "reference_list.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace wbui {

namespace {

constexpr int kFirstLineTop = 32;
constexpr int kLineStep = 16;
constexpr int kLineWidth = 256; // to the next column, where the longest mnemonic ends

// The fixed-pitch face stretched to whole pixels, so that the numbers fall inside their frames.
void AddRaisedFrame(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(geometry);
}

// Headings and lines sit in boxes of a fixed size instead of being measured, which would lay
// every text out at start-up for a window that may never be shown.
void AddHeading(QWidget* parent, const QString& text, int left) {
    auto* heading = new QLabel(text, parent);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setGeometry(left, 8, 96, 25); // centred in the heading strip, 25 pixels high
}

} // namespace

TForm2::TForm2(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm2) {
    setWindowTitle(QStringLiteral("Список микрокомманд"));
    // A window of its own, not a dialog: a window manager may minimize a dialog's main window
    // along with it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(543, 326);
    setFont(UiFont());
    SetBackground(this, ColourFromBgr(12633287));

    // Frames first, so that the texts lie on top of them.
    AddRaisedFrame(this, {8, 8, 529, 25});
    AddRaisedFrame(this, {8, 8, 265, 289});
    AddRaisedFrame(this, {272, 8, 265, 289});
    AddRaisedFrame(this, {64, 8, 41, 289});
    AddRaisedFrame(this, {328, 8, 41, 289});

    AddHeading(this, QStringLiteral("Код"), 16);
    AddHeading(this, QStringLiteral("Мнемоника"), 112);
    AddHeading(this, QStringLiteral("Код"), 280);
    AddHeading(this, QStringLiteral("Мнемоника"), 376);

    const QFont lineFont = FixedFont();
    int number = 0;
    for (const wb::ReferenceLine& reference : wb::kReferenceLines) {
        auto* line = new QLabel(ToQString(reference.text), this);
        line->setObjectName(QStringLiteral("Line%1").arg(++number));
        line->setFont(lineFont);
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setGeometry(reference.column == 0 ? 16 : 280,
                          kFirstLineTop + kLineStep * reference.row, kLineWidth, kLineStep);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setFlat(true);
    ok->setGeometry(238, 298, 75, 25);
    ok->setFocusPolicy(Qt::NoFocus);
    ForwardAsWindowButton(ok);
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});

    Centre();
}

// A fixed page: nothing on it follows the panel.
void TForm2::Render() {}

} // namespace wbui
