/*
 * Grades a work in a workbench made for that call and discarded after it; the work is run once and
 * each check reads that one result.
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

} // namespace wb
