/*
 * Turns graded file reports into JUnit XML and CSV text and puts each on disk. WriteClassReports
 * pairs a requested path with the function that builds its text, then hands the finished text to
 * WriteReportFile, so a destination is not touched until its whole report exists in memory. Both
 * builders work from the same reports, count failures with FailedChecks and take a report with an
 * error as one without results. The CSV needs a first pass over the reports to fix its columns
 * before a row can be written.
 */
#include "class_reports.h"

#include "fd_output.h"

#include "text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace runner {

namespace {

// Text for XML character data and attribute values, its controls escaped first.
std::string Xml(std::string_view text) {
    std::string out;
    // One pass over the escaped text means the ampersand of an entity just added is not escaped a
    // second time: a<b grows from 3 characters to 6.
    for (const char c : wb::EscapeControls(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Gives 0 for a report without checks, so a file that was read but had nothing to check counts as
// no failure in either report.
int FailedChecks(const FileReport& report) {
    int failed = 0;
    for (const wb::CheckedResult& c : report.checks) {
        failed += c.result.ok ? 0 : 1;
    }
    return failed;
}

// A CSV cell, quoted when it holds a comma, a quote or a line end, its quotes doubled.
std::string Cell(std::string_view text) {
    const std::string escaped = wb::EscapeControls(text);
    // Only a cell that needs quotes gets them: a"b,c becomes "a""b,c", while plain text goes out
    // as it is.
    if (escaped.find_first_of(",\"\r\n") == std::string::npos) {
        return escaped;
    }
    std::string out = "\"";
    for (const char c : escaped) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

// A single write may take only part of the text, so the accepted bytes are dropped from the front
// and the loop goes on with the rest. The errno is saved at once, because a later close could
// overwrite it; error is left alone on success.
bool WriteAllTo(int fd, std::string_view text, int& error) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // A signal came before anything was written, so the same text is tried again.
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string JunitReport(const std::vector<FileReport>& reports) {
    int failures = 0;
    int errors = 0;
    for (const FileReport& report : reports) {
        // A file counts once, as an error or as a failure, however many of its checks failed.
        // Three files, one unreadable and one with two failed checks, give tests 3, failures 1,
        // errors 1.
        errors += report.error ? 1 : 0;
        failures += !report.error && FailedChecks(report) > 0 ? 1 : 0;
    }
    const std::string counts = " tests=\"" + std::to_string(reports.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\"";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites name=\"microprogram-run\"" + counts + ">\n";
    out += "  <testsuite name=\"microprogram-run\"" + counts + " skipped=\"0\" time=\"0\">\n";
    for (const FileReport& report : reports) {
        out += "    <testcase name=\"" + Xml(report.file) +
               "\" classname=\"microprogram-run\" time=\"0\"";
        // The error is tested before the checks: without this an unreadable file with no failed
        // checks would be written as a passing test case.
        if (report.error) {
            out += ">\n      <error message=\"" + Xml(*report.error) + "\" type=\"unreadable\">" +
                   Xml(*report.error) + "</error>\n    </testcase>\n";
            continue;
        }
        if (FailedChecks(report) == 0) {
            out += "/>\n";
            continue;
        }
        out += ">\n";
        for (const wb::CheckedResult& c : report.checks) {
            if (c.result.ok) {
                continue;
            }
            const std::string said = c.check.text + ", got " + wb::ValueText(c.result.got);
            out += "      <failure message=\"" + Xml(said) + "\" type=\"check\">" + Xml(said) +
                   "</failure>\n";
        }
        const wb::RunResult& r = report.result;
        out += "      <system-out>outcome " + std::string(wb::RunOutcomeWord(r.outcome)) +
               ", steps " + std::to_string(r.steps) + "</system-out>\n    </testcase>\n";
    }
    return out + "  </testsuite>\n</testsuites>\n";
}

std::string CsvReport(const std::vector<FileReport>& reports) {
    std::vector<std::string> columns;
    for (const FileReport& report : reports) {
        for (const wb::CheckedResult& c : report.checks) {
            // The linear search keeps the columns in the order first met. Texts are compared as
            // they stand, so two spellings of one expectation get two columns.
            if (std::find(columns.begin(), columns.end(), c.check.text) == columns.end()) {
                columns.push_back(c.check.text);
            }
        }
    }
    std::string out = "file,outcome,steps,passed,failed,error";
    for (const std::string& column : columns) {
        out += "," + Cell(column);
    }
    out += "\r\n";
    for (const FileReport& report : reports) {
        out += Cell(report.file);
        if (report.error) {
            // Keeps the row as wide as the header: outcome and steps empty, both counts 0, the
            // reason, then one comma a column. With two check columns that makes 8 cells.
            out += ",,,0,0," + Cell(*report.error) + std::string(columns.size(), ',') + "\r\n";
            continue;
        }
        const int failed = FailedChecks(report);
        // The last comma here opens the error cell, which stays empty for a file that was read.
        out += "," + std::string(wb::RunOutcomeWord(report.result.outcome)) + "," +
               std::to_string(report.result.steps) + "," +
               std::to_string(static_cast<int>(report.checks.size()) - failed) + "," +
               std::to_string(failed) + ",";
        for (const std::string& column : columns) {
            out += ",";
            // The comma is already out, so a check this file lacks leaves an empty cell. Stopping
            // at the first match keeps one cell a column even when a file repeats a check.
            for (const wb::CheckedResult& c : report.checks) {
                if (c.check.text == column) {
                    out += Cell(wb::ValueText(c.result.got));
                    break;
                }
            }
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> WriteReportFile(const std::string& path, std::string_view text) {
    struct stat st {};
    // A stat that fails for whatever reason counts as no file yet; a real obstacle, such as a
    // missing folder, then shows up in mkstemp with its own errno.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    int error = 0;
    // Renaming over a pipe or a device would put a plain file in its place, so these are opened
    // and written directly.
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return WriteFailureReason(errno);
        }
        // Non-blocking only for the opening: a pipe without a reader is refused at once.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const bool written = WriteAllTo(fd, text, error);
        // A close error is reported only when the writing went well; otherwise the earlier error
        // is the one to name.
        if (::close(fd) != 0 && written) {
            return WriteFailureReason(errno);
        }
        return written ? std::nullopt : std::optional(WriteFailureReason(error));
    }
    // Beside the file and renamed over it: a failed write leaves an earlier report whole.
    std::string temporary = path + ".XXXXXX";
    // mkstemp fills in the X characters in place, so temporary now holds the real name that rename
    // and unlink need.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return WriteFailureReason(errno);
    }
    ::fchmod(fd, 0644);
    bool written = WriteAllTo(fd, text, error);
    // The data is forced to disk before the rename, so that the final name does not come to stand
    // for contents still unwritten after a crash.
    if (written && ::fsync(fd) != 0) {
        error = errno;
        written = false;
    }
    // The descriptor is closed even after a failed write, but its error does not replace an
    // earlier one.
    if (::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return WriteFailureReason(error);
    }
    return std::nullopt;
}

// A report is built only when its path was given. JUnit goes first and the first failure ends the
// loop, so the CSV is not attempted after a JUnit report that could not be written.
bool WriteClassReports(const Arguments& a, const std::vector<FileReport>& reports,
                       std::ostream& err) {
    const std::pair<const std::optional<std::string>*,
                    std::string (*)(const std::vector<FileReport>&)>
        wanted[] = {{&a.junitFile, JunitReport}, {&a.csvFile, CsvReport}};
    for (const auto& [file, report] : wanted) {
        if (!*file) {
            continue;
        }
        if (const std::optional<std::string> reason = WriteReportFile(**file, report(reports))) {
            err << "microprogram-run: " << wb::EscapeControls(**file)
                << ": отчёт не записан: " << *reason << "\n";
            return false;
        }
    }
    return true;
}

} // namespace runner
