/*
 * Shows the self-check's lines in a list that is refilled once for each opening of the window. The
 * constructor builds the controls from the layout table and keeps the list and its line height;
 * Render then copies the panel's lines in, comparing opening counts to decide whether to refill.
 */
#include "check_window.h"

#include "layout_render.h"

#include <QAbstractButton>
#include <QListWidget>

namespace wbui {

TForm9::TForm9(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm9,
                      wblayout::CheckWindowLayout()) {
    const wblayout::Window& layout = wblayout::CheckWindowLayout();
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    list_ = qobject_cast<QListWidget*>(FirstOfKind(widgets, layout, wblayout::Kind::List));
    lineHeight_ = ListLineHeight(layout);
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton)));
    PressButtonOn({Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter});
    Centre();
}

void TForm9::Render() {
    const wb::Panel& panel = bench_.panel;
    const unsigned openCount = panel.openCount[wb::Index(wb::Window::TForm9)];
    // Every check fills the list anew, which brings it back to its first line.
    if (openCount == shownOpenCount_) {
        // Other renders leave the list alone, so its scroll position survives. At count 1 the
        // first render fills it, later ones return here.
        return;
    }
    list_->clear();
    for (const std::string& line : panel.checkLines) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), list_);
        item->setSizeHint(QSize(0, lineHeight_));
    }
    shownOpenCount_ = openCount;
}

} // namespace wbui
