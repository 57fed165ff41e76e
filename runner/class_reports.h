#pragma once

// The reports of a whole class for other programs, written to files once every file is graded:
// JUnit XML for course graders and CI, CSV for a spreadsheet.

#include "arguments.h"
#include "report.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace runner {

// One test suite for the run, one test case a file graded without cases (named by the file) or
// a file's case (named by the case, its class the file). A test case that went wrong holds one
// failure saying what was wanted and what was got for each failed check, an unreadable file one
// error. Names and texts from files are escaped as the text report escapes them, so that every
// character is one XML 1.0 allows; the report validates against the Ant schema and Jenkins'.
std::string JunitReport(const std::vector<FileReport>& reports, const ReportOptions& options = {});

// A header row, then one row a file: file, outcome, steps (of a file graded without cases),
// passed checks, failed checks, the reason a file could not be read or failed, then one column
// a case's steps and a check's name in a case (in the order first met) holding what the run
// gave, empty where the file had no such check. A cell that would start with "=", "+", "-", "@",
// tab or CR starts with a quote instead; cells are quoted as RFC 4180 has it, rows end in CR LF.
std::string CsvReport(const std::vector<FileReport>& reports);

// Why the reports cannot be written, before anything is: two of them naming the same file, or
// one naming an input (a submission, a checks, task or list file). In Russian.
std::optional<std::string> ReportPathClash(const Arguments& a,
                                           const std::vector<std::string>& inputs);

// Writes text to path: through a temporary file renamed into place for a regular file or a new
// one, straight into anything else (a pipe, /dev/stdout). Or why it could not, in Russian.
std::optional<std::string> WriteReportFile(const std::string& path, std::string_view text);

// The --junit and --csv reports the arguments ask for, each tried; false, with a message on err,
// when one could not be written.
bool WriteClassReports(const Arguments& a, const std::vector<FileReport>& reports,
                       const ReportOptions& options, std::ostream& err);

} // namespace runner
