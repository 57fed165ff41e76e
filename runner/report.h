#pragma once

#include "assignment.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {

// Everything said about one file: why it could not be read, or its run and its checks.
struct FileReport {
    std::string file;
    std::optional<std::string> error; // "file:line: reason" or "file: reason", not escaped
    wb::RunResult result;
    std::vector<wb::CheckedResult> checks;
};

// The file ran and every check held.
bool Passed(const FileReport& report);

// The human-readable block of one file, lines ending in "\n", with control characters of names
// and texts escaped. A failed check gets a line of its own that names the check, what the run
// gave and the file, and a file that could not be read a line "FAIL file: reason", so that
// grep ^FAIL lists them all.
std::string TextReport(const FileReport& report);

// One JSON object, without the line's end; its strings escape what JSON needs escaped, and a
// byte that is not UTF-8 becomes U+FFFD.
std::string JsonReport(const FileReport& report);

// The last line of a run: "N passed, M failed".
std::string SummaryLine(int passed, int failed);

} // namespace runner
