/*
 * Grades the work taken from the workbench against the checks of a given file, turns the grading
 * into lines of text, and stores them in the panel before opening the window for them.
 */
#include "self_check.h"

#include "assignment.h"
#include "open_work.h"
#include "text.h"
#include "workbench.h"

namespace wb {

std::vector<std::string> SelfCheckLines(const Work& work, const WorkFile& file) {
    const Assignment& assignment = file.assignment;
    const Grading grading = GradeWork(work, assignment.run, assignment.checks);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < grading.checks.size(); ++i) {
        const CheckedResult& c = grading.checks[i];
        // There may be fewer comments than checks; a check past their end gets no meaning in
        // brackets.
        const std::string_view meaning =
            i < file.comments.checks.size() ? OwnComment(file.comments.checks[i]) : "";
        std::string line = c.result.ok ? "✓ " : "✗ ";
        line += c.check.text;
        line += meaning.empty() ? "" : " (" + EscapeControls(meaning) + ")";
        line += c.result.ok ? ": получено " + ValueText(c.result.got)
                            : ": нужно " + ValueText(c.check.expected) + ", получено " +
                                  ValueText(c.result.got);
        lines.push_back(std::move(line));
    }
    if (grading.checks.empty()) {
        lines.emplace_back("В работе нет проверок.");
        lines.emplace_back("Проверки пишутся в файле работы строками «check ИМЯ = ЗНАЧЕНИЕ»,");
        lines.emplace_back("например «check A = 39» или «check mem[8] = 0b100111».");
    }
    lines.push_back("Исход: " + std::string(RunOutcomeWord(grading.result.outcome)) +
                    ", шагов: " + std::to_string(grading.result.steps));
    // Without checks a count of 0 out of 0 would tell nothing, so the outcome line then comes
    // last.
    if (!grading.checks.empty()) {
        lines.push_back("Проверок пройдено: " + std::to_string(grading.passed) + " из " +
                        std::to_string(grading.checks.size()));
    }
    return lines;
}

// Returns false and changes nothing while the main window is disabled, as it is when another
// window must be answered first. The run plan, the checks and their comments come from basis, the
// graded work from the bench.
bool SelfCheck(Workbench& bench, const WorkFile& basis) {
    if (!bench.panel.mainEnabled) {
        return false;
    }
    bench.panel.checkLines = SelfCheckLines(TakeWork(bench), basis);
    bench.panel.Open(Window::TForm9);
    return true;
}

} // namespace wb
