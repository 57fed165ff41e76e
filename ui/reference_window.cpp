/*
 * Builds the whole reference page once, in the constructor, from the window's layout table and the
 * core's reference lines. The callback given to BuildControls turns each reference line into a
 * label placed on the table's grid. The base class then takes over the button, the keys and the
 * closing.
 */
#include "reference_window.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "layout_render.h"
#include "look.h"
#include "reference_list.h"

#include <QAbstractButton>
#include <QLabel>

namespace wbui {

TForm2::TForm2(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm2,
                      wblayout::ReferenceWindowLayout()) {
    const wblayout::Window& layout = wblayout::ReferenceWindowLayout();
    const std::vector<QWidget*> widgets =
        BuildControls(this, layout, [this, &layout](const wblayout::Control& row) {
            const wblayout::LineGrid& grid = *layout.lines;
            const QFont lineFont = FontOf(grid.font);
            // The lines lie in a list of their own, which draws nothing.
            auto* list = new QWidget(this);
            const wblayout::Rect& place = row.place;
            list->setGeometry(place.left, place.top, place.width, place.height);
            list->setAccessibleName(FromUtf8(wblayout::AccessibleNameOf(row)));
            UseListRole(list);
            int number = 0;
            for (const wb::ReferenceLine& reference : wb::ReferenceLines()) {
                auto* line = new QLabel(ToQString(reference.text), list);
                // Names count from 1 in the order of ReferenceLines(): a prefix "Line" would give
                // Line1, Line2 and so on.
                line->setObjectName(FromUtf8(grid.namePrefix) + QString::number(++number));
                line->setFont(lineFont);
                line->setAlignment(AlignmentOf(grid.align));
                // The grid is measured in window coordinates but the label's parent is the list,
                // so the list's corner is subtracted: first.left 20, columnStep 100, column 2 and
                // place.left 10 give x = 210.
                line->setGeometry(grid.first.left + grid.columnStep * reference.column - place.left,
                                  grid.first.top + grid.rowStep * reference.row - place.top,
                                  grid.first.width, grid.first.height);
                UseListItemRole(line);
            }
            return std::vector<QWidget*>{};
        });
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton)));
    // Return and the keypad's Enter are separate keys in Qt, so both are listed.
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    Centre();
}

// A fixed page: nothing on it follows the panel.
void TForm2::Render() {}

} // namespace wbui
