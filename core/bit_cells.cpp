#include "bit_cells.h"

namespace wb {

std::string DecimalText(unsigned value) {
    return std::to_string(value);
}

} // namespace wb
