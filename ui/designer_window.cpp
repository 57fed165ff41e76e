#include "designer_window.h"

#include "layout_render.h"
#include "look.h"
#include "user_events.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace wbui {

namespace {

// The rows are the core's, in grid scan order. Box objectNames are "X<condition>_<row>_<bit>",
// e.g. "X1_RGA_0", "X2_CT1_4", "X3_notCT2_0"; bit 0 is the leftmost box.
constexpr const auto& kRows = wb::kGridRows;

// One label per digit, centred over the box's indicator, so that each digit stands over its
// column whatever the font's proportions.
void AddBitNumbers(QWidget* parent, const wblayout::BoxGrid& grid, int groupLeft, int top,
                   int count) {
    for (int bit = 0; bit < count; ++bit) {
        auto* digit = new QLabel(QString::number(bit), parent);
        digit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        digit->setGeometry(groupLeft + grid.bitStep * bit, top, grid.digitWidth,
                           grid.captionHeight);
    }
}

} // namespace

TForm4::TForm4(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm4,
                      wblayout::DesignerWindowLayout()) {
    // No title-bar buttons: every visit ends with "Принять".
    const wblayout::Window& layout = wblayout::DesignerWindowLayout();
    const std::vector<QWidget*> widgets =
        BuildControls(this, layout, [this, &layout](const wblayout::Control&) {
            return AddBoxes(*layout.boxes);
        });
    ForwardAsWindowButton(
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton)));
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter});
    Centre();
}

std::vector<QWidget*> TForm4::AddBoxes(const wblayout::BoxGrid& grid) {
    for (const int groupLeft : grid.groupLeft) {
        AddBitNumbers(this, grid, groupLeft, grid.headTop, grid.headDigits);
        AddBitNumbers(this, grid, groupLeft, grid.footTop, grid.footDigits);
    }

    for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
        const wb::GridRow& row = kRows[static_cast<std::size_t>(r)];
        const int top = grid.firstRowTop + grid.rowStep * r;
        for (std::size_t side = 0; side < grid.captionLeft.size(); ++side) {
            const int left = grid.captionLeft[side];
            auto* label = new QLabel(FromUtf8(row.label), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(left, top, grid.captionWidth[side], grid.captionHeight);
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
        int position = 0;
        for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
            const wb::GridRow& row = kRows[static_cast<std::size_t>(r)];
            for (int bit = 0; bit < row.cells; ++bit, ++position) {
                auto* box = new QCheckBox(this);
                box->setObjectName(
                    QStringLiteral("X%1_%2_%3").arg(c + 1).arg(FromUtf8(row.boxName)).arg(bit));
                box->setGeometry(grid.groupLeft[static_cast<std::size_t>(c)] + grid.bitStep * bit,
                                 grid.firstRowTop + grid.rowStep * r, grid.boxSize, grid.boxSize);
                QObject::connect(box, &QCheckBox::clicked, this, [this, c, position] {
                    wb::DesignerBoxClick(wb_, c, position);
                    afterEvent_();
                });
                boxes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(position)] = box;
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

void TForm4::Render() {
    const auto& grids = wb_.panel.designer;
    for (std::size_t c = 0; c < boxes_.size(); ++c) {
        for (std::size_t p = 0; p < boxes_[c].size(); ++p) {
            boxes_[c][p]->setChecked(grids[c][p]);
        }
    }
}

} // namespace wbui
