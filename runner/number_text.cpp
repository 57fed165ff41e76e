/*
 * Converts text with std::from_chars and accepts it only when every character was used.
 */
#include "number_text.h"

#include <charconv>

namespace runner {

std::optional<unsigned> ParseNumberText(std::string_view text) {
    int base = 10;
    // A bare "0b" stays decimal and is refused at the b.
    if (text.size() > 2 && text[0] == '0' && text[1] == 'b') {
        base = 2;
        text.remove_prefix(2);
    }
    // Tested after the prefix is removed, so "0b+1" is refused too.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace runner
