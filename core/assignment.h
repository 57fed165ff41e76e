#pragma once

// An assignment: how a work is run and what the run must give. A work file may carry one
// ("run" and "check" statements, work_file.h); the grader and the workbench's "Проверить" hold a
// work against it the same way, here.

#include "checks.h"
#include "constants.h"
#include "run_result.h"
#include "work.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// A solution is the student's microprogram: its words, its conditions X1..X3, its addressing
// and the constants of the counters CT1 and CT2 (a loop's bound, a result's cell). A task fixes
// the rest, the data: the constants A, B, C and the whole main memory, how the work is run, and
// what the run must give. A test case is one set of that data with its own checks, so that a
// solution that writes an answer in instead of working it out fails the case with other data.
struct TestCase {
    std::string name;
    // What the case sets, by kConstants (CT1 and CT2 too, when the task fixes them) and by cell;
    // the rest is the task's own.
    std::array<std::optional<unsigned>, kConstantCount> constants{};
    std::array<std::optional<unsigned>, kMainMemoryCells> memory{};
    std::optional<RunPlan> run; // the case's run statements, else the task's
    std::vector<Check> checks;  // after the task's own

    friend bool operator==(const TestCase&, const TestCase&) = default;
};

inline constexpr std::size_t kMaxTestCases = 64;

struct Assignment {
    RunPlan run;
    std::vector<Check> checks;
    std::vector<TestCase> cases; // none: the work is graded on its own data

    friend bool operator==(const Assignment&, const Assignment&) = default;
};

// The solution's work on the data of a task's case: the task's A, B, C and main memory, then
// what the case sets; the solution's words, conditions, addressing, CT1 and CT2 unless the case
// sets them.
Work CaseWork(const Work& solution, const Work& task, const TestCase& testCase);
// The case's run, or the task's.
RunPlan CasePlan(const Assignment& task, const TestCase& testCase);
// The task's checks, then the case's.
std::vector<Check> CaseChecks(const Assignment& task, const TestCase& testCase);

// How a task grades: its cases, or, for a task without any, one case without a name that sets
// nothing of its own (the task's data, run and checks).
std::vector<TestCase> GradedCases(const Assignment& task);

struct CheckedResult {
    Check check;
    CheckResult result;
};

// A run and its checks, each result beside the check it answers.
struct Grading {
    RunResult result;
    std::vector<CheckedResult> checks;
    int passed = 0;
};

// Opens the work into a workbench just started, exactly as "Открыть…" does (OpenWork), runs it
// by the plan (RunOpened) and holds the results against the checks, in their order.
Grading GradeWork(const Work& work, const RunPlan& plan, const std::vector<Check>& checks);

} // namespace wb
