#include "class_reports.h"

#include "escaped_text.h"
#include "fd_output.h"
#include "quoted.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

namespace runner {

namespace {

// A markup character as its entity, or nothing for any other.
constexpr std::string_view Entity(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return {};
    }
}

// What XML text makes of a byte: keeps it, writes its entity, or needs the report's escaping.
enum class XmlByte : unsigned char { Kept, Entity, Escaped };

constexpr std::array<XmlByte, 256> kXmlBytes = [] {
    std::array<XmlByte, 256> bytes{};
    for (std::size_t b = 0; b < bytes.size(); ++b) {
        const char c = static_cast<char>(b);
        bytes[b] = !KeptByEscaping(c)  ? XmlByte::Escaped
                   : Entity(c).empty() ? XmlByte::Kept
                                       : XmlByte::Entity;
    }
    return bytes;
}();

// Appends text with its markup characters as entities, up to the first byte that needs the
// report's escaping; how much of text it took.
std::size_t AppendMarkedUp(std::string& out, std::string_view text) {
    std::size_t done = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const XmlByte kind = kXmlBytes[static_cast<unsigned char>(text[i])];
        if (kind == XmlByte::Kept) {
            continue;
        }
        if (kind == XmlByte::Escaped) {
            break;
        }
        out.append(text.substr(done, i - done));
        out += Entity(text[i]);
        done = i + 1;
    }
    out.append(text.substr(done, i - done));
    return i;
}

// Appends text for XML character data and attribute values: escaped for a report first, so that
// every character left is one XML 1.0 allows (no C0 or C1 control, no U+FFFE or U+FFFF, no byte
// that is not UTF-8 and so no lone surrogate), then its markup characters as entities.
void AppendXml(std::string& out, std::string_view text) {
    // The start that the escaping keeps as it is, the most of any text, is marked up at once.
    text.remove_prefix(AppendMarkedUp(out, text));
    if (text.empty()) {
        return;
    }
    const std::string escaped = EscapedText(text);
    for (const char c : escaped) {
        const std::string_view entity = Entity(c);
        if (entity.empty()) {
            out += c;
        } else {
            out += entity;
        }
    }
}

// Appends lines for XML character data: each escaped as AppendXml has it, the line ends kept.
void AppendXmlLines(std::string& out, std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        AppendXml(out, text.substr(0, end));
        out += '\n';
        text.remove_prefix(end + 1);
    }
    AppendXml(out, text);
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

// Appends a CSV cell: escaped for a report, a leading "=", "+", "-", "@", tab or CR neutralised
// by a quote before it so that no spreadsheet takes the cell for a formula, then quoted as RFC
// 4180 has it when it holds a comma, a quote or a line end, its quotes doubled.
void AppendCell(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    AppendEscapedText(out, text);
    const std::string_view escaped = std::string_view(out).substr(start);
    if (!escaped.empty() && std::string_view("=+-@\t\r").find(escaped[0]) != std::string::npos) {
        out.insert(start, 1, '\'');
    }
    if (std::none_of(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        return;
    }
    const std::string cell = out.substr(start);
    out.resize(start);
    out += '"';
    for (const char c : cell) {
        if (c == '"') {
            out += "\"\"";
        } else {
            out += c;
        }
    }
    out += '"';
}

bool WriteAllTo(int fd, const std::vector<std::string_view>& parts, int& error) {
    for (std::string_view text : parts) {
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
    }
    return true;
}

// One test case's element: passed, or one failure (or error) that says all that went wrong, as
// the stricter schemas allow no more than one.
void AppendTestCase(std::string& out, std::string_view name, std::string_view classname,
                    std::string_view problem, std::string_view type, std::string_view said) {
    out += "    <testcase name=\"";
    AppendXml(out, name);
    out += "\" classname=\"";
    AppendXml(out, classname);
    out += "\" time=\"0\"";
    if (problem.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n      <";
    out += problem;
    out += " message=\"";
    AppendXml(out, said.substr(0, said.find('\n')));
    out += "\" type=\"";
    out += type;
    out += "\">";
    AppendXmlLines(out, said);
    out += "</";
    out += problem;
    out += ">\n    </testcase>\n";
}

// The failed checks of a run, one a line, then its outcome and steps, in said.
void FailedText(std::string& said, const CaseReport& run, const ReportOptions& options) {
    said.clear();
    for (const wb::CheckedResult& c : run.checks) {
        if (!c.result.ok) {
            said += CheckText(c.check, options);
            said += ", got ";
            said += wb::ValueText(c.result.got);
            said += '\n';
        }
    }
    said += "outcome ";
    said += wb::RunOutcomeWord(run.result.outcome);
    said += ", steps ";
    said += std::to_string(run.result.steps);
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
struct Identity {
    std::optional<FileId> id;
    std::string path; // of a file to be made
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path, bool& regularOrNew) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        regularOrNew = S_ISREG(st.st_mode);
        return {FileId{st.st_dev, st.st_ino}, {}};
    }
    regularOrNew = true;
    std::error_code error;
    return {std::nullopt, std::filesystem::weakly_canonical(path, error).string()};
}

// An input's identity: as listed when known, else as it is now.
Identity IdentityOf(const std::string& path, const std::optional<FileId>& listed) {
    if (listed) {
        return {listed, {}};
    }
    bool regular = false;
    return IdentityOf(path, regular);
}

} // namespace

