/*
 * Turns the rows of a window layout into what an assistive technology reads, and finds the box an
 * arrow key reaches in the designer's grid. AccessibleControls walks a window's rows in order,
 * expands a boxes row through DesignerBox, drops the kinds IsNamedKind refuses and builds the rest
 * from the name and description functions. DesignerBox and DesignerBoxBeside share one conversion
 * between a flat grid position and its row and bit, so both follow the row widths in
 * wb::kGridRows. Nothing here keeps state between calls.
 */
#include "accessible_names.h"

#include "commands.h"
#include "conditions.h"
#include "reference_list.h"
#include "text.h"

#include <algorithm>
#include <optional>

namespace wblayout {

namespace {

// The kinds a screen reader stops at; the texts and frames around them it reads as they are.
bool IsNamedKind(Kind kind) {
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added later; the return after it covers a value outside the enumerators.
    switch (kind) {
    case Kind::Entry:
    case Kind::PushButton:
    case Kind::ToolButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::List:
    case Kind::Lines:
        return true;
    case Kind::Label:
    case Kind::Bevel:
    case Kind::Block:
    case Kind::GroupBox:
    case Kind::Boxes:
        return false;
    }
    return false;
}

// A grid position's row and bit, and back.
struct RowBit {
    int row = 0;
    int bit = 0;
};
// Takes whole rows off the position until the rest fits: with n cells in row 0, position n is row
// 1, bit 0. The loop stops at the last row, so a position past the grid gets a bit beyond that
// row's cells and the table is not indexed past its end.
RowBit RowBitOf(int position) {
    RowBit at{0, position};
    while (at.row < static_cast<int>(wb::kGridRows.size()) - 1 &&
           at.bit >= wb::kGridRows[static_cast<std::size_t>(at.row)].cells) {
        at.bit -= wb::kGridRows[static_cast<std::size_t>(at.row)].cells;
        ++at.row;
    }
    return at;
}
int CellsOf(int row) {
    return wb::kGridRows[static_cast<std::size_t>(row)].cells;
}
int PositionOf(RowBit at) {
    int position = at.bit;
    for (int r = 0; r < at.row; ++r) {
        position += CellsOf(r);
    }
    return position;
}

} // namespace

BoxAt DesignerBoxBeside(BoxAt from, Step step) {
    const RowBit at = RowBitOf(from.position);
    const int rows = static_cast<int>(wb::kGridRows.size());
    RowBit to = at;
    int condition = from.condition;
    switch (step) {
    case Step::Left:
        if (at.bit > 0) {
            --to.bit;
        } else if (condition > 0) {
            // From bit 0 of X2 the step lands on the last bit of the same row in X1; from bit 0 of
            // X1 neither branch runs and the box stays.
            --condition;
            to.bit = CellsOf(at.row) - 1;
        }
        break;
    case Step::Right:
        if (at.bit < CellsOf(at.row) - 1) {
            ++to.bit;
        } else if (condition < wb::kConditionCount - 1) {
            ++condition;
            to.bit = 0;
        }
        break;
    case Step::Up:
    case Step::Down:
        to.row = step == Step::Up ? std::max(at.row - 1, 0) : std::min(at.row + 1, rows - 1);
        // The new row may be shorter, so the bit is cut to its last one. The old bit is not
        // remembered: stepping back can end further left.
        to.bit = std::min(at.bit, CellsOf(to.row) - 1);
        break;
    }
    return {condition, PositionOf(to)};
}

std::string_view KeyOf(const Control& row) {
    const std::optional<wb::Control> control = wb::ControlNamed(row.name);
    return control ? wb::KeysOf(*control) : std::string_view();
}

std::string_view AccessibleNameOf(const Control& row) {
    return row.accessibleName.empty() ? row.caption : row.accessibleName;
}

std::string AccessibleDescriptionOf(const Control& row) {
    std::string description(row.accessibleDescription.empty() ? row.tip
                                                              : row.accessibleDescription);
    if (const std::string_view key = KeyOf(row); !key.empty()) {
        // With the key F1 an empty text becomes "Клавиша F1", and a tip "T" becomes "T, клавиша
        // F1".
        description += (description.empty() ? "Клавиша " : ", клавиша ") + std::string(key);
    }
    return description;
}

AccessibleControl DesignerBox(const BoxGrid& grid, int condition, int position) {
    const auto [r, bit] = RowBitOf(position);
    const wb::GridRow& row = wb::kGridRows[static_cast<std::size_t>(r)];
    // The condition's name as the main window and the formulas write it, with a Latin X.
    const std::string x = "X" + std::to_string(condition + 1);
    AccessibleControl box;
    box.name = x + "_" + std::string(row.boxName) + "_" + std::to_string(bit);
    box.kind = Kind::CheckBox;
    // In the designer's grid, condition 1, row 1, bit 0 lies at left 192 and top 40 + 24 = 64.
    box.place = {grid.groupLeft[static_cast<std::size_t>(condition)] + grid.bitStep * bit,
                 grid.firstRowTop + grid.rowStep * r, grid.boxSize, grid.boxSize};
    box.accessibleName = x + ": " + wb::ToUtf8(wb::TermText(position));
    return box;
}

std::vector<AccessibleControl> AccessibleControls(const Window& window) {
    std::vector<AccessibleControl> controls;
    for (const Control& row : window.controls) {
        // A boxes row in a window without a grid falls through to IsNamedKind, which drops it.
        if (row.kind == Kind::Boxes && window.boxes != nullptr) {
            for (int c = 0; c < wb::kConditionCount; ++c) {
                for (int p = 0; p < wb::kGridPositions; ++p) {
                    controls.push_back(DesignerBox(*window.boxes, c, p));
                }
            }
            continue;
        }
        if (!IsNamedKind(row.kind)) {
            continue;
        }
        AccessibleControl control{.name = std::string(row.name),
                                  .kind = row.kind,
                                  .place = row.place,
                                  .accessibleName = std::string(AccessibleNameOf(row)),
                                  .description = AccessibleDescriptionOf(row),
                                  .items = {},
                                  .model = row.model};
        if (row.kind == Kind::Lines) {
            for (const wb::ReferenceLine& line : wb::ReferenceLines()) {
                control.items.push_back(wb::ToUtf8(line.text));
            }
        }
        controls.push_back(std::move(control));
    }
    return controls;
}

std::string AccessibleWindowName(const Window& window) {
    if (!window.alert) {
        return std::string(window.title);
    }
    // An alert is read by its labels, joined by single spaces in row order; its title is not used.
    std::string lines;
    for (const Control& row : window.controls) {
        if (row.kind == Kind::Label) {
            if (!lines.empty()) {
                lines += ' ';
            }
            lines += row.caption;
        }
    }
    return lines;
}

} // namespace wblayout
