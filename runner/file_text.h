#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace runner {

struct ReadError {
    std::string reason; // as the system names it: "No such file or directory"
};

// The bytes of a file, at most limit + 1 of them, so that a reader with a limit of limit bytes
// can tell too large a file from one that fits. Or why it could not be read.
std::variant<std::string, ReadError> ReadFileText(const std::string& path, std::size_t limit);

} // namespace runner