void JunitReportBuilder::Add(const FileReport& report) {
    if (report.error) {
        ++tests_;
        ++errors_;
        testCase_.clear();
        AppendTestCase(testCase_, report.file, "microprogram-run", "error", "unreadable",
                       *report.error);
        cases_.Append(testCase_);
        return;
    }
    if (CheckCount(report) == 0) {
        ++tests_;
        ++failures_;
        testCase_.clear();
        AppendTestCase(testCase_, report.file, "microprogram-run", "failure", "no-checks",
                       kNoChecksReason);
        cases_.Append(testCase_);
        return;
    }
    for (const CaseReport& run : report.cases) {
        ++tests_;
        const bool failed = FailedChecks(run) > 0;
        failures_ += failed ? 1 : 0;
        const bool named = !run.name.empty();
        said_.clear();
        if (failed) {
            FailedText(said_, run, options_);
        }
        testCase_.clear();
        AppendTestCase(testCase_, named ? run.name : report.file,
                       named ? report.file : "microprogram-run", failed ? "failure" : "", "check",
                       said_);
        cases_.Append(testCase_);
    }
}

std::vector<std::string_view> JunitReportBuilder::Parts() {
    // Both the Ant schema and Jenkins' read this shape: suites without attributes, a suite with
    // its package, id, time stamp and host, one property, and its (empty) output last.
    head_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n";
    head_ +=
        "  <testsuite name=\"microprogram-run\" package=\"microprogram-run\" id=\"0\" tests=\"" +
        std::to_string(tests_) + "\" failures=\"" + std::to_string(failures_) + "\" errors=\"" +
        std::to_string(errors_) + "\" time=\"0\" timestamp=\"" + Now() + "\" hostname=\"";
    AppendXml(head_, HostName());
    head_ += "\">\n";
    head_ += "    <properties>\n      <property name=\"wanted-values\" value=\"" +
             std::string(options_.hideWanted ? "hidden" : "shown") + "\"/>\n    </properties>\n";
    std::vector<std::string_view> parts{head_};
    for (const std::string& block : cases_.Blocks()) {
        parts.emplace_back(block);
    }
    parts.emplace_back("    <system-out/>\n    <system-err/>\n  </testsuite>\n</testsuites>\n");
    return parts;
}

void CsvReportBuilder::Add(const FileReport& report) {
    // The column of each of the file's steps and checks in turn: the one the file before had in
    // that turn when it names the same, as the files of a class mostly do, else from the index,
    // a new one added when first met.
    columns_.clear();
    const auto meet = [&](std::size_t place, const CaseReport& run, const std::string& name) {
        const std::size_t turn = columns_.size();
        if (turn < last_.size() && last_[turn].first.place == place &&
            last_[turn].first.name == name) {
            columns_.push_back(last_[turn].second);
            return;
        }
        const auto [at, added] = index_.emplace(Column{place, name}, headers_.size());
        if (added) {
            headers_.push_back(run.name.empty() ? name : run.name + ": " + name);
        }
        if (turn < last_.size()) {
            last_[turn] = *at;
        } else {
            last_.push_back(*at);
        }
        columns_.push_back(at->second);
    };
    for (std::size_t place = 0; place < report.cases.size(); ++place) {
        const CaseReport& run = report.cases[place];
        if (!run.name.empty()) {
            meet(place, run, "steps");
        }
        for (const wb::CheckedResult& c : run.checks) {
            meet(place, run, c.check.name);
        }
    }
    last_.resize(std::min(last_.size(), columns_.size()));
    row_.clear();
    AppendCell(row_, report.file);
    if (report.error) {
        row_ += ",,,0,0,";
        AppendCell(row_, *report.error);
        row_.append(headers_.size(), ',');
        EndRow();
        return;
    }
    const int failed = FailedChecks(report);
    const bool single = report.cases.size() == 1 && report.cases[0].name.empty();
    const wb::RunResult* only = single ? &report.cases[0].result : nullptr;
    row_ += ',';
    if (only) {
        row_ += wb::RunOutcomeWord(only->outcome);
    }
    row_ += ',';
    if (only) {
        row_ += std::to_string(only->steps);
    }
    row_ += ',';
    row_ += std::to_string(CheckCount(report) - failed);
    row_ += ',';
    row_ += std::to_string(failed);
    row_ += ',';
    if (CheckCount(report) == 0) {
        AppendCell(row_, kNoChecksReason);
    }
    cells_.resize(headers_.size());
    for (std::string& cell : cells_) {
        cell.clear();
    }
    std::size_t turn = 0;
    for (const CaseReport& run : report.cases) {
        if (!run.name.empty()) {
            cells_[columns_[turn++]] = std::to_string(run.result.steps);
        }
        for (const wb::CheckedResult& c : run.checks) {
            std::string& cell = cells_[columns_[turn++]];
            cell.clear();
            AppendCell(cell, wb::ValueText(c.result.got));
        }
    }
    for (const std::string& cell : cells_) {
        row_ += ',';
        row_ += cell;
    }
    EndRow();
}

