#pragma once

#include "work_file.h"
#include "workbench.h"

#include <string>
#include <variant>

namespace runner {

struct OpenError {
    // "file:line: reason", or "file: reason" when it cannot be read at all or is too large;
    // the reasons are the workbench's own, in Russian. Not escaped.
    std::string message;
};

// The file's work and assignment, read as "Открыть…" reads them (the author's comments are not
// kept: the grader never saves), or why it could not be.
std::variant<wb::AssignedWork, OpenError> ReadSubmission(const std::string& path);

// A fresh workbench into which the file has been opened exactly as the workbench's "Открыть…"
// opens it, or why the file could not be opened.
std::variant<wb::Workbench, OpenError> OpenFile(const std::string& path);

} // namespace runner
