// The examples: each opens in the workbench as it was written, and runs alike by "Автомат"
// and by as many presses of "Такт" as it has steps.
#include "assignment.h"
#include "checks.h"
#include "file_bytes.h"
#include "open_file.h"
#include "open_work.h"
#include "run_result.h"
#include "work_file.h"

#include <gtest/gtest.h>

namespace {

// The names the build lists, WORKBENCH_EXAMPLES in the top-level CMakeLists.txt.
constexpr const char* kExamples[] = {WORKBENCH_EXAMPLES};

std::string Text(const std::string& path) {
    auto text = wb::ReadFileBytes(path, wb::kMaxWorkFileBytes);
    EXPECT_TRUE(std::holds_alternative<std::string>(text)) << path;
    return std::holds_alternative<std::string>(text) ? std::get<std::string>(text) : "";
}

TEST(Examples, EachOpensInTheWorkbenchWithAllItsWork) {
    for (const char* name : kExamples) {
        const std::string path = std::string("examples/") + name + ".mpw";
        const auto read = wb::ReadWorkFile(Text(path), path);
        ASSERT_TRUE(std::holds_alternative<wb::WorkFile>(read)) << path;
        wb::Workbench workbench;
        ASSERT_TRUE(wb::OpenWork(workbench, std::get<wb::WorkFile>(read).work));
        EXPECT_EQ(wb::TakeWork(workbench), std::get<wb::WorkFile>(read).work) << path;
    }
}

TEST(Examples, TicksReachWhatTheAutomaticRunReaches) {
    for (const char* name : kExamples) {
        const std::string path = std::string("examples/") + name + ".mpw";
        auto automatic = runner::OpenFile(path);
        auto ticked = runner::OpenFile(path);
        ASSERT_TRUE(std::holds_alternative<wb::Workbench>(automatic)) << path;
        const wb::RunResult a = wb::RunOpened(std::get<wb::Workbench>(automatic), {});
        const wb::RunResult t = wb::RunOpened(std::get<wb::Workbench>(ticked), {0, a.steps});
        EXPECT_EQ(t.steps, a.steps) << path;
        EXPECT_EQ(t.address, a.address) << path;
        EXPECT_EQ(t.a, a.a) << path;
        EXPECT_EQ(t.b, a.b) << path;
        EXPECT_EQ(t.c, a.c) << path;
        EXPECT_EQ(t.ct1, a.ct1) << path;
        EXPECT_EQ(t.ct2, a.ct2) << path;
        EXPECT_EQ(t.memory, a.memory) << path;
        // A stop disables "Такт" under ticks too; a jump to 255 is no end for ticks.
        EXPECT_EQ(t.outcome, a.outcome == wb::RunOutcome::Stopped ? wb::RunOutcome::Stopped
                                                                  : wb::RunOutcome::Ticks)
            << path;
    }
}

// Every kind of addressing, condition term and both memory operations appear in the set.
TEST(Examples, TogetherTheyUseEveryAddressingEveryTermAndBothMemoryOperations) {
    std::string all;
    for (const char* name : kExamples) {
        all += Text(std::string("examples/") + name + ".mpw");
    }
    for (const char* needle :
         {"addressing natural", "addressing forced one", "addressing forced two", " A[", " B[",
          "CT1[", "неCT1[", "CT2[", "неCT2[", " 011011 ", " 001011 ", " 111111 "}) {
        EXPECT_NE(all.find(needle), std::string::npos) << needle;
    }
}

// Each task is its worked example's data and checks with an empty microprogram, in two visible
// test cases of different data at least, and the instructor's file beside it holds one case
// more: every case passes on the example and fails on the task as handed out, the task holds
// nothing of a solution, and it comes back byte for byte when saved unchanged.
TEST(Tasks, EachTasksCasesPassOnItsWorkedExampleAndFailOnTheEmptyTask) {
    const auto fileOf = [](const std::string& path) {
        auto read = wb::ReadWorkFile(Text(path), path);
        EXPECT_TRUE(std::holds_alternative<wb::WorkFile>(read))
            << wb::Describe(std::get<wb::WorkFileError>(read));
        return std::holds_alternative<wb::WorkFile>(read) ? std::get<wb::WorkFile>(read)
                                                          : wb::WorkFile{};
    };
    for (const char* name : kExamples) {
        const std::string taskPath = std::string("examples/tasks/") + name + ".mpw";
        const std::string hiddenPath = std::string("examples/tasks/instructor/") + name + ".mpw";
        const std::string text = Text(taskPath);
        const wb::WorkFile task = fileOf(taskPath);
        const wb::WorkFile hidden = fileOf(hiddenPath);
        const wb::WorkFile example = fileOf(std::string("examples/") + name + ".mpw");
        const wb::Assignment& assignment = task.assignment;
        ASSERT_GE(assignment.cases.size(), 2u) << taskPath;
        ASSERT_EQ(hidden.assignment.cases.size(), 1u) << hiddenPath;
        EXPECT_NE(wb::CaseWork(example.work, task.work, assignment.cases[0]),
                  wb::CaseWork(example.work, task.work, assignment.cases[1]))
            << taskPath << ": the cases' data";
        for (const wb::TestCase& c : assignment.cases) {
            EXPECT_NE(c.name, hidden.assignment.cases[0].name) << hiddenPath;
        }

        const auto grade = [](const wb::Work& solution, const wb::WorkFile& of,
                              const wb::TestCase& c) {
            return wb::GradeWork(wb::CaseWork(solution, of.work, c), wb::CasePlan(of.assignment, c),
                                 wb::CaseChecks(of.assignment, c));
        };
        for (const wb::WorkFile* of : {&task, &hidden}) {
            for (const wb::TestCase& c : of->assignment.cases) {
                const wb::Grading solved = grade(example.work, *of, c);
                ASSERT_FALSE(solved.checks.empty()) << c.name;
                for (const wb::CheckedResult& r : solved.checks) {
                    EXPECT_TRUE(r.result.ok) << name << ", case " << c.name << ": " << r.check.text
                                             << ", got " << wb::ValueText(r.result.got);
                }
                const wb::Grading empty = grade(task.work, *of, c);
                EXPECT_LT(empty.passed, static_cast<int>(empty.checks.size()))
                    << name << ", case " << c.name;
            }
        }

        // The example's data, and nothing of its solution.
        EXPECT_EQ(task.work.mainMemory, example.work.mainMemory) << taskPath;
        EXPECT_EQ(task.work.constA, example.work.constA) << taskPath;
        EXPECT_EQ(task.work.constC, example.work.constC) << taskPath;
        EXPECT_EQ(task.work.constCt1, example.work.constCt1) << taskPath;
        EXPECT_EQ(task.work.microMemory, wb::Work{}.microMemory) << taskPath;
        EXPECT_EQ(wb::WriteWork(task.work, task), text) << taskPath;
        // Every check says what it means, in Russian.
        std::vector<wb::KeptStatement> kept = task.comments.checks;
        for (const wb::WorkFile* of : {&task, &hidden}) {
            for (const auto& keptCase : of->comments.cases) {
                kept.insert(kept.end(), keptCase.checks.begin(), keptCase.checks.end());
            }
        }
        for (const wb::KeptStatement& statement : kept) {
            const std::string_view meaning = wb::OwnComment(statement);
            EXPECT_FALSE(meaning.empty()) << taskPath << ": " << statement.line;
        }
    }
}

} // namespace
