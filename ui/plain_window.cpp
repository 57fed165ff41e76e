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

// The lines of a window's list, from the panel: the listing's snapshot, the self-check's results.
std::vector<QString> ListLines(const wb::Panel& panel, wb::Window window) {
    std::vector<QString> lines;
    switch (window) {
    case wb::Window::TForm3:
        for (const wb::Text& line : panel.listing) {
            lines.push_back(ToQString(line));
        }
        return lines;
    case wb::Window::TForm9:
        for (const std::string& line : panel.checkLines) {
            lines.push_back(QString::fromStdString(line));
        }
        return lines;
    case wb::Window::TForm10:
        for (const std::string& line : panel.taskLines) {
            lines.push_back(QString::fromStdString(line));
        }
        return lines;
    case wb::Window::TForm2:
    case wb::Window::TForm4:
    case wb::Window::TForm5:
    case wb::Window::TForm6:
    case wb::Window::TForm7:
    case wb::Window::TForm8:
    case wb::Window::SaveQuestion:
    case wb::Window::TForm11:
        return lines;
    }
    return lines;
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
        line->setGeometry(grid.first.left + grid.columnStep * reference.column - place.left,
                          grid.first.top + grid.rowStep * reference.row - place.top,
                          grid.first.width, grid.first.height);
        UseListItemRole(line);
    }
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
    const wb::Panel& panel = bench_.panel;
    const unsigned openCount = panel.openCount[wb::Index(window_)];
    std::vector<QString> lines = ListLines(panel, window_);
    if (lines == shownLines_ && openCount == shownOpenCount_) {
        return;
    }
    list_->clear();
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, list_);
        item->setSizeHint(QSize(0, lineHeight_));
    }
    shownLines_ = std::move(lines);
    shownOpenCount_ = openCount;
}

} // namespace wbui
