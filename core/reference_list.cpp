/*
 * Formats the microoperation table as text lines placed in columns, counting only the rows it
 * keeps, so a skipped row leaves no gap.
 */
#include "reference_list.h"

namespace wb {

std::vector<ReferenceLine> ReferenceLines() {
    std::vector<ReferenceLine> lines;
    for (const MicroOp& row : MicroOpTable) {
        if (row.op == MicroOpKind::Nop) {
            continue;
        }
        BitCells<6> code;
        StoreValue(row.code, code);
        const Text number = DecimalText(row.code);
        Text text = BinaryText(code) + U"   " + number;
        // Pads to four characters: "7" gets three spaces. The size test keeps the unsigned
        // subtraction from wrapping.
        text.append(number.size() < 4 ? 4 - number.size() : 0, U' ');
        text += row.Mnemonic;
        if (row.trailingSpace) {
            text += U' ';
        }
        // The 18th line has place 17: column 1, row 1.
        const int place = static_cast<int>(lines.size());
        lines.push_back(
            {std::move(text), place / kReferenceLinesPerColumn, place % kReferenceLinesPerColumn});
    }
    return lines;
}

} // namespace wb