void CsvReportBuilder::EndRow() {
    row_ += "\r\n";
    rows_.Append(row_);
    const std::size_t end = rows_.Blocks().back().size() - 2;
    rowPlaces_.push_back({rows_.Blocks().size() - 1, end + 2 - row_.size(), end, headers_.size()});
}

std::vector<std::string_view> CsvReportBuilder::Parts() {
    header_ = "file,outcome,steps,passed,failed,error";
    for (const std::string& column : headers_) {
        header_ += ',';
        AppendCell(header_, column);
    }
    header_ += "\r\n";
    std::vector<std::string_view> parts{header_};
    if (std::all_of(rowPlaces_.begin(), rowPlaces_.end(),
                    [&](const Row& row) { return row.columns == headers_.size(); })) {
        for (const std::string& block : rows_.Blocks()) {
            parts.emplace_back(block);
        }
        return parts;
    }
    padded_.clear();
    for (const Row& row : rowPlaces_) {
        padded_.append(rows_.Blocks()[row.block], row.start, row.end - row.start);
        padded_.append(headers_.size() - row.columns, ',');
        padded_ += "\r\n";
    }
    parts.emplace_back(padded_);
    return parts;
}

std::string Joined(const std::vector<std::string_view>& parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
        size += part.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

std::string JunitReport(const std::vector<FileReport>& reports, const ReportOptions& options) {
    JunitReportBuilder builder(options);
    for (const FileReport& report : reports) {
        builder.Add(report);
    }
    return Joined(builder.Parts());
}

std::string CsvReport(const std::vector<FileReport>& reports) {
    CsvReportBuilder builder;
    for (const FileReport& report : reports) {
        builder.Add(report);
    }
    return Joined(builder.Parts());
}

std::optional<std::string> WriteReportFile(const std::string& path,
                                           const std::vector<std::string_view>& parts) {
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
        const bool written = WriteAllTo(fd, parts, error);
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
    bool written = WriteAllTo(fd, parts, error);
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
                                           const std::vector<Submission>& submissions) {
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
    if (outputs.empty()) {
        return std::nullopt;
    }
    // The files the run reads, which no report may replace: the checks, tasks and lists (but
    // standard input), then the submissions.
    std::vector<const std::string*> read;
    for (const std::string& input : a.checkFiles) {
        read.push_back(&input);
    }
    for (const std::string& input : a.taskFiles) {
        read.push_back(&input);
    }
    for (const std::vector<std::string>* lists : {&a.fileLists, &a.nulLists}) {
        for (const std::string& list : *lists) {
            if (list != "-") {
                read.push_back(&list);
            }
        }
    }
    std::vector<std::pair<const std::string*, Identity>> inputs;
    for (const std::string* input : read) {
        inputs.emplace_back(input, IdentityOf(*input, std::nullopt));
    }
    for (const Submission& submission : submissions) {
        inputs.emplace_back(&submission.path, IdentityOf(submission.path, submission.id));
    }
    std::vector<Identity> seen;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        bool regularOrNew = false;
        const Identity identity = IdentityOf(outputs[k].path, regularOrNew);
        const std::string named = "отчёт " + outputs[k].what + " " + Quoted(outputs[k].path);
        // Two reports may both go to a pipe or a device; never to one file.
        if (k == 1 && regularOrNew && identity == seen[0]) {
            return named + " — тот же файл, что и отчёт " + outputs[0].what +
                   ": ни один отчёт не записан";
        }
        seen.push_back(identity);
        for (const auto& [input, inputIdentity] : inputs) {
            if (inputIdentity == identity) {
                return named + " заменил бы входной файл " + Quoted(*input) +
                       ": ни один отчёт не записан";
            }
        }
    }
    return std::nullopt;
}

ClassReports::ClassReports(const Arguments& a, ReportOptions options) : arguments_(a) {
    if (a.junitFile) {
        junit_.emplace(options);
    }
    if (a.csvFile) {
        csv_.emplace();
    }
}

void ClassReports::Add(const FileReport& report) {
    if (junit_) {
        junit_->Add(report);
    }
    if (csv_) {
        csv_->Add(report);
    }
}

bool ClassReports::Write(std::ostream& err) {
    const std::pair<const std::optional<std::string>*, bool> wanted[] = {
        {&arguments_.junitFile, true}, {&arguments_.csvFile, false}};
    bool allWritten = true;
    for (const auto& [file, junit] : wanted) {
        if (!*file) {
            continue;
        }
        if (const std::optional<std::string> reason =
                WriteReportFile(**file, junit ? junit_->Parts() : csv_->Parts())) {
            err << "microprogram-run: " << EscapedText(**file) << ": отчёт не записан: " << *reason
                << "\n";
            allWritten = false;
        }
    }
    return allWritten;
}

} // namespace runner
