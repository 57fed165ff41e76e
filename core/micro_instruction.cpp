/*
 * Renders one field of a word as binary digits; for MO (lowCell 19, width 6) the first character
 * comes from cell 24.
 */
#include "micro_instruction.h"

namespace wb {

Text BinaryText(MicroInstruction word, WordField field) {
    const FieldLayout layout = LayoutOf(field);
    Text text(static_cast<std::size_t>(layout.width), U'0');
    for (int i = 0; i < layout.width; ++i) {
        if (word.Cell(layout.lowCell + layout.width - 1 - i) == 1) {
            text[static_cast<std::size_t>(i)] = U'1';
        }
    }
    return text;
}

} // namespace wb
