/*
 * Grades the work against the checks its file carries and turns the results into lines of text for
 * the panel. SelfCheck takes the work from the bench and hands it to SelfCheckLines, which grades
 * it once when the assignment has no cases, otherwise once for each case. AppendRun formats each
 * grading and adds to a running count, from which the closing tally is made.
 */
#include "self_check.h"

#include "assignment.h"
#include "open_work.h"
#include "text.h"
#include "workbench.h"

namespace wb {

namespace {

// The lines of one run's checks, each with what it means, then its outcome and steps; the
// count of those that held added to passed.
void AppendRun(std::vector<std::string>& lines, const Grading& grading,
               const std::vector<std::string_view>& meanings, std::size_t& passed) {
    for (std::size_t i = 0; i < grading.checks.size(); ++i) {
        const CheckedResult& c = grading.checks[i];
        // Meanings are paired with checks by position; a check beyond the end of the list is shown
        // without one.
        const std::string_view meaning = i < meanings.size() ? meanings[i] : "";
        std::string line = c.result.ok ? "✓ " : "✗ ";
        line += ShownName(c.check);
        line += meaning.empty() ? "" : " (" + EscapeControls(meaning) + ")";
        line += c.result.ok ? ": получено " + ShownValue(c.result.got)
                            : ": нужно " + ShownValue(c.check.expected) + ", получено " +
                                  ShownValue(c.result.got);
        lines.push_back(std::move(line));
    }
    passed += static_cast<std::size_t>(grading.passed);
    lines.push_back("Исход: " + ShownValue(grading.result.outcome) +
                    ", шагов: " + std::to_string(grading.result.steps));
}

// The views own no text, so whatever OwnComment points into must outlive the returned list.
std::vector<std::string_view> Meanings(const std::vector<KeptStatement>& kept) {
    std::vector<std::string_view> meanings;
    for (const KeptStatement& statement : kept) {
        meanings.push_back(OwnComment(statement));
    }
    return meanings;
}

} // namespace

std::vector<std::string> SelfCheckLines(const Work& work, const WorkFile& file) {
    const Assignment& assignment = file.assignment;
    std::vector<std::string> lines;
    std::size_t passed = 0;
    std::size_t total = 0;
    if (assignment.cases.empty()) {
        const Grading grading = GradeWork(work, assignment.run, assignment.checks);
        // The hint does not end the report: AppendRun still adds the outcome and steps, while
        // total stays 0 and the tally is left out.
        if (grading.checks.empty()) {
            lines.emplace_back("В работе нет проверок.");
            lines.emplace_back("Проверки пишутся в файле работы строками «check ИМЯ = ЗНАЧЕНИЕ»,");
            lines.emplace_back("например «check A = 39» или «check mem[8] = 0b100111».");
        }
        AppendRun(lines, grading, Meanings(file.comments.checks), passed);
        total = grading.checks.size();
    }
    // The task's cases the file carries, each on its own data: the work's words, conditions,
    // addressing and counters on the case's memory and constants.
    for (std::size_t k = 0; k < assignment.cases.size(); ++k) {
        const TestCase& testCase = assignment.cases[k];
        lines.push_back("Набор «" + EscapeControls(testCase.name) + "»:");
        std::vector<std::string_view> meanings = Meanings(file.comments.checks);
        // Pads or trims the shared meanings to one per shared check, so that the case's own begin
        // at the right index. With three shared checks and two meanings, the third becomes empty
        // and the case's first lands at index 3. This relies on CaseChecks listing the shared
        // checks before the case's.
        meanings.resize(assignment.checks.size());
        if (k < file.comments.cases.size()) {
            for (const std::string_view meaning : Meanings(file.comments.cases[k].checks)) {
                meanings.push_back(meaning);
            }
        }
        const Grading grading =
            GradeWork(CaseWork(work, file.work, testCase), CasePlan(assignment, testCase),
                      CaseChecks(assignment, testCase));
        AppendRun(lines, grading, meanings, passed);
        total += grading.checks.size();
    }
    if (total != 0) {
        lines.push_back("Проверок пройдено: " + std::to_string(passed) + " из " +
                        std::to_string(total));
    }
    return lines;
}

// The work graded is the one now on the bench, while the checks, cases and meanings come from
// basis. When the main window is disabled, the earlier lines stay untouched; otherwise they are
// replaced whole.
bool SelfCheck(Workbench& bench, const WorkFile& basis) {
    if (!bench.panel.mainEnabled) {
        return false;
    }
    bench.panel.checkLines = SelfCheckLines(TakeWork(bench), basis);
    bench.panel.Open(Window::TForm9);
    return true;
}

} // namespace wb
