// Grading by an instructor's task: the submission gives its solution alone, every case runs it
// on the task's data, by the task's run, against the task's checks.
#include "run_main.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// The head of a file. kAddTwoCells comes without it, so that it can follow this line or be
// inserted into kTask, which has its own.
constexpr const char* kFormat = "format microprogram-workbench 1\n";

// A := mem[0] + mem[1], then (СТОП): the honest solution.
constexpr const char* kAddTwoCells = "word 0 0 001111 000 00000000 00000000\n"  // A:=0
                                     "word 1 0 010111 000 00000000 00000000\n"  // CT2:=0
                                     "word 2 0 011011 000 00000000 00000000\n"  // B := cell CT2
                                     "word 3 0 001110 000 00000000 00000000\n"  // A:=A+B
                                     "word 4 0 011000 000 00000000 00000000\n"  // CT2:=CT2+1
                                     "word 5 0 011011 000 00000000 00000000\n"  // B := cell CT2
                                     "word 6 0 001110 000 00000000 00000000\n"  // A:=A+B
                                     "word 7 0 111111 000 00000000 00000000\n"; // (СТОП)

// The task handed out: the data of its first case at its head, two visible cases.
constexpr const char* kTask = "format microprogram-workbench 1\n"
                              "memory 0 00000011\n"
                              "memory 1 00000101\n"
                              "check outcome = stopped   # for every case\n"
                              "case 3+5\n"
                              "check A = 8\n"
                              "case 20+22\n"
                              "memory 0 00010100\n"
                              "memory 1 00010110\n"
                              "check A = 42\n";

// The instructor's own file: one case more, kept out of the handed-out one.
constexpr const char* kHidden = "format microprogram-workbench 1\n"
                                "case hidden 200+100\n"
                                "memory 0 11001000\n"
                                "memory 1 01100100\n"
                                "check outcome = stopped\n"
                                "check A = 0   # the sum overflows to zero\n";

class RunnerTask : public runnertest::TempDir {
protected:
    // The whole file, byte for byte, so that comparing with kTask shows a changed line end too. A
    // missing file reads as an empty string.
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Two tasks are given together and their cases apply in order: 3+5, 20+22, hidden 200+100. The
// submissions try to bring their own checks, data, run or cases, and none of these may count. In
// the last case the honest solution is expected to get 0, not 300 - 256 = 44.
TEST_F(RunnerTask, TheTasksCasesGradeTheSolutionAloneWhateverTheFileSays) {
    const std::string task = Write("task.mpw", kTask);
    const std::string hidden = Write("instructor/task.mpw", kHidden);
    // A := mem[0] once: right for no case.
    const std::string firstCellOnly = "word 0 0 001111 000 00000000 00000000\n"
                                      "word 1 0 010111 000 00000000 00000000\n"
                                      "word 2 0 011011 000 00000000 00000000\n"
                                      "word 3 0 001110 000 00000000 00000000\n"
                                      "word 4 0 111111 000 00000000 00000000\n";
    // The wrong answers show whose data was used. firstCellOnly copies mem[0], so it gets 3, 20
    // and 200, the first cells of the three cases. The file with constant A of 8 gets 0: its
    // constant is dropped although the task sets none.
    struct Case {
        const char* name;
        std::string file;
        int status;
        std::vector<std::string> lines; // each a line the report holds, "F" standing for the file
    } const cases[] = {
        {"the honest solution passes every case",
         std::string(kFormat) + kAddTwoCells,
         0,
         {"case 3+5", "  ok        A = 8", "case 20+22", "  ok        A = 42",
          "case hidden 200+100", "  ok        A = 0"}},
        {"its own wrong checks are not used",
         std::string(kFormat) + firstCellOnly + "check A = 3\ncheck outcome = stopped\n",
         1,
         {"FAIL F: case 3+5: A = 8, got 3", "FAIL F: case 20+22: A = 42, got 20",
          "FAIL F: case hidden 200+100: A = 0, got 200"}},
        {"the answer written into its data is replaced by the case's",
         std::string(kFormat) + "constant A 00001000\nmemory 0 00001000\n" +
             "word 0 0 000001 000 00000000 00000000\nword 1 0 111111 000 00000000 00000000\n" +
             "check A = 8\n",
         1,
         {"FAIL F: case 3+5: A = 8, got 0", "FAIL F: case 20+22: A = 42, got 0"}},
        {"its own run is not used: an endless loop meets Автомат",
         std::string(kFormat) + "run ticks 3\nword 0 1 000000 000 00000000 00000000\n" +
             "check outcome = ticks\n",
         1,
         {"FAIL F: case 3+5: outcome = stopped, got endless-loop"}},
        {"its own cases are not used either",
         std::string(kFormat) + firstCellOnly + "case mine\ncheck A = 0\n",
         1,
         {"FAIL F: case 3+5: A = 8, got 3"}},
    };
    for (const Case& c : cases) {
        // Each round writes over the same path, so the report's lines differ between rounds by the
        // solution alone.
        const std::string file = Write("sub/student.mpw", c.file);
        const runnertest::Printed p = runnertest::Run({"--task", task, "--task", hidden, file});
        EXPECT_EQ(p.status, c.status) << c.name << "\n" << p.out << p.err;
        for (std::string line : c.lines) {
            // "FAIL F" is 6 characters, so what is kept begins at ": case". The path is known only
            // at run time, hence the placeholder in the table.
            if (line.starts_with("FAIL F")) {
                line = "FAIL " + file + line.substr(6);
            }
            // The line is sought with a line end on both sides, so that "A = 8" cannot match
            // inside a longer line. The one put before the output lets its first line match as
            // well.
            EXPECT_NE(("\n" + p.out).find("\n" + line + "\n"), std::string::npos)
                << c.name << ": no line " << line << " in\n"
                << p.out;
        }
        EXPECT_EQ(p.out.find("case mine"), std::string::npos) << c.name;
    }
    // Grading puts the solution and the task together; neither task file may be changed by that.
    EXPECT_EQ(Read(task), kTask);
    EXPECT_EQ(Read(hidden), kHidden);
}

TEST_F(RunnerTask, TheReportsNameTheCaseOfEachFailureAndMayHideWhatIsWanted) {
    const std::string task = Write("task.mpw", kTask);
    // A single word that stops at once: A stays 0, so in both cases the outcome check passes and
    // the check of A fails.
    const std::string wrong =
        Write("wrong.mpw", std::string(kFormat) + "word 0 0 111111 000 00000000 00000000\n");
    const runnertest::Printed hidden = runnertest::Run({"--hide-wanted", "--task", task, wrong});
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.out.find("\nFAIL " + wrong + ": case 3+5: A, got 0\n"), std::string::npos)
        << hidden.out;
    // The wanted value would appear as "= 8" or "= 42"; the value found may still be shown.
    EXPECT_EQ(hidden.out.find("= 8"), std::string::npos) << hidden.out;
    EXPECT_EQ(hidden.out.find("= 42"), std::string::npos);

