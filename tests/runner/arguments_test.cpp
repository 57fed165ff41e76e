// The command line and the checks: what is refused, with which status and message.
#include "arguments.h"
#include "checks.h"
#include "run_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// A relative path, so the tests have to run from the directory that holds the examples folder.
constexpr const char* kSum = "examples/sum.mpw";

// The ending of messages about the form of the command line: no file, an unknown option, a missing
// value. Messages about a bad value state the permitted range instead.
constexpr const char* kSeeHelp = "; список параметров: microprogram-run --help";
// Every name a check may use, as listed in the unknown-name message. Adding a name changes that
// message and so this text.
constexpr const char* kNames = "A, B, C, CT1, CT2, address, steps, outcome и mem[0]..mem[32]";

// The refusals sit just past each limit: 256 for an address or register, 32 for a counter, cell 33
// for memory, 1000001 for ticks. Binary input meets the same limits: 0b100000000 is 256, and
// 0b100000 for CT2 is reported as 32. A number such as 99999999999 gets another message, "too
// large", as does steps = 4294967296, one more than 32 bits hold.
TEST(RunnerArguments, UnusableCommandLinesStopBeforeAnyFileRuns) {
    // Some strings contain Cyrillic letters that look Latin, such as the name in the check of 39
    // or one letter of "stopped". Retyping them in Latin would turn a refused check into a valid
    // one and defeat the case.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message; // standard error, after "microprogram-run: "
    } const cases[] = {
        {"no file", {"--json"}, std::string("не названо ни одной работы") + kSeeHelp},
        {"nothing at all", {}, std::string("не названо ни одной работы") + kSeeHelp},
        {"an unknown option",
         {"--foo", kSum},
         std::string("неизвестный параметр «--foo»") + kSeeHelp},
        {"a near miss",
         {"--tick", "3", kSum},
         std::string("неизвестный параметр «--tick»") + kSeeHelp},
        {"a single-dash option", {"-j", kSum}, std::string("неизвестный параметр «-j»") + kSeeHelp},
        {"an option without its value",
         {kSum, "--start"},
         std::string("у параметра «--start» нет значения") + kSeeHelp},
        {"a value given to a flag", {"--json=yes", kSum}, "параметр «--json» пишется без значения"},
        {"a start address past 255",
         {"--start", "256", kSum},
         "--start «256»: адрес микрокоманды — от 0 до 255"},
        {"a binary start past 255",
         {"--start", "0b100000000", kSum},
         "--start «0b100000000»: адрес микрокоманды — от 0 до 255"},
        {"a negative start",
         {"--start=-1", kSum},
         "--start «-1»: не число; адрес микрокоманды — от 0 до 255"},
        {"a huge start",
         {"--start", "99999999999", kSum},
         "--start «99999999999»: слишком большое число; адрес микрокоманды — от 0 до 255"},
        {"no binary digits",
         {"--start", "0b", kSum},
         "--start «0b»: не число; адрес микрокоманды — от 0 до 255"},
        {"a start given twice",
         {"--start", "1", "--start", "2", kSum},
         "параметр «--start» задан дважды"},
        {"no ticks", {"--ticks", "0", kSum}, "--ticks «0»: число тактов — от 1 до 1000000"},
        {"too many ticks",
         {"--ticks", "1000001", kSum},
         "--ticks «1000001»: число тактов — от 1 до 1000000"},
        {"ticks not a number",
         {"--ticks", "ten", kSum},
         "--ticks «ten»: не число; число тактов — от 1 до 1000000"},
        {"a checks option without a name",
         {"--checks=", kSum},
         "у параметра «--checks» пустое имя файла"},
        {"a list option without a name",
         {"--files-from=", kSum},
         "у параметра «--files-from» пустое имя файла"},
        {"a check without =",
         {"--expect", "A 5", kSum},
         "--expect «A 5»: «A 5» — не проверка вида ИМЯ = ЗНАЧЕНИЕ"},
        {"a check of an unknown name",
         {"--expect", "D = 1", kSum},
         std::string("--expect «D = 1»: неизвестное имя «D»; проверяются ") + kNames},
        {"names are case-sensitive",
         {"--expect", "ct1 = 1", kSum},
         std::string("--expect «ct1 = 1»: неизвестное имя «ct1»; проверяются ") + kNames},
        {"a Cyrillic letter for a Latin one",
         {"--expect", "А = 39", kSum},
         "--expect «А = 39»: «А» — кириллическая буква; имя пишется латинской A"},
        {"two Cyrillic letters in a name",
         {"--expect", "СТ1 = 8", kSum},
         "--expect «СТ1 = 8»: в «СТ1» буквы «С», «Т» кириллические; имя пишется латинскими "
         "буквами: CT1"},
        {"one Cyrillic letter in a memory cell",
         {"--expect", "mеm[8] = 39", kSum},
         "--expect «mеm[8] = 39»: в «mеm[8]» буква «е» кириллическая; имя пишется латинскими "
         "буквами: mem[8]"},
        {"a Cyrillic letter in an outcome",
         {"--expect", "outcome = stоpped", kSum},
         "--expect «outcome = stоpped»: в «stоpped» буква «о» кириллическая; исход пишется "
         "латинскими буквами: stopped"},
        {"a memory cell past 32",
         {"--expect", "mem[33] = 0", kSum},
         "--expect «mem[33] = 0»: «mem[33]»: в ОП ячейки от 0 до 32"},
        {"a memory cell that is no number",
         {"--expect", "mem[x] = 0", kSum},
         "--expect «mem[x] = 0»: «mem[x]»: в ОП ячейки от 0 до 32"},
        {"a register value past 255",
         {"--expect", "A = 256", kSum},
         "--expect «A = 256»: A — от 0 до 255, а не 256"},
        {"an address past 255",
         {"--expect", "address = 256", kSum},
         "--expect «address = 256»: address — от 0 до 255, а не 256"},
        {"a counter value past 31",
         {"--expect", "CT2 = 0b100000", kSum},
         "--expect «CT2 = 0b100000»: CT2 — от 0 до 31, а не 32"},
        {"the other counter past 31",
         {"--expect", "CT1 = 32", kSum},
         "--expect «CT1 = 32»: CT1 — от 0 до 31, а не 32"},
        {"a memory value past 255",
         {"--expect", "mem[32] = 256", kSum},
         "--expect «mem[32] = 256»: mem[32] — от 0 до 255, а не 256"},
        {"a huge register value",
         {"--expect", "A = 99999999999", kSum},
         "--expect «A = 99999999999»: «99999999999» — слишком большое число; A — от 0 до 255"},
        {"steps past the range of a number",
         {"--expect", "steps = 4294967296", kSum},
         "--expect «steps = 4294967296»: «4294967296» — слишком большое число; steps — от 0 до "
         "4294967295"},
        {"a value that is no number",
         {"--expect", "B = 0x10", kSum},
         "--expect «B = 0x10»: «0x10» — не число (десятичное или двоичное после 0b)"},
        {"an empty value",
         {"--expect", "B =", kSum},
         "--expect «B =»: «» — не число (десятичное или двоичное после 0b)"},
        {"a number for the outcome",
         {"--expect", "outcome = 1", kSum},
         "--expect «outcome = 1»: «1» — не исход; исходы: end-address, stopped, endless-loop, "
         "invalid-command, ticks"},
        {"a control character in a check is shown escaped",
         {"--expect", "A\n= 1", kSum},
         std::string("--expect «A\\n= 1»: неизвестное имя «A\\n»; проверяются ") + kNames},
        {"a missing checks file",
         {"--checks", "no-such.checks", kSum},
         "no-such.checks: такого файла нет"},
        {"a folder as the checks file",
         {"--checks", "examples", kSum},
         "examples: это папка, а не файл"},
        {"a checks file with an unknown name",
         {"--checks", "tests/runner/golden/bad.checks", kSum},
         std::string("tests/runner/golden/bad.checks:4: неизвестное имя «register»; проверяются ") +
             kNames},
        {"a missing list", {"--files-from", "no-such.list"}, "no-such.list: такого файла нет"},
        {"a JUnit report without its file",
         {kSum, "--junit"},
         std::string("у параметра «--junit» нет значения") + kSeeHelp},
        {"a CSV report with an empty name",
         {"--csv=", kSum},
         "у параметра «--csv» пустое имя файла"},
        {"two CSV reports", {"--csv", "a", "--csv", "b", kSum}, "параметр «--csv» задан дважды"},
        // Checks of the command line replace a file's own: one that cannot be read stops the run
        // rather than leaving the files to their own checks.
        {"a missing checks file beside a task with its own",
         {"--checks", "no-such.checks", "examples/tasks/sum.mpw"},
         "no-such.checks: такого файла нет"},
    };
    for (const Case& c : cases) {
        // Most cases also name a job that exists, so it is the bad argument, and not a missing
        // job, that has to stop the run.
        const runnertest::Printed printed = runnertest::Run(c.args);
        EXPECT_EQ(printed.status, 2) << c.name;
        // The whole of standard error is compared, so a second message or a changed word fails the
        // case. Line breaks inside an argument must arrive escaped, which keeps the message on one
        // line.
        EXPECT_EQ(printed.err, "microprogram-run: " + c.message + "\n") << c.name;
        // Empty standard output shows that no report was begun before the refusal.
        EXPECT_EQ(printed.out, "") << c.name;
    }
}

