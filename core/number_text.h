#pragma once

#include <string_view>
#include <variant>

namespace wb {

// Why a text is no number a check or an argument can use.
enum class NumberFault {
    NotANumber, // not decimal digits, nor "0b" and binary digits
    TooLarge,   // digits, but beyond the range of unsigned
};

// A number as checks and arguments write it: decimal digits, or "0b" and binary digits ("0b1"
// is one). Nothing else: no sign, no spaces.
std::variant<unsigned, NumberFault> ParseNumberText(std::string_view text);

} // namespace wb
