#pragma once

// An assignment: how a work is run and what the run must give. A work file may carry one
// ("run" and "check" statements, work_file.h); the grader and the workbench's "Проверить" hold a
// work against it the same way, here.

#include "checks.h"
#include "run_result.h"
#include "work.h"

#include <vector>

namespace wb {

struct Assignment {
    RunPlan run;
    std::vector<Check> checks;

    friend bool operator==(const Assignment&, const Assignment&) = default;
};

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