// The largest and smallest values each option and check takes, and the shortest binary ones.
TEST(RunnerArguments, EveryBoundaryValueIsAccepted) {
    // The accepted side of the limits refused above: 255 against 256, 31 against 32, 1000000
    // against 1000001, 4294967295 against 4294967296. Each row names one option and its value;
    // whatever it does not set must keep its default.
    struct Case {
        std::vector<std::string> args;
        // Without --start the plan begins at 0, which the rows for the other options check as
        // well.
        unsigned start;
        // Empty when --ticks is not given, so that "no limit named" stays distinct from any
        // number.
        std::optional<unsigned> ticks;
        wb::CheckValue expected; // of the one --expect, if any
    } const cases[] = {
        {{"--start", "255"}, 255, std::nullopt, 0u},
        {{"--start", "254"}, 254, std::nullopt, 0u},
        {{"--start", "0b11111111"}, 255, std::nullopt, 0u},
        {{"--start", "0b1"}, 1, std::nullopt, 0u},
        {{"--start", "0b0"}, 0, std::nullopt, 0u},
        {{"--start", "0"}, 0, std::nullopt, 0u},
        {{"--ticks", "1"}, 0, 1u, 0u},
        {{"--ticks", "0b1"}, 0, 1u, 0u},
        {{"--ticks", "1000000"}, 0, 1'000'000u, 0u},
        {{"--expect", "A = 255"}, 0, std::nullopt, 255u},
        {{"--expect", "B = 0b1"}, 0, std::nullopt, 1u},
        {{"--expect", "C = 0b0"}, 0, std::nullopt, 0u},
        {{"--expect", "CT1 = 31"}, 0, std::nullopt, 31u},
        {{"--expect", "CT2 = 0b11111"}, 0, std::nullopt, 31u},
        {{"--expect", "address = 255"}, 0, std::nullopt, 255u},
        {{"--expect", "mem[32] = 255"}, 0, std::nullopt, 255u},
        {{"--expect", "mem[0b1] = 0b1"}, 0, std::nullopt, 1u},
        {{"--expect", "steps = 4294967295"}, 0, std::nullopt, 4'294'967'295u},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // A command line without a file is refused, so one is added to each row. Only parsing is
        // tested here; the job is not run.
        args.emplace_back(kSum);
        const auto parsed = runner::ParseArguments(args);
        // Stops the test on a refusal, since std::get would throw on the other alternative. The
        // row is identified by its value, args[1], so each row needs at least two arguments.
        ASSERT_TRUE(std::holds_alternative<runner::Arguments>(parsed)) << c.args[1];
        const auto& a = std::get<runner::Arguments>(parsed);
        EXPECT_EQ(a.plan.start, c.start) << c.args[1];
        EXPECT_EQ(a.plan.ticks, c.ticks) << c.args[1];
        // Rows for other options hold 0u as a filler in expected, which is not compared.
        if (c.args[0] == "--expect") {
            // The size is asserted first because the next line indexes the vector.
            ASSERT_EQ(a.expectations.size(), 1u) << c.args[1];
            EXPECT_EQ(a.expectations[0].expected, c.expected) << c.args[1];
        }
    }
}

TEST(RunnerArguments, OptionsAndFilesComeInAnyOrder) {
    // Mixes both ways of giving a value, "--start=3" and "--ticks" followed by 0b101, which is 5.
    // After "--" the text "--start" is no longer an option, so it needs no value and becomes the
    // third file.
    const auto parsed = runner::ParseArguments(std::vector<std::string>{
        kSum, "--expect", "A = 1", "--start=3", "examples/ones.mpw", "--json", "--ticks", "0b101",
        "--checks", "x.checks", "--", "--start"});
    ASSERT_TRUE(std::holds_alternative<runner::Arguments>(parsed));
    const auto& a = std::get<runner::Arguments>(parsed);
    // Files keep the order in which they were named, with the options between them left out.
    EXPECT_EQ(a.files, (std::vector<std::string>{kSum, "examples/ones.mpw", "--start"}));
    EXPECT_EQ(a.plan.start, 3);
    EXPECT_EQ(a.plan.ticks, 5u);
    EXPECT_TRUE(a.json);
    ASSERT_EQ(a.expectations.size(), 1u);
    EXPECT_EQ(a.checkFiles, std::vector<std::string>{"x.checks"});
    // A lone "-" is taken as the value of --files-from and not as an unknown option. With a list
    // named, the absence of a file is no error.
    const auto listed = runner::ParseArguments(std::vector<std::string>{"--files-from", "-"});
    ASSERT_TRUE(std::holds_alternative<runner::Arguments>(listed)); // a list is enough
    EXPECT_EQ(std::get<runner::Arguments>(listed).fileLists, std::vector<std::string>{"-"});
}

TEST(RunnerArguments, HelpAndVersionNeedNoFile) {
    const runnertest::Printed version = runnertest::Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version text is a macro supplied from outside this code, so the expected line follows
    // it.
    EXPECT_EQ(version.out, std::string("microprogram-run ") + RUNNER_VERSION_TEXT + "\n");
    const runnertest::Printed help = runnertest::Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Help is searched for a few fixed phrases, so the rest of its wording can change without
    // breaking this test. The usage line and the meaning of the three statuses are what must stay.
    EXPECT_NE(help.out.find("Usage: microprogram-run [OPTION]... FILE|FOLDER..."),
              std::string::npos);
    for (const char* status : {"  0  every file was graded", "  1  at least one file failed",
                               "  2  nothing was graded or the report could not be written"}) {
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
    }
    EXPECT_EQ(help.err, "");
}

// The request for help may come after an error, as in "--foo --help" or "--start 999 -h". The
// parser therefore cannot report the first error it meets before it knows that no help was asked
// for. Help also wins over --version.
TEST(RunnerArguments, HelpAnywhereWinsOverEverythingElse) {
    const std::string usage(runner::UsageText());
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-h"},
             {kSum, "-h"},
             {"--foo", "--help"},
             {"--help", "--foo"},
             {"--start", "999", "-h", kSum},
             {"--version", "--help"},
             {"--checks", "no-such.checks", "--expect", "D = 1", "-h"},
         }) {
        const runnertest::Printed p = runnertest::Run(args);
        EXPECT_EQ(p.status, 0) << args.back();
        // The complete text is compared, so a version line or an error printed beside the help
        // would fail.
        EXPECT_EQ(p.out, usage) << args.back();
        EXPECT_EQ(p.err, "") << args.back();
    }
    // After "--" it is a file's name.
    const runnertest::Printed file = runnertest::Run({"--", "-h"});
    // Status 1, not 2: the command line is valid and the file named "-h" is what fails. Its
    // message begins with the file's name, without the program's name that refused command lines
    // carry. The case relies on no such file in the working directory.
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err, "-h: такого файла нет\n");
}

