/*
 * Builds decimal text for unsigned numbers, plain or padded with zeros.
 */
#include "bit_cells.h"

namespace wb {

Text DecimalText(unsigned value) {
    Text digits;
    // Testing after the digit makes 0 give "0", not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char32_t>(U'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

Text DecimalText(unsigned value, std::size_t digits) {
    Text text = DecimalText(value);
    if (text.size() < digits) {
        text.insert(0, digits - text.size(), U'0');
    }
    return text;
}

} // namespace wb
