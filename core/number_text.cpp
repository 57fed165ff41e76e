/*
 * Converts a text to an unsigned number only if the whole text is one.
 */
#include "number_text.h"

#include <charconv>

namespace wb {

std::variant<unsigned, NumberFault> ParseNumberText(std::string_view text) {
    int base = 10;
    // A bare "0b" stays in base 10, where parsing stops at the b and gives NotANumber.
    if (text.size() > 2 && text[0] == '0' && text[1] == 'b') {
        base = 2;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return NumberFault::NotANumber;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Tested before the range, because from_chars also consumes overflowing digits: a too long
    // number followed by a letter is NotANumber.
    if (end != text.data() + text.size()) {
        return NumberFault::NotANumber;
    }
    if (error == std::errc::result_out_of_range) {
        return NumberFault::TooLarge;
    }
    if (error != std::errc{}) {
        return NumberFault::NotANumber;
    }
    return value;
}

} // namespace wb