TEST(RunnerChecks, ChecksAreReadAsWrittenAndNamedAsWritten) {
    // Spacing is normalized but digits are kept as written: "  CT1 =\t0b00111 " is named "CT1 =
    // 0b00111" while its value is 7. Inside brackets spaces disappear, so "mem[ 8 ]" becomes
    // "mem[8]".
    struct Case {
        const char* text;
        std::string name; // as reports print it
        // All memory cells share the row "mem"; the cell number tells them apart.
        std::string_view row;
        // Stays 0 for names that take no index.
        unsigned cell;
        // A number or, for the check of the outcome, a RunOutcome.
        wb::CheckValue expected;
    } const cases[] = {
        {"A=5", "A = 5", "A", 0, 5u},
        {"  CT1 =\t0b00111 ", "CT1 = 0b00111", "CT1", 0, 7u},
        {"mem[32] = 0", "mem[32] = 0", "mem", 32, 0u},
        {"mem[ 8 ] = 39", "mem[8] = 39", "mem", 8, 39u},
        {"mem[\t0b1] = 1", "mem[0b1] = 1", "mem", 1, 1u},
        {"steps = 254", "steps = 254", "steps", 0, 254u},
        {"address = 0b11111111", "address = 0b11111111", "address", 0, 255u},
        {"outcome = endless-loop", "outcome = endless-loop", "outcome", 0,
         wb::RunOutcome::EndlessLoop},
    };
    for (const Case& c : cases) {
        const auto parsed = wb::ParseCheck(c.text);
        ASSERT_TRUE(std::holds_alternative<wb::Check>(parsed)) << c.text;
        const auto& check = std::get<wb::Check>(parsed);
        EXPECT_EQ(check.text, c.name);
        // The row is a pointer, so a null one must end the test before the next line reads its
        // name.
        ASSERT_NE(check.row, nullptr) << c.text;
        EXPECT_EQ(check.row->name, c.row) << c.text;
        EXPECT_EQ(check.cell, c.cell) << c.text;
        EXPECT_EQ(check.expected, c.expected) << c.text;
    }
}

