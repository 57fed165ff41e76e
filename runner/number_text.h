#pragma once

#include <optional>
#include <string_view>

namespace runner {

// A number as checks and arguments write it: decimal digits, or "0b" and binary digits.
// Nothing else (no sign, no spaces), and nothing beyond the range of unsigned.
std::optional<unsigned> ParseNumberText(std::string_view text);

} // namespace runner
