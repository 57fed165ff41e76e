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

// One test suite for the run, one test case a file (named by the file), each failed check a
// failure saying what was wanted and what was got, an unreadable file an error. Names and
// texts from files have their control characters escaped (XML allows none of them).
std::string JunitReport(const std::vector<FileReport>& reports);

// A header row, then one row a file: file, outcome, steps, passed checks, failed checks, the
// reason a file could not be read, then one column a check (by its text, in the order first
// met) holding what the run gave, empty where the file had no such check. Cells are quoted as
// RFC 4180 has it, rows end in CR LF.
std::string CsvReport(const std::vector<FileReport>& reports);

// Writes text to path: through a temporary file renamed into place for a regular file or a new
// one, straight into anything else (a pipe, /dev/stdout). Or why it could not, in Russian.
std::optional<std::string> WriteReportFile(const std::string& path, std::string_view text);

// The --junit and --csv reports the arguments ask for; false, with a message on err, when one
// could not be written.
bool WriteClassReports(const Arguments& a, const std::vector<FileReport>& reports,
                       std::ostream& err);

} // namespace runner
