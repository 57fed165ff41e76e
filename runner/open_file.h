#pragma once

#include "workbench.h"

#include <string>
#include <variant>

namespace runner {

struct OpenError {
    std::string message; // "file:line: reason", or "file: reason" when it cannot be read at all
};

// A fresh workbench into which the file has been opened exactly as the workbench's "Открыть…"
// opens it, or why the file could not be opened.
std::variant<wb::Workbench, OpenError> OpenFile(const std::string& path);

} // namespace runner
