#pragma once

// The reports of a whole class for other programs, written to files once every file is graded:
// JUnit XML for course graders and CI, CSV for a spreadsheet.

#include "arguments.h"
#include "report.h"
#include "submissions.h"
#include "text_blocks.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One test suite for the run, one test case a file graded without cases (named by the file) or
// a file's case (named by the case, its class the file). A test case that went wrong holds one
// failure saying what was wanted and what was got for each failed check, an unreadable file one
// error. Names and texts from files are escaped as the text report escapes them, so that every
// character is one XML 1.0 allows; the report validates against the Ant schema and Jenkins'.
// Built a file at a time as the class is graded; the suite's counts and time stamp head it when
// it is taken.
class JunitReportBuilder {
public:
    explicit JunitReportBuilder(ReportOptions options) : options_(options) {}
    void Add(const FileReport& report);
    // The report's parts in order, its head made now; they stand while the builder does.
    std::vector<std::string_view> Parts();

private:
    ReportOptions options_;
    int tests_ = 0;
    int failures_ = 0;
    int errors_ = 0;
    TextBlocks cases_;
    std::string head_;
    std::string testCase_; // kept for its capacity, as is said_
    std::string said_;     // a failed case's text
};

// A header row, then one row a file: file, outcome, steps (of a file graded without cases),
// passed checks, failed checks, the reason a file could not be read or failed, then one column
// a case's steps and a check's name in a case (in the order first met) holding what the run
// gave, empty where the file had no such check. A cell that would start with "=", "+", "-", "@",
// tab or CR starts with a quote instead; cells are quoted as RFC 4180 has it, rows end in CR LF.
// Built a file at a time: a row holds the columns met up to its file, and those met later are
// added empty when the report is taken.
class CsvReportBuilder {
public:
    void Add(const FileReport& report);
    // The report's parts in order; they stand while the builder does.
    std::vector<std::string_view> Parts();

private:
    void EndRow();

    // A column a check's name in a case (by the case's place in its file), in the order first
    // met: at most the names a check can take for each case, whatever texts the checks hold.
    struct Column {
        std::size_t place;
        std::string name;
        auto operator<=>(const Column&) const = default;
    };
    struct Row {
        std::size_t block;   // of rows_
        std::size_t start;   // in the block
        std::size_t end;     // of its cells, before its CR LF
        std::size_t columns; // the columns it holds
    };
    std::map<Column, std::size_t> index_;
    std::vector<std::pair<Column, std::size_t>> last_; // the last file's columns in turn
    std::vector<std::size_t> columns_;                 // this file's
    std::vector<std::string> headers_;
    TextBlocks rows_; // each row with its CR LF
    std::vector<Row> rowPlaces_;
    std::string header_;
    std::string padded_; // the rows with the columns met after them, when there are such
    std::string row_;    // kept for its capacity, as are the cells
    std::vector<std::string> cells_;
};

// A report's parts as one text.
std::string Joined(const std::vector<std::string_view>& parts);

// The reports of a class at once, for tests and other callers that hold them all.
std::string JunitReport(const std::vector<FileReport>& reports, const ReportOptions& options = {});
std::string CsvReport(const std::vector<FileReport>& reports);

// Why the reports cannot be written, before anything is: two of them naming the same file, or
// one naming an input (a submission, a checks, task or list file). In Russian. The submissions
// are named by what they were when listed.
std::optional<std::string> ReportPathClash(const Arguments& a,
                                           const std::vector<Submission>& submissions);

// Writes the parts, one after another, to path: through a temporary file renamed into place for
// a regular file or a new one, straight into anything else (a pipe, /dev/stdout). Or why it
// could not, in Russian.
std::optional<std::string> WriteReportFile(const std::string& path,
                                           const std::vector<std::string_view>& parts);

// The --junit and --csv reports the arguments ask for, fed each file's report as it is graded and
// written once the class is.
class ClassReports {
public:
    ClassReports(const Arguments& a, ReportOptions options);
    void Add(const FileReport& report);
    // Each report tried; false, with a message on err, when one could not be written.
    bool Write(std::ostream& err);

private:
    const Arguments& arguments_;
    std::optional<JunitReportBuilder> junit_;
    std::optional<CsvReportBuilder> csv_;
};

} // namespace runner