    const runnertest::Printed json = runnertest::Run({"--json", "--task", task, wrong});
    EXPECT_EQ(json.out.substr(0, json.out.find(",\"outcome\"")),
              "{\"file\":\"" + wrong + "\",\"cases\":[{\"case\":\"3+5\"");
    // Without --hide-wanted the same failure does show the 42, so its absence elsewhere is the
    // option's doing.
    EXPECT_NE(json.out.find("{\"check\":\"A = 42\",\"ok\":false,\"got\":0}"), std::string::npos);

    const std::string csv = Path("grades.csv");
    const std::string xml = Path("grades.xml");
    ASSERT_EQ(
        runnertest::Run({"--hide-wanted", "--task", task, "--csv", csv, "--junit", xml, wrong})
            .status,
        1);
    const std::string table = Read(csv);
    // Six fixed columns, then steps, outcome and A for each case with the case's name before them,
    // so equal checks of two cases do not share a column.
    EXPECT_EQ(table.substr(0, table.find("\r\n")),
              "file,outcome,steps,passed,failed,error,3+5: steps,3+5: outcome,3+5: A,20+22: "
              "steps,20+22: outcome,20+22: A");
    // The common outcome and steps are empty, as the values stand in the columns of the cases. The
    // counts run over both cases: 2 passed are the outcomes, 2 failed are the values of A.
    EXPECT_EQ(table.substr(table.find("\r\n") + 2), wrong + ",,,2,2,,1,stopped,0,1,stopped,0\r\n");
    const std::string junit = Read(xml);
    EXPECT_NE(junit.find("<testcase name=\"20+22\" classname=\"" + wrong +
                         "\" time=\"0\">\n"
                         "      <failure message=\"A, got 0\" type=\"check\">A, got 0\n"
                         "outcome stopped, steps 1</failure>"),
              std::string::npos)
        << junit;
    // The wanted 42 nowhere but where the run's own facts may hold one: the file's name (a
    // temporary folder's), the time stamp (03:42) and the host's name.
    std::string wantedOnly = junit;
    // The search resumes at the place of the erased text, because what followed has moved there.
    for (std::size_t at = wantedOnly.find(wrong); at != std::string::npos;
         at = wantedOnly.find(wrong, at)) {
        wantedOnly.erase(at, wrong.size());
    }
    for (const std::string attribute : {" timestamp=\"", " hostname=\""}) {
        if (const std::size_t at = wantedOnly.find(attribute); at != std::string::npos) {
            const std::size_t value = at + attribute.size();
            // Erases the value up to its closing quote and leaves the attribute itself.
            wantedOnly.erase(value, wantedOnly.find('"', value) - value);
        }
    }
    EXPECT_EQ(wantedOnly.find("42"), std::string::npos) << junit;
}

