/*
 * Grades a work against a task. CaseWork, CasePlan and CaseChecks each combine one test case with
 * the task, and their results match GradeWork's three parameters. GradeWork runs the work in a
 * workbench of its own, so nothing in that workbench carries over to the next call.
 */
#include "assignment.h"

#include "open_work.h"
#include "workbench.h"

namespace wb {

Grading GradeWork(const Work& work, const RunPlan& plan, const std::vector<Check>& checks) {
    Workbench workbench;
    OpenWork(workbench, work);
    Grading grading;
    grading.result = RunOpened(workbench, plan);
    for (const Check& check : checks) {
        const CheckResult result = Evaluate(check, grading.result);
        grading.checks.push_back({check, result});
        grading.passed += result.ok ? 1 : 0;
    }
    return grading;
}

Work CaseWork(const Work& solution, const Work& task, const TestCase& testCase) {
    Work work = solution;
    for (std::size_t i = 0; i < kConstantCount; ++i) {
        const ConstantInfo& row = kConstants[i];
        // The counters' constants are the solution's.
        const bool data = row.name != "CT1" && row.name != "CT2";
        // When the case leaves CT1 unset, neither branch stores, and the value copied from the
        // solution stays.
        if (testCase.constants[i]) {
            StoreIn(work, row.work, *testCase.constants[i]);
        } else if (data) {
            StoreIn(work, row.work, ValueIn(task, row.work));
        }
    }
    for (std::size_t cell = 0; cell < kMainMemoryCells; ++cell) {
        work.mainMemory[cell] = task.mainMemory[cell];
        // Cells the case leaves unset hold the task's data, never what the solution had there.
        if (testCase.memory[cell]) {
            StoreValue(*testCase.memory[cell], work.mainMemory[cell]);
        }
    }
    return work;
}

RunPlan CasePlan(const Assignment& task, const TestCase& testCase) {
    return testCase.run.value_or(task.run);
}

std::vector<Check> CaseChecks(const Assignment& task, const TestCase& testCase) {
    std::vector<Check> checks = task.checks;
    checks.insert(checks.end(), testCase.checks.begin(), testCase.checks.end());
    return checks;
}

std::vector<TestCase> GradedCases(const Assignment& task) {
    // The one value-initialised case sets nothing, so a loop over the result still runs once.
    return task.cases.empty() ? std::vector<TestCase>(1) : task.cases;
}

} // namespace wb
