#pragma once

#include "assignment.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {

// One run of a file: on its own data, or on a test case's.
struct CaseReport {
    std::string name; // the case's name; empty when the file is graded without cases
    wb::RunResult result;
    std::vector<wb::CheckedResult> checks;
};

// Everything said about one file: why it could not be read, or its runs and their checks.
struct FileReport {
    std::string file;
    std::optional<std::string> error; // "file:line: reason" or "file: reason", not escaped
    std::vector<CaseReport> cases;    // one without a name for a file graded without cases
    bool traced = false;              // --trace: the runs' traces are reported
};

// How much the reports say.
struct ReportOptions {
    bool hideWanted = false; // name the checks without the values they want
};

// Why a file graded by no check at all fails, in Russian.
inline constexpr std::string_view kNoChecksReason =
    "ни одной проверки: без проверок работа не засчитывается";

// The file ran and every check held, and it was held against one check at least.
bool Passed(const FileReport& report);
bool Passed(const CaseReport& run);
int CheckCount(const FileReport& report);

// A check as the reports name it: "A = 39", or "A" with the wanted value hidden.
const std::string& CheckText(const wb::Check& check, const ReportOptions& options);

// A message that begins with the file's name, for a report line: the name escaped by
// EscapedName, the rest by EscapedText, so that the line's first ":" ends the name.
std::string FileMessage(const std::string& file, const std::string& message);

// The human-readable block of one file, lines ending in "\n", with control characters of names
// and texts escaped. A failed check gets a line of its own that names the file, the case and the
// check and what the run gave, and a file that could not be read or had no check a line
// "FAIL file: reason", so that grep ^FAIL lists them all.
std::string TextReport(const FileReport& report, const ReportOptions& options = {});

// One JSON object, without the line's end; its strings escape what JSON needs escaped, and a
// byte that is not UTF-8 becomes U+FFFD.
std::string JsonReport(const FileReport& report, const ReportOptions& options = {});

// The last line of a run: "N passed, M failed".
std::string SummaryLine(int passed, int failed);

} // namespace runner
