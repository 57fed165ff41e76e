#pragma once

#include "checks.h"
#include "run_result.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {

struct CheckedResult {
    const Check* check;
    CheckResult result;
};

// Everything said about one file: why it could not be read, or its run and its checks.
struct FileReport {
    std::string file;
    std::optional<std::string> error; // "file:line: reason"
    RunResult result;
    std::vector<CheckedResult> checks;
};

// The file ran and every check held.
bool Passed(const FileReport& report);

// The human-readable block of one file, lines ending in "\n". A failed check gets a line of
// its own that names the check, what the run gave and the file, so that grep FAIL lists them.
std::string TextReport(const FileReport& report);

// One JSON object, without the line's end.
std::string JsonReport(const FileReport& report);

// The last line of a run of several files: "N passed, M failed".
std::string SummaryLine(int passed, int failed);

} // namespace runner