// A fault in the task is not the student's, so it gives status 2 and an empty standard output,
// where a wrong solution would give 1 and a report.
TEST_F(RunnerTask, ATaskThatCannotGradeIsStatusTwo) {
    const std::string file = Write("a.mpw", std::string(kFormat) + kAddTwoCells);
    const std::string task = Write("task.mpw", kTask);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } const cases[] = {
        {"a task without checks",
         {"--task", Write("none.mpw", kFormat), file},
         Path("none.mpw") + ": в задании нет ни одной проверки"},
        {"a task that cannot be read",
         {"--task", Path("missing.mpw"), file},
         Path("missing.mpw") + ": такого файла нет"},
        {"a case without a check",
         {"--task", Write("empty-case.mpw", std::string(kFormat) + "case 1\nmemory 0 00000001\n"),
          file},
         Path("empty-case.mpw") + ":2: в наборе «1» нет ни одной проверки"},
        {"a case named twice across tasks",
         {"--task", task, "--task", task, file},
         task + ": набор «3+5» уже задан в другом задании"},
        {"with hidden checks as well",
         {"--task", task, "--checks", Write("x.checks", "A = 1\n"), file},
         "--task не сочетается с --expect и --checks: задание несёт свои проверки"},
    };
    for (const Case& c : cases) {
        const runnertest::Printed p = runnertest::Run(c.args);
        EXPECT_EQ(p.status, 2) << c.name;
        EXPECT_EQ(p.out, "") << c.name;
        EXPECT_EQ(p.err, "microprogram-run: " + c.err + "\n") << c.name;
    }
}

// A task without cases grades as its one case: its data, run and checks over the solution's.
TEST_F(RunnerTask, ATaskWithoutCasesIsOneCaseOfItsOwnData) {
    // The task's cells hold 7 and 1, which add up to the wanted 8. The solution's own memory 0
    // holds 1 and would give 1 + 1 = 2, so a pass proves that the task's data replaced it.
    const std::string task =
        Write("plain-task.mpw",
              std::string(kFormat) + "memory 0 00000111\nmemory 1 00000001\ncheck A = 8\n");
    const std::string file =
        Write("a.mpw", std::string(kFormat) + "memory 0 00000001\n" + kAddTwoCells);
    const runnertest::Printed p = runnertest::Run({"--task", task, file});
    EXPECT_EQ(p.status, 0) << p.out;
    // The report shows the cell as the run had it, 7 from the task and not 1 from the file.
    EXPECT_NE(p.out.find("\n  mem[0]    00000111  7\n"), std::string::npos) << p.out;
    // The one case has no name, so the report must not print a heading for it.
    EXPECT_EQ(p.out.find("case "), std::string::npos);
}

// Without --task, a student's file saved from a task is graded by the cases it carries, as F9
// grades it.
TEST_F(RunnerTask, AFileThatCarriesCasesIsGradedByThem) {
    // The task as handed out, with no solution in it: no word loads A, which is why 0 is found
    // below.
    const std::string file = Write("saved.mpw", std::string(kTask) + "");
    const std::string solved = Write("solved.mpw", [] {
        std::string text = kTask;
        // The first "check outcome" stands after the head's data and before the first case, so the
        // words go into the common part and serve both cases.
        return text.insert(text.find("check outcome"), kAddTwoCells);
    }());
    const runnertest::Printed unsolved = runnertest::Run({file});
    EXPECT_EQ(unsolved.status, 1);
    EXPECT_NE(unsolved.out.find("\nFAIL " + file + ": case 20+22: A = 42, got 0\n"),
              std::string::npos)
        << unsolved.out;
    // The same file with the solution in place passes 3+5 and 20+22 alike, so the failure above
    // came from the missing words and not from the cases.
    EXPECT_EQ(runnertest::Run({solved}).status, 0);
}

} // namespace