// Each name reads its own quantity: a result with a different value in each, checked by name.
TEST(RunnerChecks, EveryNameReadsItsOwnValueOfTheRun) {
    // Filled by hand instead of by a run, so the test depends on no microprogram. Cells not stored
    // to are expected to read as 0.
    wb::RunResult r;
    wb::StoreValue(1, r.a);
    wb::StoreValue(2, r.b);
    wb::StoreValue(3, r.c);
    wb::StoreValue(4, r.ct1);
    wb::StoreValue(5, r.ct2);
    r.address = 6;
    r.steps = 7;
    r.outcome = wb::RunOutcome::Ticks;
    // The value differs from the index on purpose of the check: mem[9] must give 8, while mem[8] =
    // 8 fails and gives 0. Mixing up cell and value would show in both rows. Cell 32 is the last
    // one.
    wb::StoreValue(8, r.memory[9]);
    wb::StoreValue(10, r.memory[32]);
    struct Case {
        const char* text;
        bool ok;
        // The value found in the result, also when the check fails: "A = 2" is not ok and gives 1.
        std::string got;
    } const cases[] = {
        {"A = 1", true, "1"},
        {"B = 2", true, "2"},
        {"C = 3", true, "3"},
        {"CT1 = 4", true, "4"},
        {"CT2 = 5", true, "5"},
        {"address = 6", true, "6"},
        {"steps = 7", true, "7"},
        {"outcome = ticks", true, "ticks"},
        {"mem[9] = 8", true, "8"},
        {"mem[32] = 10", true, "10"},
        {"mem[8] = 8", false, "0"},
        {"A = 2", false, "1"},
        {"outcome = stopped", false, "ticks"},
    };
    for (const Case& c : cases) {
        const auto parsed = wb::ParseCheck(c.text);
        ASSERT_TRUE(std::holds_alternative<wb::Check>(parsed)) << c.text;
        const wb::CheckResult result = wb::Evaluate(std::get<wb::Check>(parsed), r);
        EXPECT_EQ(result.ok, c.ok) << c.text;
        // Compared as text, which lets numbers and outcomes share one column of the table.
        EXPECT_EQ(wb::ValueText(result.got), c.got) << c.text;
    }
}

