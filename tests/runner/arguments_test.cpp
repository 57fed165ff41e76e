// The command line and the checks: what is refused, with which status and message.
#include "arguments.h"
#include "checks.h"
#include "run_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kSum = "examples/sum.mpw";

TEST(RunnerArguments, UnusableCommandLinesStopBeforeAnyFileRuns) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message; // standard error, after "microprogram-run: "
    } const cases[] = {
        {"no file", {"--json"}, "no file given (see --help)"},
        {"nothing at all", {}, "no file given (see --help)"},
        {"an unknown option", {"--tick", "3", kSum}, "unknown option \"--tick\" (see --help)"},
        {"a single-dash option", {"-j", kSum}, "unknown option \"-j\" (see --help)"},
        {"an option without its value", {kSum, "--start"}, "--start needs a value (see --help)"},
        {"a value given to a flag", {"--json=yes", kSum}, "--json takes no value"},
        {"a start address past 255",
         {"--start", "256", kSum},
         "--start: \"256\" is not a microinstruction address 0..255"},
        {"a negative start",
         {"--start=-1", kSum},
         "--start: \"-1\" is not a microinstruction address 0..255"},
        {"a start given twice", {"--start", "1", "--start", "2", kSum}, "--start is given twice"},
        {"no ticks", {"--ticks", "0", kSum}, "--ticks: \"0\" is not a number of ticks 1..1000000"},
        {"too many ticks",
         {"--ticks", "1000001", kSum},
         "--ticks: \"1000001\" is not a number of ticks 1..1000000"},
        {"ticks not a number",
         {"--ticks", "ten", kSum},
         "--ticks: \"ten\" is not a number of ticks 1..1000000"},
        {"a check without =",
         {"--expect", "A 5", kSum},
         "--expect \"A 5\": \"A 5\" is not a check NAME = VALUE"},
        {"a check of an unknown name",
         {"--expect", "D = 1", kSum},
         "--expect \"D = 1\": unknown name \"D\"; a check names A, B, C, CT1, CT2, address, "
         "steps, outcome or mem[0]..mem[32]"},
        {"names are case-sensitive",
         {"--expect", "ct1 = 1", kSum},
         "--expect \"ct1 = 1\": unknown name \"ct1\"; a check names A, B, C, CT1, CT2, address, "
         "steps, outcome or mem[0]..mem[32]"},
        {"a memory cell past 32",
         {"--expect", "mem[33] = 0", kSum},
         "--expect \"mem[33] = 0\": \"mem[33]\": main memory has cells 0..32"},
        {"a register value past 255",
         {"--expect", "A = 256", kSum},
         "--expect \"A = 256\": A holds 0..255, not 256"},
        {"a counter value past 31",
         {"--expect", "CT2 = 0b100000", kSum},
         "--expect \"CT2 = 0b100000\": CT2 holds 0..31, not 32"},
        {"a value that is no number",
         {"--expect", "B = 0x10", kSum},
         "--expect \"B = 0x10\": \"0x10\" is not a number (decimal, or binary after 0b)"},
        {"an empty value",
         {"--expect", "B =", kSum},
         "--expect \"B =\": \"\" is not a number (decimal, or binary after 0b)"},
        {"a number for the outcome",
         {"--expect", "outcome = 1", kSum},
         "--expect \"outcome = 1\": \"1\" is not an outcome: end-address, stopped, endless-loop, "
         "invalid-command or ticks"},
        {"a missing checks file",
         {"--checks", "no-such.checks", kSum},
         "--checks no-such.checks: No such file or directory"},
        {"a checks file with an unknown name",
         {"--checks", "tests/runner/golden/bad.checks", kSum},
         "tests/runner/golden/bad.checks:4: unknown name \"register\"; a check names A, B, C, "
         "CT1, CT2, address, steps, outcome or mem[0]..mem[32]"},
    };
    for (const Case& c : cases) {
        const runnertest::Printed printed = runnertest::Run(c.args);
        EXPECT_EQ(printed.status, 2) << c.name;
        EXPECT_EQ(printed.err, "microprogram-run: " + c.message + "\n") << c.name;
        EXPECT_EQ(printed.out, "") << c.name;
    }
}

TEST(RunnerArguments, OptionsAndFilesComeInAnyOrder) {
    const auto parsed = runner::ParseArguments(std::vector<std::string>{
        kSum, "--expect", "A = 1", "--start=3", "examples/ones.mpw", "--json", "--ticks", "0b101",
        "--checks", "x.checks", "--", "--start"});
    ASSERT_TRUE(std::holds_alternative<runner::Arguments>(parsed));
    const auto& a = std::get<runner::Arguments>(parsed);
    EXPECT_EQ(a.files, (std::vector<std::string>{kSum, "examples/ones.mpw", "--start"}));
    EXPECT_EQ(a.plan.start, 3);
    EXPECT_EQ(a.plan.ticks, 5u);
    EXPECT_TRUE(a.json);
    ASSERT_EQ(a.expectations.size(), 1u);
    EXPECT_EQ(a.checkFiles, std::vector<std::string>{"x.checks"});
}

TEST(RunnerArguments, HelpAndVersionNeedNoFile) {
    const runnertest::Printed version = runnertest::Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("microprogram-run ") + RUNNER_VERSION_TEXT + "\n");
    const runnertest::Printed help = runnertest::Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: microprogram-run [OPTION]... FILE..."), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST(RunnerChecks, ChecksAreReadAsWrittenAndNamedAsWritten) {
    struct Case {
        const char* text;
        std::string name; // as reports print it
        runner::Quantity quantity;
        runner::CheckValue expected;
    } const cases[] = {
        {"A=5", "A = 5", runner::Quantity::A, 5u},
        {"  CT1 =\t0b00111 ", "CT1 = 0b00111", runner::Quantity::Ct1, 7u},
        {"mem[32] = 0", "mem[32] = 0", runner::Quantity::Memory, 0u},
        {"steps = 254", "steps = 254", runner::Quantity::Steps, 254u},
        {"address = 0b11111111", "address = 0b11111111", runner::Quantity::Address, 255u},
        {"outcome = endless-loop", "outcome = endless-loop", runner::Quantity::Outcome,
         runner::Outcome::EndlessLoop},
    };
    for (const Case& c : cases) {
        const auto parsed = runner::ParseCheck(c.text);
        ASSERT_TRUE(std::holds_alternative<runner::Check>(parsed)) << c.text;
        const auto& check = std::get<runner::Check>(parsed);
        EXPECT_EQ(check.text, c.name);
        EXPECT_EQ(check.quantity, c.quantity) << c.text;
        EXPECT_EQ(check.expected, c.expected) << c.text;
    }
}

TEST(RunnerChecks, AChecksFileSkipsCommentsAndBlankLinesAndCountsLines) {
    const auto read = runner::ParseChecksFile("# heading\r\n\r\nA = 1 # note\r\n  \nB=2", "f");
    ASSERT_TRUE(std::holds_alternative<std::vector<runner::Check>>(read));
    const auto& checks = std::get<std::vector<runner::Check>>(read);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1].text, "B = 2");
    EXPECT_EQ(std::get<std::string>(runner::ParseChecksFile("A = 1\n\nB = x\n", "f")),
              "f:3: \"x\" is not a number (decimal, or binary after 0b)");
}

} // namespace
