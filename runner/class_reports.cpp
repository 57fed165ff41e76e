#include "class_reports.h"

#include "escaped_text.h"
#include "fd_output.h"
#include "quoted.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

namespace runner {

namespace {

// Text for XML character data and attribute values: escaped for a report first, so that every
// character left is one XML 1.0 allows (no C0 or C1 control, no U+FFFE or U+FFFF, no byte that is
// not UTF-8 and so no lone surrogate), then its markup characters as entities.
std::string Xml(std::string_view text) {
    std::string out;
    for (const char c : EscapedText(text)) {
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

// Lines for XML character data: each escaped as Xml has it, the line ends kept.
std::string XmlLines(std::string_view text) {
    std::string out;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        out += Xml(text.substr(0, end)) + "\n";
        text.remove_prefix(end + 1);
    }
    return out + Xml(text);
}

int FailedChecks(const CaseReport& run) {
    int failed = 0;
    for (const wb::CheckedResult& c : run.checks) {
        failed += c.result.ok ? 0 : 1;
    }
    return failed;
}

int FailedChecks(const FileReport& report) {
    int failed = 0;
    for (const CaseReport& run : report.cases) {
        failed += FailedChecks(run);
    }
    return failed;
}

// A CSV cell: escaped for a report, a leading "=", "+", "-", "@", tab or CR neutralised by a
// quote before it so that no spreadsheet takes the cell for a formula, then quoted as RFC 4180
// has it when it holds a comma, a quote or a line end, its quotes doubled.
std::string Cell(std::string_view text) {
    std::string escaped = EscapedText(text);
    if (!escaped.empty() && std::string_view("=+-@\t\r").find(escaped[0]) != std::string::npos) {
        escaped.insert(0, 1, '\'');
    }
    if (escaped.find_first_of(",\"\r\n") == std::string::npos) {
        return escaped;
    }
    std::string out = "\"";
    for (const char c : escaped) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

bool WriteAllTo(int fd, std::string_view text, int& error) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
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

// One test case's element: passed, or one failure (or error) that says all that went wrong, as
// the stricter schemas allow no more than one.
void AppendTestCase(std::string& out, const std::string& name, const std::string& classname,
                    const std::string& problem, const std::string& type, const std::string& said) {
    out +=
        "    <testcase name=\"" + Xml(name) + "\" classname=\"" + Xml(classname) + "\" time=\"0\"";
    if (problem.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n      <" + problem + " message=\"" + Xml(said.substr(0, said.find('\n'))) +
           "\" type=\"" + type + "\">" + XmlLines(said) + "</" + problem + ">\n    </testcase>\n";
}

// The failed checks of a run, one a line, then its outcome and steps.
std::string FailedText(const CaseReport& run, const ReportOptions& options) {
    std::string said;
    for (const wb::CheckedResult& c : run.checks) {
        if (!c.result.ok) {
            said += CheckText(c.check, options) + ", got " + wb::ValueText(c.result.got) + "\n";
        }
    }
    return said + "outcome " + std::string(wb::RunOutcomeWord(run.result.outcome)) + ", steps " +
           std::to_string(run.result.steps);
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return name;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// What names a file for the clash of two names: the device and inode of one that exists (a
// link or another spelling is the same file), the absolute path of one to be made.
std::string Identity(const std::string& path, bool& regularOrNew) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        regularOrNew = S_ISREG(st.st_mode);
        return "inode " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    }
    regularOrNew = true;
    std::error_code error;
    return "path " + std::filesystem::weakly_canonical(path, error).string();
}

} // namespace

std::string JunitReport(const std::vector<FileReport>& reports, const ReportOptions& options) {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    std::string cases;
    for (const FileReport& report : reports) {
        if (report.error) {
            ++tests;
            ++errors;
            AppendTestCase(cases, report.file, "microprogram-run", "error", "unreadable",
                           *report.error);
            continue;
        }
        if (CheckCount(report) == 0) {
            ++tests;
            ++failures;
            AppendTestCase(cases, report.file, "microprogram-run", "failure", "no-checks",
                           std::string(kNoChecksReason));
            continue;
        }
        for (const CaseReport& run : report.cases) {
            ++tests;
            const bool failed = FailedChecks(run) > 0;
            failures += failed ? 1 : 0;
            const bool named = !run.name.empty();
            AppendTestCase(cases, named ? run.name : report.file,
                           named ? report.file : "microprogram-run", failed ? "failure" : "",
                           "check", failed ? FailedText(run, options) : "");
        }
    }
    // Both the Ant schema and Jenkins' read this shape: suites without attributes, a suite with
    // its package, id, time stamp and host, one property, and its (empty) output last.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n";
    out += "  <testsuite name=\"microprogram-run\" package=\"microprogram-run\" id=\"0\" tests=\"" +
           std::to_string(tests) + "\" failures=\"" + std::to_string(failures) + "\" errors=\"" +
           std::to_string(errors) + "\" time=\"0\" timestamp=\"" + Now() + "\" hostname=\"" +
           Xml(HostName()) + "\">\n";
    out += "    <properties>\n      <property name=\"wanted-values\" value=\"" +
           std::string(options.hideWanted ? "hidden" : "shown") + "\"/>\n    </properties>\n";
    out += cases;
    return out + "    <system-out/>\n    <system-err/>\n  </testsuite>\n</testsuites>\n";
}

std::string CsvReport(const std::vector<FileReport>& reports) {
    // A column a check's name in a case (by the case's place in its file), in the order first
    // met: at most the names a check can take for each case, whatever texts the checks hold.
    struct Column {
        std::size_t place;
        std::string name;
        auto operator<=>(const Column&) const = default;
    };
    std::map<Column, std::size_t> index;
    std::vector<std::string> headers;
    const auto header = [](const CaseReport& run, const std::string& name) {
        return run.name.empty() ? name : run.name + ": " + name;
    };
    for (const FileReport& report : reports) {
        for (std::size_t place = 0; place < report.cases.size(); ++place) {
            const CaseReport& run = report.cases[place];
            const auto add = [&](const std::string& name) {
                if (index.emplace(Column{place, name}, headers.size()).second) {
                    headers.push_back(header(run, name));
                }
            };
            if (!run.name.empty()) {
                add("steps");
            }
            for (const wb::CheckedResult& c : run.checks) {
                add(c.check.name);
            }
        }
    }
    std::string out = "file,outcome,steps,passed,failed,error";
    for (const std::string& column : headers) {
        out += "," + Cell(column);
    }
    out += "\r\n";
    std::vector<std::string> cells(headers.size());
    for (const FileReport& report : reports) {
        out += Cell(report.file);
        if (report.error) {
            out += ",,,0,0," + Cell(*report.error) + std::string(headers.size(), ',') + "\r\n";
            continue;
        }
        const int failed = FailedChecks(report);
        const bool single = report.cases.size() == 1 && report.cases[0].name.empty();
        const wb::RunResult* only = single ? &report.cases[0].result : nullptr;
        out += "," + (only ? std::string(wb::RunOutcomeWord(only->outcome)) : std::string()) + "," +
               (only ? std::to_string(only->steps) : std::string()) + "," +
               std::to_string(CheckCount(report) - failed) + "," + std::to_string(failed) + "," +
               (CheckCount(report) == 0 ? Cell(kNoChecksReason) : std::string());
        std::fill(cells.begin(), cells.end(), std::string());
        for (std::size_t place = 0; place < report.cases.size(); ++place) {
            const CaseReport& run = report.cases[place];
            if (!run.name.empty()) {
                cells[index.at(Column{place, "steps"})] = std::to_string(run.result.steps);
            }
            for (const wb::CheckedResult& c : run.checks) {
                cells[index.at(Column{place, c.check.name})] = Cell(wb::ValueText(c.result.got));
            }
        }
        for (const std::string& cell : cells) {
            out += ',';
            out += cell;
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> WriteReportFile(const std::string& path, std::string_view text) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    int error = 0;
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return WriteFailureReason(errno);
        }
        // Non-blocking only for the opening: a pipe without a reader is refused at once.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const bool written = WriteAllTo(fd, text, error);
        if (::close(fd) != 0 && written) {
            return WriteFailureReason(errno);
        }
        return written ? std::nullopt : std::optional(WriteFailureReason(error));
    }
    // Beside the file and renamed over it: a failed write leaves an earlier report whole.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return WriteFailureReason(errno);
    }
    // The old report's permissions, or a new file's as the umask has them.
    ::fchmod(fd, exists ? st.st_mode & 07777 : 0666 & ~CurrentUmask());
    bool written = WriteAllTo(fd, text, error);
    if (written && ::fsync(fd) != 0) {
        error = errno;
        written = false;
    }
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

std::optional<std::string> ReportPathClash(const Arguments& a,
                                           const std::vector<std::string>& inputs) {
    struct Named {
        std::string what;
        std::string path;
    };
    std::vector<Named> outputs;
    if (a.junitFile) {
        outputs.push_back({"--junit", *a.junitFile});
    }
    if (a.csvFile) {
        outputs.push_back({"--csv", *a.csvFile});
    }
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        bool regularOrNew = false;
        const std::string identity = Identity(outputs[k].path, regularOrNew);
        const std::string named = "отчёт " + outputs[k].what + " " + Quoted(outputs[k].path);
        // Two reports may both go to a pipe or a device; never to one file.
        if (k == 1 && regularOrNew && identity == seen[0]) {
            return named + " — тот же файл, что и отчёт " + outputs[0].what +
                   ": ни один отчёт не записан";
        }
        seen.push_back(identity);
        for (const std::string& input : inputs) {
            bool inputRegular = false;
            if (Identity(input, inputRegular) == identity) {
                return named + " заменил бы входной файл " + Quoted(input) +
                       ": ни один отчёт не записан";
            }
        }
    }
    return std::nullopt;
}

bool WriteClassReports(const Arguments& a, const std::vector<FileReport>& reports,
                       const ReportOptions& options, std::ostream& err) {
    const std::pair<const std::optional<std::string>*, bool> wanted[] = {{&a.junitFile, true},
                                                                         {&a.csvFile, false}};
    bool allWritten = true;
    for (const auto& [file, junit] : wanted) {
        if (!*file) {
            continue;
        }
        const std::string text = junit ? JunitReport(reports, options) : CsvReport(reports);
        if (const std::optional<std::string> reason = WriteReportFile(**file, text)) {
            err << "microprogram-run: " << EscapedText(**file) << ": отчёт не записан: " << *reason
                << "\n";
            allWritten = false;
        }
    }
    return allWritten;
}

} // namespace runner
