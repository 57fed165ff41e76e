/*
 * Builds a secondary window from its layout table and, where the window has a list, keeps that
 * list in step with the panel state. The constructor makes the controls once; each later Render
 * picks the panel's lines by the window's identity and hands them to Fill. Fill compares them with
 * the copy it kept and with the opening count, so a render that changes neither leaves the list
 * alone.
 */
#include "plain_window.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "layout_render.h"
#include "look.h"
#include "reference_list.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>

namespace wbui {

namespace {

// Two overloads, so that the one Fill template takes both the core's texts and UTF-8 strings.
QString ListLine(const wb::Text& line) {
    return ToQString(line);
}
QString ListLine(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The reference list's lines (the one line grid of the tables), laid in a list of their own
// that draws nothing.
std::vector<QWidget*> AddReferenceLines(QWidget* window, const wblayout::Control& row,
                                        const wblayout::LineGrid& grid) {
    const QFont lineFont = FontOf(grid.font);
    auto* list = new QWidget(window);
    const wblayout::Rect& place = row.place;
    list->setGeometry(place.left, place.top, place.width, place.height);
    list->setAccessibleName(FromUtf8(wblayout::AccessibleNameOf(row)));
    UseListRole(list);
    int number = 0;
    for (const wb::ReferenceLine& reference : wb::ReferenceLines()) {
        auto* line = new QLabel(ToQString(reference.text), list);
        line->setObjectName(FromUtf8(grid.namePrefix) + QString::number(++number));
        line->setFont(lineFont);
        line->setAlignment(AlignmentOf(grid.align));
        // The grid is measured in the window, but a label is placed within its parent list, so the
        // list's corner is taken off: with first.left 20, columnStep 100, column 2 and place.left
        // 8, the label stands at 212.
        line->setGeometry(grid.first.left + grid.columnStep * reference.column - place.left,
                          grid.first.top + grid.rowStep * reference.row - place.top,
                          grid.first.width, grid.first.height);
        UseListItemRole(line);
    }
    // No line takes the focus, so none is handed back for the Tab order.
    return {};
}

} // namespace

PlainWindow::PlainWindow(wb::Workbench& workbench, wb::Window window,
                         std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), window) {
    const std::vector<QWidget*> widgets =
        BuildControls(this, layout_, [this](const wblayout::Control& row) {
            return AddReferenceLines(this, row, *layout_.lines);
        });
    // A null list_ marks a window without a list, which Render tests first.
    list_ = qobject_cast<QListWidget*>(FirstOfKind(widgets, layout_, wblayout::Kind::List));
    if (list_ != nullptr) {
        lineHeight_ = ListLineHeight(layout_);
    }
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout_, wblayout::Kind::PushButton)));
}

void PlainWindow::Render() {
    if (list_ == nullptr) {
        return; // a fixed page: nothing on it follows the panel
    }
    // The lines of the window's list: the listing's snapshot, the self-check's results, the
    // task's text.
    const wb::Panel& panel = bench_.panel;
    // A window whose list is to be filled needs its own case here; those in the last group return
    // with the list untouched.
    switch (window_) {
    case wb::Window::TForm3:
        Fill(panel.listing, shownListing_);
        return;
    case wb::Window::TForm9:
        Fill(panel.checkLines, shownCheckLines_);
        return;
    case wb::Window::TForm10:
        Fill(panel.taskLines, shownTaskLines_);
        return;
    case wb::Window::TForm2:
    case wb::Window::TForm4:
    case wb::Window::TForm5:
    case wb::Window::TForm6:
    case wb::Window::TForm7:
    case wb::Window::TForm8:
    case wb::Window::SaveQuestion:
    case wb::Window::TForm11:
        return;
    }
}

template <class Line>
void PlainWindow::Fill(const std::vector<Line>& lines, std::vector<Line>& shown) {
    const unsigned openCount = bench_.panel.openCount[wb::Index(window_)];
    // Every opening fills the list anew, which brings it back to its first line.
    if (lines == shown && openCount == shownOpenCount_) {
        return;
    }
    list_->clear();
    for (const Line& line : lines) {
        // Given the list as parent, the item is appended to it and owned by it; clear() above
        // deletes the old ones.
        auto* item = new QListWidgetItem(ListLine(line), list_);
        item->setSizeHint(QSize(0, lineHeight_));
    }
    // Stored only after the fill, for the next render to compare with.
    shown = lines;
    shownOpenCount_ = openCount;
}

} // namespace wbui
