#pragma once

#include "micro_ops.h"

#include <vector>

namespace wb {

// The microoperation reference list, built from MicroOpTable: one line for every row but "NOP",
// in table order, the first sixteen in the left column. A line is the code's six digits, three
// spaces, the number in a column of four and the mnemonic, and the row's trailing space.
inline constexpr int kReferenceLinesPerColumn = 16;

struct ReferenceLine {
    Text text;
    int column; // 0 left, 1 right
    int row;    // from the top of its column
};

std::vector<ReferenceLine> ReferenceLines();

} // namespace wb
