// The runner's reports, text and JSON Lines, word for word on a few examples.
#include "run_main.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Compares whole reports of the runner with stored golden files, byte for byte, along with exit
// status and standard error in most tests. The golden files are read in binary so that line ends
// count, and a missing one fails the test by name and reads as empty text. The example paths are
// relative, so the tests must run from the folder that holds examples and tests.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(RUNNER_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kBroken = "tests/runner/golden/broken.mpw";
const std::string kBrokenMessage =
    "tests/runner/golden/broken.mpw:5: Поле МО: нужно двоичных цифр 6, записано 5\n";

TEST(RunnerGolden, OneFileWithItsChecks) {
    const runnertest::Printed p =
        runnertest::Run({"--checks", "examples/sum.checks", "examples/sum.mpw"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, Golden("sum.txt"));
    EXPECT_EQ(p.err, "");
}

TEST(RunnerGolden, SeveralFilesWithFailuresABrokenFileAndTheSummary) {
    // Repeated --expect options add up, and both conditions apply to each readable file.
    const runnertest::Printed p =
        runnertest::Run({"--expect", "outcome = stopped", "--expect", "A = 42",
                         "examples/multiply.mpw", "examples/ones.mpw", kBroken});
    EXPECT_EQ(p.status, 1); // a broken file fails as a failed check does
    EXPECT_EQ(p.out, Golden("several.txt"));
    EXPECT_EQ(p.err, kBrokenMessage);
}

TEST(RunnerGolden, JsonLinesKeepStandardOutputPureAndPutTheSummaryOnStandardError) {
    // The one checks file grades both examples; one of them fails it, which with the broken file
    // makes two failures.
    const runnertest::Printed p =
        runnertest::Run({"--json", "--checks", "examples/larger.checks", "examples/larger.mpw",
                         "examples/copy.mpw", kBroken});
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.out, Golden("several.jsonl"));
    EXPECT_EQ(p.err, kBrokenMessage + "1 passed, 2 failed\n");
}

TEST(RunnerGolden, TicksFromAStartAddress) {
    // The check on steps holds only if the run from address 3 makes all ten ticks; an earlier stop
    // would leave fewer.
    const runnertest::Printed p = runnertest::Run(
        {"--ticks", "10", "--start", "3", "--expect", "steps = 10", "examples/swap.mpw"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, Golden("ticks.txt"));
}

// --trace: the trace window's lines under each file, the run's closing line last, and a trace
// array of the steps in JSON Lines.
TEST(RunnerGolden, TraceOfRunsAndTicks) {
    const runnertest::Printed text = runnertest::Run(
        {"--trace", "--expect", "outcome = stopped", "examples/sum.mpw", "examples/swap.mpw"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, Golden("trace.txt"));
    const runnertest::Printed json =
        runnertest::Run({"--trace", "--json", "--ticks", "4", "--expect", "outcome = ticks",
                         "examples/larger.mpw", kBroken});
    EXPECT_EQ(json.out, Golden("trace.jsonl"));
}

TEST(RunnerGolden, AFailedCheckGivesStatusOneAndNamesTheCheckWhatItGotAndTheFile) {
    // 0b101000 is 40, one more than the sum 39. The report repeats the check as typed and gives
    // the value it got in decimal.
    const runnertest::Printed p =
        runnertest::Run({"examples/sum.mpw", "--expect", "mem[8] = 0b101000"});
    EXPECT_EQ(p.status, 1);
    const std::string fail = "FAIL examples/sum.mpw: mem[8] = 0b101000, got 39\n";
    const std::string tail = fail + "\n0 passed, 1 failed\n"; // one file has its summary too
    // A shorter report would make the unsigned subtraction below wrap and substr throw, so the
    // test ends here instead.
    ASSERT_GE(p.out.size(), tail.size());
    EXPECT_EQ(p.out.substr(p.out.size() - tail.size()), tail);
}

} // namespace