TEST(RunnerChecks, AChecksFileSkipsCommentsAndBlankLinesAndCountsLines) {
    // Covers a comment line, an empty line, a comment after a check, a line of spaces and a last
    // line with no line end. Two checks must remain.
    const auto read = wb::ParseChecksFile("# heading\r\n\r\nA = 1 # note\r\n  \nB=2", "f");
    ASSERT_TRUE(std::holds_alternative<std::vector<wb::Check>>(read));
    const auto& checks = std::get<std::vector<wb::Check>>(read);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1].text, "B = 2");
    EXPECT_EQ(std::get<std::string>(wb::ParseChecksFile("A = 1\n\nB = x\n", "f")),
              "f:3: «x» — не число (десятичное или двоичное после 0b)");
}

TEST(RunnerChecks, AByteOrderMarkAndEveryKindOfLineEndAreRead) {
    struct Case {
        const char* name;
        // Every text has four lines, the third a comment or blank, and ends with a line end so
        // that another line can be appended. The literals are split after the byte-order mark
        // because the A that follows is a hex digit and would be read into the escape.
        std::string text;
    } const cases[] = {
        {"LF", "A = 1\nB = 2\n# c\nC = 3\n"},
        {"CR LF", "A = 1\r\nB = 2\r\n# c\r\nC = 3\r\n"},
        {"CR alone", "A = 1\rB = 2\r# c\rC = 3\r"},
        {"a byte-order mark", "\xEF\xBB\xBF"
                              "A = 1\nB = 2\n\nC = 3\n"},
        {"a byte-order mark and CR alone", "\xEF\xBB\xBF"
                                           "A = 1\rB = 2\r\rC = 3\r"},
    };
    for (const Case& c : cases) {
        const auto read = wb::ParseChecksFile(c.text, "f");
        // The error text is fetched only when the assertion fails, which is when the result holds
        // a string.
        ASSERT_TRUE(std::holds_alternative<std::vector<wb::Check>>(read))
            << c.name << ": " << std::get<std::string>(read);
        const auto& checks = std::get<std::vector<wb::Check>>(read);
        ASSERT_EQ(checks.size(), 3u) << c.name;
        // The first check is the one a byte-order mark would spoil: left in place, it would become
        // part of the name.
        EXPECT_EQ(checks[0].text, "A = 1") << c.name;
        EXPECT_EQ(checks[2].text, "C = 3") << c.name;
        // Lines are counted whatever ends them.
        EXPECT_EQ(std::get<std::string>(wb::ParseChecksFile(c.text + "D = 1\n", "f")),
                  "f:5: неизвестное имя «D»; проверяются " + std::string(kNames))
            << c.name;
    }
}

} // namespace
