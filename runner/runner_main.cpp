#include "runner_main.h"

#include "arguments.h"
#include "class_reports.h"
#include "escaped_text.h"
#include "fd_output.h"
#include "open_file.h"
#include "quoted.h"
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
    err << EscapedText(message) << "\n";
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
    for (const bool nul : {false, true}) {
        for (const std::string& list : nul ? a.nulLists : a.fileLists) {
            std::variant<std::string, ListError> text = ReadList(list, in);
            if (const ListError* error = std::get_if<ListError>(&text)) {
                return error->message;
            }
            const std::string& names = std::get<std::string>(text);
            for (const std::string& name : nul ? NamesInNulList(names) : NamesInList(names)) {
                AddSubmissions(name, submissions, messages);
            }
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

// A case of an instructor's task, with the task it belongs to.
struct TaskCase {
    const wb::AssignedWork* task;
    wb::TestCase testCase;
};

// The cases of the --task files, in order; a task without cases is one case, named by its file
// when there are several tasks. Or why they cannot grade.
std::variant<std::vector<TaskCase>, std::string>
CollectCases(const Arguments& a, std::vector<wb::AssignedWork>& tasks) {
    tasks.reserve(a.taskFiles.size());
    for (const std::string& path : a.taskFiles) {
        std::variant<wb::AssignedWork, OpenError> read = ReadSubmission(path);
        if (const OpenError* error = std::get_if<OpenError>(&read)) {
            return error->message;
        }
        tasks.push_back(std::get<wb::AssignedWork>(std::move(read)));
    }
    std::vector<TaskCase> cases;
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const wb::Assignment& assignment = tasks[k].assignment;
        if (assignment.cases.empty() && assignment.checks.empty()) {
            return a.taskFiles[k] + ": в задании нет ни одной проверки";
        }
        for (wb::TestCase& testCase : wb::GradedCases(assignment)) {
            if (testCase.name.empty() && tasks.size() > 1) {
                testCase.name = a.taskFiles[k];
            }
            for (const TaskCase& other : cases) {
                if (other.testCase.name == testCase.name) {
                    return a.taskFiles[k] + ": набор " + Quoted(testCase.name) +
                           " уже задан в другом задании";
                }
            }
            cases.push_back({&tasks[k], std::move(testCase)});
        }
    }
    return cases;
}

// What a file is graded by: the command line's checks where it gives them, the instructor's
// cases where it names tasks, else the file's own statements; the run as the command line says
// where it does.
struct GradedBy {
    const std::vector<wb::Check>* checks; // nullptr: the file's own or the tasks'
    const std::vector<TaskCase>* cases;   // nullptr: the file's own
    wb::RunPlan plan;
    bool startGiven;
};

CaseReport RunCase(const wb::Work& work, wb::RunPlan plan, const std::vector<wb::Check>& checks,
                   const GradedBy& grading, std::string name) {
    if (grading.startGiven) {
        plan.start = grading.plan.start;
    }
    if (grading.plan.ticks) {
        plan.ticks = grading.plan.ticks;
    }
    plan.trace = grading.plan.trace;
    wb::Grading graded = wb::GradeWork(work, plan, checks);
    return CaseReport{std::move(name), std::move(graded.result), std::move(graded.checks)};
}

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
    report.traced = grading.plan.trace;
    if (grading.checks != nullptr) {
        report.cases.push_back(
            RunCase(file.work, file.assignment.run, *grading.checks, grading, std::string()));
        return report;
    }
    if (grading.cases != nullptr) {
        // The submission gives its solution alone: the task's data, run and checks.
        for (const TaskCase& c : *grading.cases) {
            report.cases.push_back(RunCase(wb::CaseWork(file.work, c.task->work, c.testCase),
                                           wb::CasePlan(c.task->assignment, c.testCase),
                                           wb::CaseChecks(c.task->assignment, c.testCase), grading,
                                           c.testCase.name));
        }
        return report;
    }
    for (const wb::TestCase& c : wb::GradedCases(file.assignment)) {
        report.cases.push_back(RunCase(wb::CaseWork(file.work, file.work, c),
                                       wb::CasePlan(file.assignment, c),
                                       wb::CaseChecks(file.assignment, c), grading, c.name));
    }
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
    if (!a.taskFiles.empty() && !(a.expectations.empty() && a.checkFiles.empty())) {
        Say(err, "--task не сочетается с --expect и --checks: задание несёт свои проверки");
        return kNotGraded;
    }
    const std::variant<std::vector<wb::Check>, std::string> collected = CollectChecks(a);
    if (const std::string* reason = std::get_if<std::string>(&collected)) {
        Say(err, *reason);
        return kNotGraded;
    }
    const std::vector<wb::Check>& checks = std::get<std::vector<wb::Check>>(collected);
    const bool ownChecks = a.expectations.empty() && a.checkFiles.empty();
    if (!ownChecks && checks.empty()) {
        Say(err, "в файлах проверок нет ни одной проверки: без проверок работа не засчитывается");
        return kNotGraded;
    }
    std::vector<wb::AssignedWork> tasks;
    const std::variant<std::vector<TaskCase>, std::string> cases = CollectCases(a, tasks);
    if (const std::string* reason = std::get_if<std::string>(&cases)) {
        Say(err, *reason);
        return kNotGraded;
    }
    const GradedBy grading{ownChecks ? nullptr : &checks,
                           a.taskFiles.empty() ? nullptr : &std::get<std::vector<TaskCase>>(cases),
                           a.plan, a.startGiven};
    const std::variant<std::vector<Submission>, std::string> collectedSubmissions =
        CollectSubmissions(a, in, err);
    if (const std::string* reason = std::get_if<std::string>(&collectedSubmissions)) {
        Say(err, *reason);
        return kNotGraded;
    }
    const std::vector<Submission>& submissions =
        std::get<std::vector<Submission>>(collectedSubmissions);
    if (const std::optional<std::string> clash = ReportPathClash(a, submissions)) {
        Say(err, *clash);
        return kNotGraded;
    }

    const ReportOptions options{a.hideWanted};
    int passed = 0;
    int failed = 0;
    bool first = true;
    // Once standard output fails (a reader that went away), the files are still graded for the
    // reports written to files, and the run ends with status 2.
    bool outLost = false;
    ClassReports classReports(a, options);
    for (const Submission& submission : submissions) {
        const FileReport report = RunFile(submission, grading);
        if (report.error) {
            err << FileMessage(report.file, *report.error) << "\n";
        }
        (Passed(report) ? passed : failed) += 1;
        if (!outLost) {
            if (a.json) {
                out << JsonReport(report, options) << '\n';
            } else {
                out << (first ? "" : "\n") << TextReport(report, options);
            }
            first = false;
            outLost = Unwritten(out, err);
        }
        classReports.Add(report);
    }
    const bool reportsWritten = classReports.Write(err);
    if (outLost || !reportsWritten) {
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
