#pragma once

#include <string>
#include <string_view>

namespace runner {

// A text named in a message, in the quotation marks the core's messages use: «text».
inline std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

} // namespace runner
