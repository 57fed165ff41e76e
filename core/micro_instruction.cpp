#include "micro_instruction.h"

namespace wb {

std::string BinaryText(MicroInstruction word, WordField field) {
    const FieldLayout layout = LayoutOf(field);
    std::string text(static_cast<std::size_t>(layout.width), '0');
    for (int i = 0; i < layout.width; ++i) {
        if (word.Cell(layout.lowCell + layout.width - 1 - i) == 1) {
            text[static_cast<std::size_t>(i)] = '1';
        }
    }
    return text;
}

} // namespace wb
