#include "listing_window.h"

#include "look.h"
#include "workbench.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace wbui {

namespace {

constexpr int kLineHeight = 14;

// The fixed-pitch face stretched to whole pixels, so that the columns fall under their headers.
void AddHeaderCell(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* cell = new QLabel(text, parent);
    cell->setFrameStyle(QFrame::Panel | QFrame::Raised);
    cell->setAlignment(Qt::AlignCenter);
    cell->setGeometry(geometry);
}

} // namespace

TForm3::TForm3(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm3) {
    setWindowTitle(QStringLiteral("Память микрокомманд"));
    // A window of its own, not a dialog: a window manager may minimize a dialog's main window
    // along with it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(393, 348);
    setFont(UiFont());
    SetBackground(this, ColourFromBgr(12669909));

    AddHeaderCell(this, QStringLiteral("Адр"), {8, 0, 25, 25});
    AddHeaderCell(this, QStringLiteral("КОП"), {32, 0, 65, 25});
    AddHeaderCell(this, QStringLiteral("Мнемоника"), {96, 0, 289, 25});

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setGeometry(8, 24, 377, 275);
    list_->setFont(FixedFont());
    list_->setUniformItemSizes(true);
    list_->setSortingEnabled(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setFlat(true);
    ok->setGeometry(8, 304, 375, 39);
    ok->setFocusPolicy(Qt::NoFocus);
    ForwardAsWindowButton(ok);
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});

    Centre();
}

void TForm3::Render() {
    const wb::Panel& panel = wb_.panel;
    const unsigned openCount = panel.openCount[wb::Index(wb::Window::TForm3)];
    // Every opening clears and refills the list, which brings it back to its first line.
    if (panel.listing == shownLines_ && openCount == shownOpenCount_) {
        return;
    }
    list_->clear();
    for (const wb::Text& line : panel.listing) {
        auto* item = new QListWidgetItem(ToQString(line), list_);
        item->setSizeHint(QSize(0, kLineHeight));
    }
    shownLines_ = panel.listing;
    shownOpenCount_ = openCount;
}

} // namespace wbui
