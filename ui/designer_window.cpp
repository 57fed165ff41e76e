/*
 * Lays out two-way traffic between a window of check boxes and the panel that holds their ticks.
 * The constructor builds the controls from the layout table and has AddBoxes fill boxes_, the
 * table of pointers by condition and position that eventFilter and Render later walk. A click goes
 * to the core and then to afterEvent_; Render copies the panel's grids back onto the boxes. A box
 * therefore only displays a tick, and the panel's value wins wherever the two differ.
 */
#include "designer_window.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "layout_render.h"
#include "look.h"
#include "user_events.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include <optional>

namespace wbui {

namespace {

// The rows are the core's, in grid scan order. The boxes' names, places and accessible names
// are the layout's (DesignerBox); bit 0 is the leftmost box.
constexpr const auto& kRows = wb::kGridRows;

// Fusion marks the focus of a check box on its caption, and these have none.
class GridBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        QCheckBox::paintEvent(event);
        // Drawn after the base class has painted, so that the frame lies over the box.
        PaintFocusFrame(this);
    }
};

// One label per digit, centred over the box's indicator, so that each digit stands over its
// column whatever the font's proportions.
void AddBitNumbers(QWidget* parent, const wblayout::BoxGrid& grid, int groupLeft, int top,
                   int count) {
    // Bit b stands at groupLeft + b * bitStep, so bit 3 is three steps right of bit 0. The parent
    // owns the labels.
    for (int bit = 0; bit < count; ++bit) {
        auto* digit = new QLabel(QString::number(bit), parent);
        digit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        digit->setGeometry(groupLeft + grid.bitStep * bit, top, grid.digitWidth,
                           grid.captionHeight);
    }
}

} // namespace

TForm4::TForm4(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm4) {
    // No title-bar buttons: every visit ends with "Принять".
    const wblayout::Window& layout = wblayout::DesignerWindowLayout();
    // The callback dereferences layout.boxes, so this window's layout must carry a box grid. It
    // runs inside the constructor, when boxes_ is already set to nulls.
    const std::vector<QWidget*> widgets =
        BuildControls(this, layout, [this, &layout](const wblayout::Control&) {
            return AddBoxes(*layout.boxes);
        });
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton)));
}

std::vector<QWidget*> TForm4::AddBoxes(const wblayout::BoxGrid& grid) {
    for (const int groupLeft : grid.groupLeft) {
        AddBitNumbers(this, grid, groupLeft, grid.headTop, grid.headDigits);
        AddBitNumbers(this, grid, groupLeft, grid.footTop, grid.footDigits);
    }

    // Row r lies r steps below firstRowTop, and its caption is repeated at every captionLeft, each
    // with its own width.
    for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
        const wb::GridRow& row = kRows[static_cast<std::size_t>(r)];
        const int top = grid.firstRowTop + grid.rowStep * r;
        for (std::size_t side = 0; side < grid.captionLeft.size(); ++side) {
            const int left = grid.captionLeft[side];
            auto* label = new QLabel(FromUtf8(row.label), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(left, top, grid.captionWidth[side], grid.captionHeight);
            // The bar is as wide as a box and starts at the caption's top left corner. Being
            // created after the label, it is stacked above it.
            if (row.inverted) {
                auto* bar = new QFrame(this);
                bar->setGeometry(left, top, grid.boxSize, grid.barHeight);
                SetBackground(bar, ColourOf(grid.barColour));
            }
        }
    }

    // Condition by condition, each in scan order: that is also the tab order.
    std::vector<QWidget*> boxes;
    for (int c = 0; c < wb::kConditionCount; ++c) {
        for (int position = 0; position < wb::kGridPositions; ++position) {
            const wblayout::AccessibleControl named = wblayout::DesignerBox(grid, c, position);
            auto* box = new GridBox(this);
            box->setObjectName(FromUtf8(named.name));
            box->setGeometry(named.place.left, named.place.top, named.place.width,
                             named.place.height);
            box->setAccessibleName(FromUtf8(named.accessibleName));
            UseCheckBoxRole(box);
            // Key presses go to the box that has the focus, not to the window, so each box needs
            // the filter.
            box->installEventFilter(this);
            // The signal is clicked and not toggled: setChecked in Render emits toggled, which
            // would send the panel's own state back to the core as a user's click.
            QObject::connect(box, &QCheckBox::clicked, this, [this, c, position] {
                wb::DesignerBoxClick(bench_, c, position);
                afterEvent_();
            });
            boxes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(position)] = box;
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Turns a plain arrow key into a Step, finds the watched box's condition and position by its
// pointer, and focuses the box that DesignerBoxBeside names. Whatever isn't such a key on such a
// box goes to the base class.
bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return SecondaryWindow::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    std::optional<wblayout::Step> step;
    switch (key->key()) {
    case Qt::Key_Left:
        step = wblayout::Step::Left;
        break;
    case Qt::Key_Right:
        step = wblayout::Step::Right;
        break;
    case Qt::Key_Up:
        step = wblayout::Step::Up;
        break;
    case Qt::Key_Down:
        step = wblayout::Step::Down;
        break;
    default:
        break;
    }
    // Arrows on the numeric pad carry KeypadModifier, so it is masked out; Shift, Ctrl or Alt with
    // an arrow is left to the base class.
    if (!step || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return SecondaryWindow::eventFilter(watched, event);
    }
    for (std::size_t c = 0; c < boxes_.size(); ++c) {
        for (std::size_t p = 0; p < boxes_[c].size(); ++p) {
            if (boxes_[c][p] == watched) {
                const wblayout::BoxAt to =
                    wblayout::DesignerBoxBeside({static_cast<int>(c), static_cast<int>(p)}, *step);
                boxes_[static_cast<std::size_t>(to.condition)]
                      [static_cast<std::size_t>(to.position)]
                          ->setFocus(Qt::TabFocusReason);
                // The key ends here; passed on, it would reach the button's own arrow handling,
                // which moves the focus as well.
                return true;
            }
        }
    }
    return SecondaryWindow::eventFilter(watched, event);
}

void TForm4::Render() {
    const auto& grids = bench_.panel.designer;
    for (std::size_t c = 0; c < boxes_.size(); ++c) {
        for (std::size_t p = 0; p < boxes_[c].size(); ++p) {
            // A clicked box has already toggled itself. If the panel holds false for it after the
            // click, this takes the tick off again.
            if (boxes_[c][p]->isChecked() != grids[c][p]) {
                boxes_[c][p]->setChecked(grids[c][p]);
            }
        }
    }
}

} // namespace wbui
