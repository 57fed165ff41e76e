// What a run reports about a workbench: the outcome, the steps and the address the core says.
#include "open_work.h"
#include "report.h"
#include "run_result.h"
#include "workbench.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Outcome = wb::RunOutcome;

// One word of micro memory: its address and the four fields the cases need. The remaining fields
// stay 0.
struct W {
    unsigned address, ou, mo, lu, a1;
};

// Packs each word by shifting its fields into place, mo from bit 19 and lu from bit 16, so a stop,
// mo 63, becomes 63 << 19 = 0x1F80000. A field too large for its place would spill into the next
// one. Addresses not listed keep what a new Work holds.
wb::Workbench Opened(std::initializer_list<W> words) {
    wb::Work work;
    for (const W& w : words) {
        work.microMemory[w.address] =
            wb::MicroInstruction::FromBits(w.ou << 25 | w.mo << 19 | w.lu << 16 | w.a1 << 8);
    }
    wb::Workbench workbench;
    EXPECT_TRUE(wb::OpenWork(workbench, work));
    return workbench;
}

TEST(RunnerRun, OutcomeStepsAndAddressFollowTheRun) {
    constexpr unsigned kClearA = 15, kIncB = 9, kStop = 63, kInvalid = 40;
    struct Case {
        const char* name;
        std::initializer_list<W> words;
        // The start address, then the number of ticks; without that number the run goes on until
        // something ends it.
        wb::RunPlan plan;
        Outcome outcome;
        // Only performed steps count. From 10 to 254 inclusive that is 245; the invalid word at 2
        // leaves 2, for addresses 0 and 1; of two ticks from 255 just the one at 0 counts.
        unsigned steps;
        // The address of the last performed step, not of the next word: 254 steps from 0 end at
        // 253, and an invalid word at 1 still shows 0.
        unsigned address;
    } const cases[] = {
        {"a stop ends the run",
         {{0, 0, kIncB, 0, 0}, {1, 0, kStop, 0, 0}},
         {},
         Outcome::Stopped,
         2,
         1},
        {"a jump to itself is an endless loop after 254 steps",
         {{0, 1, 0, 0, 0}},
         {},
         Outcome::EndlessLoop,
         254,
         0},
        {"an invalid first word performs nothing and shows the old address",
         {{0, 0, kInvalid, 0, 0}},
         {},
         Outcome::InvalidCommand,
         0,
         0},
        {"an invalid word after one step shows the step's address",
         {{0, 0, kClearA, 0, 0}, {1, 0, kInvalid, 0, 0}},
         {},
         Outcome::InvalidCommand,
         1,
         0},
        {"blank memory from 10 walks on to the end address",
         {},
         {10, std::nullopt},
         Outcome::EndAddress,
         245,
         254},
        {"blank memory from 0 is an endless loop", {}, {}, Outcome::EndlessLoop, 254, 253},
        {"the start address is stepped to",
         {{7, 0, kStop, 0, 0}},
         {7, std::nullopt},
         Outcome::Stopped,
         1,
         7},
        {"ticks all performed", {{0, 1, 0, 0, 0}}, {0, 10}, Outcome::Ticks, 10, 0},
        {"ticks stop at a stop, which disables \"Такт\"",
         {{0, 0, kIncB, 0, 0}, {1, 0, kStop, 0, 0}},
         {0, 5},
         Outcome::Stopped,
         2,
         1},
        {"ticks stop at an invalid command",
         {{2, 0, kInvalid, 0, 0}},
         {0, 9},
         Outcome::InvalidCommand,
         2,
         1},
        {"a tick at 255 performs nothing and goes on at 0",
         {{0, 0, kIncB, 0, 0}},
         {255, 2},
         Outcome::Ticks,
         1,
         0},
    };
    for (const Case& c : cases) {
        // A new workbench for each row, so that no run starts from the state another left.
        wb::Workbench workbench = Opened(c.words);
        const wb::RunResult r = wb::RunOpened(workbench, c.plan);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.steps, c.steps) << c.name;
        EXPECT_EQ(r.address, c.address) << c.name;
    }
}

TEST(RunnerReport, JsonStringsEscapeQuotesControlsAndBytesThatAreNotUtf8) {
    runner::FileReport report;
    report.file = "a\"b\\c\td\x01 \xD0\xBF\xFF\xC0\x80.mpw";
    report.error = "x:1: y";
    EXPECT_EQ(runner::JsonReport(report),
              "{\"file\":\"a\\\"b\\\\c\\u0009d\\u0001 \xD0\xBF\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD."
              "mpw\",\"error\":\"x:1: y\"}");
    EXPECT_FALSE(runner::Passed(report));
}

} // namespace
