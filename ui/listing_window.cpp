/*
 * Shows the panel's listing as lines of a list widget, built from the layout table with a button
 * that closes the window. Render compares the panel with what was last shown and refills the list
 * only when the lines or the window's open count differ.
 */
#include "listing_window.h"

#include "layout_render.h"
#include "look.h"

#include <QAbstractButton>
#include <QListWidget>

namespace wbui {

TForm3::TForm3(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm3,
                      wblayout::ListingWindowLayout()) {
    const wblayout::Window& layout = wblayout::ListingWindowLayout();
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    // Render uses the list unchecked, so the table must hold a List row.
    list_ = qobject_cast<QListWidget*>(FirstOfKind(widgets, layout, wblayout::Kind::List));
    lineHeight_ = ListLineHeight(layout);
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton)));
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    Centre();
}

void TForm3::Render() {
    const wb::Panel& panel = bench_.panel;
    const unsigned openCount = panel.openCount[wb::Index(wb::Window::TForm3)];
    // Every opening clears and refills the list, which brings it back to its first line.
    if (panel.listing == shownLines_ && openCount == shownOpenCount_) {
        return;
    }
    list_->clear();
    for (const wb::Text& line : panel.listing) {
        // Giving the list as parent appends the item and hands over its ownership; clear() deletes
        // it.
        auto* item = new QListWidgetItem(ToQString(line), list_);
        item->setSizeHint(QSize(0, lineHeight_));
    }
    // Recorded after the refill, so the next render with the same panel returns early.
    shownLines_ = panel.listing;
    shownOpenCount_ = openCount;
}

} // namespace wbui
