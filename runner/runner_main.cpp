#include "runner_main.h"

#include "arguments.h"
#include "class_reports.h"
#include "fd_output.h"
#include "open_file.h"
#include "report.h"
#include "submissions.h"

#include "file_bytes.h"
#include "text.h"

#include "workbench_version.h"

#include <vector>

namespace runner {

namespace {

constexpr std::string_view kProgram = "microprogram-run";
constexpr std::size_t kMaxChecksFileBytes = 1024 * 1024;

// One line of standard error; whatever came from a file or a name is escaped.
void Say(std::ostream& err, std::string_view message, bool named = true) {
    if (named) {
        err << kProgram << ": ";
    }
    err << wb::EscapeControls(message) << "\n";
}

// The checks of the command line: --expect in order, then each --checks file in order.
std::variant<std::vector<wb::Check>, std::string> CollectChecks(const Arguments& a) {
    std::vector<wb::Check> checks = a.expectations;
    for (const std::string& path : a.checkFiles) {
        std::variant<std::string, wb::FileReadError> text =
            wb::ReadFileBytes(path, kMaxChecksFileBytes);
        if (const wb::FileReadError* error = std::get_if<wb::FileReadError>(&text)) {
            return path + ": " + error->reason;
        }
        if (std::get<std::string>(text).size() > kMaxChecksFileBytes) {
            return path + ": файл больше 1 МБ";
        }
        std::variant<std::vector<wb::Check>, std::string> read =
            wb::ParseChecksFile(std::get<std::string>(text), path);
        if (const std::string* reason = std::get_if<std::string>(&read)) {
            return *reason;
        }
        for (wb::Check& check : std::get<std::vector<wb::Check>>(read)) {
            checks.push_back(std::move(check));
        }
    }
    return checks;
}

// The files of the command line, then those of each list in order.
std::variant<std::vector<Submission>, std::string>
CollectSubmissions(const Arguments& a, std::istream& in, std::ostream& err) {
    std::vector<Submission> submissions;
    std::vector<std::string> messages;
    for (const std::string& name : a.files) {
        AddSubmissions(name, submissions, messages);
    }
    for (const std::string& list : a.fileLists) {
        std::variant<std::string, ListError> text = ReadList(list, in);
        if (const ListError* error = std::get_if<ListError>(&text)) {
            return error->message;
        }
        for (const std::string& name : NamesInList(std::get<std::string>(text))) {
            AddSubmissions(name, submissions, messages);
        }
    }
    for (const std::string& message : messages) {
        Say(err, message);
    }
    if (submissions.empty()) {
        return std::string("нечего проверять: не найдено ни одной работы");
    }
    return submissions;
}

// The checks and the run a file is graded by: the command line's where it gives them, else the
// file's own statements.
struct GradedBy {
    const std::vector<wb::Check>* checks; // nullptr: the file's own
    wb::RunPlan plan;
    bool startGiven;
};

FileReport RunFile(const Submission& submission, const GradedBy& grading) {
    FileReport report;
    report.file = submission.path;
    if (submission.error) {
        report.error = submission.path + ": " + *submission.error;
        return report;
    }
    std::variant<wb::AssignedWork, OpenError> read = ReadSubmission(submission.path);
    if (const OpenError* error = std::get_if<OpenError>(&read)) {
        report.error = error->message;
        return report;
    }
    const wb::AssignedWork& file = std::get<wb::AssignedWork>(read);
    wb::RunPlan plan = file.assignment.run;
    if (grading.startGiven) {
        plan.start = grading.plan.start;
    }
    if (grading.plan.ticks) {
        plan.ticks = grading.plan.ticks;
    }
    plan.trace = grading.plan.trace;
    wb::Grading graded = wb::GradeWork(
        file.work, plan, grading.checks != nullptr ? *grading.checks : file.assignment.checks);
    report.result = graded.result;
    report.checks = std::move(graded.checks);
    report.traced = plan.trace;
    return report;
}

// Status 2 and the reason when out has failed, as a report that was not written.
bool Unwritten(std::ostream& out, std::ostream& err) {
    if (out) {
        return false;
    }
    const auto* fd = dynamic_cast<const FdOutput*>(out.rdbuf());
    Say(err, "отчёт не записан: " + WriteFailureReason(fd != nullptr ? fd->error() : 0));
    return true;
}

// Writes the text and flushes it; false, with a message, if it could not be written.
bool WriteAll(std::ostream& out, std::ostream& err, std::string_view text) {
    out << text;
    out.flush();
    return !Unwritten(out, err);
}

} // namespace

int RunnerMain(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const std::variant<Arguments, ArgumentError> parsed = ParseArguments(args);
    if (const ArgumentError* error = std::get_if<ArgumentError>(&parsed)) {
        Say(err, error->message);
        return kNotGraded;
    }
    const Arguments& a = std::get<Arguments>(parsed);
    if (a.help) {
        return WriteAll(out, err, UsageText()) ? kAllPassed : kNotGraded;
    }
    if (a.version) {
        const std::string version = std::string(kProgram) + " " + wb::kVersion + "\n";
        return WriteAll(out, err, version) ? kAllPassed : kNotGraded;
    }
    // A closed standard output is known before anything is read.
    if (Unwritten(out, err)) {
        return kNotGraded;
    }
    const std::variant<std::vector<wb::Check>, std::string> collected = CollectChecks(a);
    if (const std::string* reason = std::get_if<std::string>(&collected)) {
        Say(err, *reason);
        return kNotGraded;
    }
    const std::vector<wb::Check>& checks = std::get<std::vector<wb::Check>>(collected);
    const bool ownChecks = a.expectations.empty() && a.checkFiles.empty();
    const GradedBy grading{ownChecks ? nullptr : &checks, a.plan, a.startGiven};
    const std::variant<std::vector<Submission>, std::string> submissions =
        CollectSubmissions(a, in, err);
    if (const std::string* reason = std::get_if<std::string>(&submissions)) {
        Say(err, *reason);
        return kNotGraded;
    }

    int passed = 0;
    int failed = 0;
    bool first = true;
    // Kept for the reports written to files at the end, and only then.
    const bool keep = a.junitFile || a.csvFile;
    std::vector<FileReport> reports;
    for (const Submission& submission : std::get<std::vector<Submission>>(submissions)) {
        FileReport report = RunFile(submission, grading);
        if (report.error) {
            Say(err, *report.error, false);
        }
        (Passed(report) ? passed : failed) += 1;
        if (a.json) {
            out << JsonReport(report) << '\n';
        } else {
            out << (first ? "" : "\n") << TextReport(report);
        }
        first = false;
        if (Unwritten(out, err)) {
            return kNotGraded;
        }
        if (keep) {
            reports.push_back(std::move(report));
        }
    }
    if (!WriteClassReports(a, reports, err)) {
        return kNotGraded;
    }
    if (!a.json) {
        out << '\n' << SummaryLine(passed, failed);
    }
    out.flush();
    if (Unwritten(out, err)) {
        return kNotGraded;
    }
    if (a.json) {
        // Standard output stays pure JSON Lines; the summary follows a report that was written.
        err << SummaryLine(passed, failed);
    }
    return failed > 0 ? kSomeFailed : kAllPassed;
}

} // namespace runner
