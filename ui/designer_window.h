#pragma once

#include "secondary_window.h"

#include <array>
#include <vector>

class QCheckBox;

namespace wbui {

// The condition designer: one grid of 44 boxes per condition, and "Принять".
class TForm4 : public SecondaryWindow {
public:
    TForm4(wb::Workbench& workbench, std::function<void()> afterEvent);
    void Render() override;

protected:
    // The arrow keys cross the grids box by box, as they lie on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The grids' bit numbers, row captions and boxes; returns the boxes in Tab order.
    std::vector<QWidget*> AddBoxes(const wblayout::BoxGrid& grid);

    // Indexed by condition and grid position; the ticks themselves live in the panel.
    std::array<std::array<QCheckBox*, wb::kGridPositions>, wb::kConditionCount> boxes_{};
};

} // namespace wbui
