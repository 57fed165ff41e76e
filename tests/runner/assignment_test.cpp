// Files that carry their own checks and run: graded by them unless the command line gives its
// own, and reported to files for other programs.
#include "run_main.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

using runnertest::Submission;

// Drives the runner with argument lists over small submissions written to a temporary folder, and
// judges it by exit status, standard output and standard error. One test walks a table of files
// with check and run lines of their own, with and without options that displace them; the other
// sends reports to places that refuse them. In these tables status 0 means that the files passed,
// 1 that one failed, 2 that a report was not written.
class RunnerAssignment : public runnertest::TempDir {};

TEST_F(RunnerAssignment, FilesAreGradedByTheirOwnChecksUnlessTheCommandLineGivesSome) {
    // Both submissions below carry these same checks, so the value loaded into A decides: 7 passes
    // and 5 fails.
    const std::string own = "check A = 7  # the constant came through\ncheck outcome = stopped\n";
    const std::string seven = Write("seven.mpw", Submission(7) + own);
    const std::string five = Write("five.mpw", Submission(5) + own);
    const std::string plain = Write("plain.mpw", Submission(5));
    // The submission takes two steps to reach its stop, so one tick ends with outcome ticks and
    // fails the second check, while --ticks 5 gets to the stop.
    const std::string byTicks = Write("ticks.mpw", Submission(7) + "run ticks 1\n" + own);
    // A checks file holds the bare condition, without the leading word that a work file needs.
    const std::string five5 = Write("five.checks", "A = 5\n");
    // Started at 1, the word that loads RG A is passed over.
    const std::string atOne = Write("one.mpw", Submission(7) + "run start 1\ncheck A = 7\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> lines; // each a line the report holds
    } const cases[] = {
        {"its own checks pass", {seven}, 0, {"  ok        A = 7", "  ok        outcome = stopped"}},
        {"its own checks fail", {five}, 1, {"FAIL " + five + ": A = 7, got 5"}},
        {"no checks at all: run, and failed for it",
         {plain},
         1,
         {"  A         00000101  5",
          "FAIL " + plain + ": ни одной проверки: без проверок работа не засчитывается",
          "0 passed, 1 failed"}},
        {"--expect replaces them", {"--expect", "A = 5", five}, 0, {"  ok        A = 5"}},
        {"--checks replaces them",
         {"--checks", five5, five, seven},
         1,
         {"FAIL " + seven + ": A = 5, got 7", "1 passed, 1 failed"}},
        {"its own run by ticks",
         {byTicks},
         1,
         {"  outcome   ticks", "FAIL " + byTicks + ": outcome = stopped, got ticks"}},
        {"--ticks replaces its run", {"--ticks", "5", byTicks}, 0, {"  outcome   stopped"}},
        {"its own run start", {atOne}, 1, {"  steps     1", "FAIL " + atOne + ": A = 7, got 0"}},
        {"--start 0 replaces its run start",
         {"--start", "0", atOne},
         0,
         {"  steps     2", "  ok        A = 7"}},
        {"several files, each by its own", {seven, five, plain}, 1, {"1 passed, 2 failed"}},
    };
    for (const Case& c : cases) {
        const runnertest::Printed printed = runnertest::Run(c.args);
        EXPECT_EQ(printed.status, c.status) << c.name << "\n" << printed.out << printed.err;
        // A newline goes before both the report and the expected line, so a match begins only
        // where a line does, the first included. The end stays open: an expected line matches as a
        // prefix.
        for (const std::string& line : c.lines) {
            EXPECT_NE(("\n" + printed.out).find("\n" + line), std::string::npos)
                << c.name << ": no line " << line << " in\n"
                << printed.out;
        }
    }
    // --expect replaces, and does not add to, the file's own.
    const runnertest::Printed replaced = runnertest::Run({"--expect", "A = 5", five});
    // The run's result is printed with spaces after the word outcome, so the form with an equals
    // sign could come only from a check.
    EXPECT_EQ(replaced.out.find("outcome = stopped"), std::string::npos) << replaced.out;
}

TEST_F(RunnerAssignment, AReportFileThatCannotBeWrittenIsStatusTwoWithItsReason) {
    // The submission passes its own check, so status 2 can come only from the report.
    const std::string file = Write("seven.mpw", Submission(7) + "check A = 7\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } const cases[] = {
        {"JUnit to a full device",
         {"--junit", "/dev/full", file},
         "microprogram-run: /dev/full: отчёт не записан: нет места на устройстве\n"},
        {"CSV to a full device",
         {"--csv", "/dev/full", file},
         "microprogram-run: /dev/full: отчёт не записан: нет места на устройстве\n"},
        {"into a folder that is not there",
         {"--csv", Path("no/such.csv"), file},
         "microprogram-run: " + Path("no/such.csv") + ": отчёт не записан: такой папки нет\n"},
    };
    for (const Case& c : cases) {
        const runnertest::Printed printed = runnertest::Run(c.args);
        EXPECT_EQ(printed.status, 2) << c.name;
        EXPECT_EQ(printed.err, c.err) << c.name;
    }
    // Written through a temporary file: nothing is left beside the report.
    EXPECT_EQ(runnertest::Run({"--csv", Path("r.csv"), "--junit", Path("r.xml"), file}).status, 0);
    // The three are seven.mpw, r.csv and r.xml; a leftover of the failed runs above would raise
    // the count too.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 3);
}

} // namespace
