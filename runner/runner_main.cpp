#include "runner_main.h"

#include "arguments.h"
#include "file_text.h"
#include "open_file.h"
#include "report.h"

#include "workbench_version.h"

#include <vector>

namespace runner {

namespace {

constexpr std::string_view kProgram = "microprogram-run";
constexpr std::size_t kMaxChecksFileBytes = 1024 * 1024;

// The checks of the command line: --expect in order, then each --checks file in order.
std::variant<std::vector<Check>, std::string> CollectChecks(const Arguments& a) {
    std::vector<Check> checks = a.expectations;
    for (const std::string& path : a.checkFiles) {
        std::variant<std::string, ReadError> text = ReadFileText(path, kMaxChecksFileBytes);
        if (const ReadError* error = std::get_if<ReadError>(&text)) {
            return "--checks " + path + ": " + error->reason;
        }
        if (std::get<std::string>(text).size() > kMaxChecksFileBytes) {
            return "--checks " + path + ": larger than 1 MB";
        }
        std::variant<std::vector<Check>, std::string> read =
            ParseChecksFile(std::get<std::string>(text), path);
        if (const std::string* reason = std::get_if<std::string>(&read)) {
            return *reason;
        }
        for (Check& check : std::get<std::vector<Check>>(read)) {
            checks.push_back(std::move(check));
        }
    }
    return checks;
}

FileReport RunFile(const std::string& path, const RunPlan& plan, const std::vector<Check>& checks) {
    FileReport report;
    report.file = path;
    std::variant<wb::Workbench, OpenError> opened = OpenFile(path);
    if (const OpenError* error = std::get_if<OpenError>(&opened)) {
        report.error = error->message;
        return report;
    }
    report.result = RunOpened(std::get<wb::Workbench>(opened), plan);
    for (const Check& check : checks) {
        report.checks.push_back({&check, Evaluate(check, report.result)});
    }
    return report;
}

} // namespace

int RunnerMain(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::variant<Arguments, ArgumentError> parsed = ParseArguments(args);
    if (const ArgumentError* error = std::get_if<ArgumentError>(&parsed)) {
        err << kProgram << ": " << error->message << "\n";
        return kUnusable;
    }
    const Arguments& a = std::get<Arguments>(parsed);
    if (a.help) {
        out << UsageText();
        return kAllPassed;
    }
    if (a.version) {
        out << kProgram << " " << wb::kVersion << "\n";
        return kAllPassed;
    }
    const std::variant<std::vector<Check>, std::string> collected = CollectChecks(a);
    if (const std::string* reason = std::get_if<std::string>(&collected)) {
        err << kProgram << ": " << *reason << "\n";
        return kUnusable;
    }
    const std::vector<Check>& checks = std::get<std::vector<Check>>(collected);

    int passed = 0;
    int failed = 0;
    bool unreadable = false;
    for (std::size_t k = 0; k < a.files.size(); ++k) {
        const FileReport report = RunFile(a.files[k], a.plan, checks);
        if (report.error) {
            err << *report.error << "\n";
            unreadable = true;
        }
        (Passed(report) ? passed : failed) += 1;
        if (a.json) {
            out << JsonReport(report) << "\n";
        } else {
            out << (k == 0 ? "" : "\n") << TextReport(report);
        }
    }
    if (a.files.size() > 1) {
        // Standard output stays pure JSON Lines under --json.
        (a.json ? err : out) << (a.json ? "" : "\n") << SummaryLine(passed, failed);
    }
    out.flush();
    if (unreadable) {
        return kUnusable;
    }
    return failed > 0 ? kCheckFailed : kAllPassed;
}

} // namespace runner
