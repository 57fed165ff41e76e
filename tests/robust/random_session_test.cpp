// Random sessions on the core: every kind of panel event, aimed at every control, entry and
// window whatever its state, with every rule of the workbench checked after every event.
#include "event_source.h"
#include "invariants.h"
#include "model_check.h"
#include "saved_work.h"
#include "session.h"
#include "shell.h"
#include "student_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace wb::robust;

constexpr std::size_t kRecentShown = 20;
constexpr std::size_t kSessionEvents = 5000;
// Four batches of this many events give a million events per run. A batch always checks all of
// them, however slow the machine: its seeds are fixed, and so is what it reaches.
constexpr std::size_t kBatchEvents = 250'000;

// The student's lessons are batches of their own, after the random ones.
constexpr std::uint64_t kFirstStudentBatch = 4;

struct SessionRun {
    std::size_t events = 0;
    std::size_t saves = 0; // the work saved, read back and opened again
    std::optional<Failure> failure;
    wb::reference::Depth depth;
};

// One session from start-up until kSessionEvents events or exit; record keeps the events.
// The seed's batch decides the source: random events, or a student's lessons.
SessionRun RunSession(std::uint64_t seed, std::vector<PanelEvent>* record = nullptr) {
    wb::Workbench bench;
    wb::Panel1Click(bench);
    SessionRun run;
    ModelTwin model;
    if (std::string f = CheckState(bench) + model.Check(bench); !f.empty()) {
        run.failure = Failure{0, "after start-up: " + f};
        return run;
    }
    SeededChoices choices(seed);
    StudentSource student(choices);
    const bool lessons = (seed >> 32) >= kFirstStudentBatch;
    RecentEvents recent(kRecentShown);
    Observed before = Observe(bench);
    std::optional<wb::WorkFile> saved;
    for (std::size_t i = 0; i < kSessionEvents && !bench.panel.exitRequested; ++i) {
        PanelEvent event = lessons ? student.Next(bench) : NextEvent(choices, bench);
        Observe(bench, before);
        Apply(bench, event);
        ++run.events;
        std::string failure = CheckEvent(before, event, bench);
        if (failure.empty()) {
            failure = model.Step(event, bench);
        }
        if (failure.empty() && SaveDue(i)) {
            failure = SaveAndReopen(bench, model.Model(), saved);
            ++run.saves;
        }
        if (record != nullptr) {
            record->push_back(event);
        }
        recent.Push(std::move(event));
        if (!failure.empty()) {
            run.failure = Failure{i, failure + "\nlast events:\n" + recent.Dump(i)};
            break;
        }
    }
    run.depth = model.Model().depth;
    return run;
}

// The failure report: the seed to replay, the event, the last events and a shrunk sequence.
std::string Report(std::uint64_t seed, const Failure& failure) {
    std::vector<PanelEvent> events;
    RunSession(seed, &events);
    const std::vector<PanelEvent> shrunk = Shrink(events);
    return "seed " + std::to_string(seed) +
           " (replay: WORKBENCH_ROBUST_SEED=" + std::to_string(seed) + "), event #" +
           std::to_string(failure.index) + ": " + failure.message + "shrunk to " +
           std::to_string(shrunk.size()) + " events:\n" + Dump(shrunk);
}

// What a batch must reach, per 100,000 events, or it fails: a change that keeps the sessions
// away from the machine's paths would otherwise pass without having looked. About half of the
// least any batch of its kind reaches today.
struct Reach {
    std::uint64_t nonNopSteps;
    std::uint64_t conditionsTrue;
    std::uint64_t memoryWrites; // that changed a cell
    std::uint64_t forcedTwoSteps, forcedOneSteps, noRuleSteps;
    std::uint64_t invalidTicks; // a tick on a word without a microoperation
    std::uint64_t ct1Wraps;     // CT1 counted up from 31 to 0
};
// Random events rarely change a main-memory cell (4 to 263 a batch) or count CT1 up through its
// wrap (about 20 a batch): the lessons do.
constexpr Reach kRandomReach{20'000, 80, 1, 60'000, 20'000, 200, 70, 0};
constexpr Reach kLessonsReach{40'000, 1'500, 1'000, 10'000, 9'000, 15'000, 250, 200};

// The figures below the floors of reach, scaled to the events checked; empty when none is.
std::string ShortOfReach(const wb::reference::Depth& d, const Reach& floor, std::size_t events) {
    const auto scaled = [events](std::uint64_t perHundredThousand) {
        return perHundredThousand * events / 100'000;
    };
    std::string shortOf;
    const auto check = [&](const char* what, std::uint64_t reached, std::uint64_t least) {
        if (reached < scaled(least)) {
            shortOf += std::string(" ") + what + " " + std::to_string(reached) + " of at least " +
                       std::to_string(scaled(least)) + ";";
        }
    };
    check("steps not NOP", d.nonNopSteps, floor.nonNopSteps);
    check("conditions true", d.conditionsTrue, floor.conditionsTrue);
    check("memory writes", d.memoryWrites, floor.memoryWrites);
    check("steps under forced two", d.stepsByAddressing[1], floor.forcedTwoSteps);
    check("steps under forced one", d.stepsByAddressing[2], floor.forcedOneSteps);
    check("steps with no rule in force", d.stepsByAddressing[3], floor.noRuleSteps);
    check("invalid ticks", d.invalidTicks, floor.invalidTicks);
    check("CT1 wraps", d.ct1Wraps, floor.ct1Wraps);
    return shortOf;
}

void RunBatch(std::uint64_t batch, std::size_t batchEvents = kBatchEvents) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t events = 0;
    std::size_t saves = 0;
    std::uint64_t sessions = 0;
    wb::reference::Depth depth;
    while (events < batchEvents) {
        const std::uint64_t seed = (batch << 32) | sessions++;
        const SessionRun run = RunSession(seed);
        events += run.events;
        saves += run.saves;
        depth.Add(run.depth);
        if (run.failure) {
            FAIL() << Report(seed, *run.failure);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool lessons = batch >= kFirstStudentBatch;
    std::printf("batch %llu (%s): %zu events checked in %llu sessions, %.2f s; the work saved "
                "and reopened %zu times\n%s\n",
                static_cast<unsigned long long>(batch), lessons ? "lessons" : "random", events,
                static_cast<unsigned long long>(sessions), seconds, saves,
                DescribeDepth(depth).c_str());
    const std::string shortOf =
        ShortOfReach(depth, lessons ? kLessonsReach : kRandomReach, batchEvents);
    EXPECT_EQ(shortOf, "") << "the batch fell short of its reach after " << events << " events";
}

TEST(RobustSession, Batch0) {
    RunBatch(0);
}
TEST(RobustSession, Batch1) {
    RunBatch(1);
}
TEST(RobustSession, Batch2) {
    RunBatch(2);
}
TEST(RobustSession, Batch3) {
    RunBatch(3);
}
// A student's lessons: written microprograms run by ticks and by "Автомат".
constexpr std::size_t kLessonEvents = 100'000;
TEST(RobustSession, Lessons4) {
    RunBatch(4, kLessonEvents);
}
TEST(RobustSession, Lessons5) {
    RunBatch(5, kLessonEvents);
}

// Replays the one session a failure report names.
TEST(RobustSession, ReplaySeed) {
    const char* seed = std::getenv("WORKBENCH_ROBUST_SEED");
    if (seed == nullptr) {
        GTEST_SKIP() << "set WORKBENCH_ROBUST_SEED to replay a session";
    }
    const std::uint64_t value = std::strtoull(seed, nullptr, 10);
    const SessionRun run = RunSession(value);
    if (run.failure) {
        FAIL() << Report(value, *run.failure);
    }
}

// The checks have teeth: a workbench broken by hand is caught.
TEST(RobustSession, CheckerNoticesBrokenRules) {
    struct Case {
        const char* name;
        void (*breakIt)(wb::Workbench&);
    };
    const Case cases[] = {
        {"word 255 written",
         [](wb::Workbench& bench) {
             bench.machine.MicroMemory[255] = wb::MicroInstruction::FromBits(1);
         }},
        {"main window disabled with nothing open",
         [](wb::Workbench& bench) { bench.panel.mainEnabled = false; }},
        {"both run modes ticked",
         [](wb::Workbench& bench) { bench.panel.zapTicked = bench.panel.vjpTicked = true; }},
        {"LU shown in the operational format",
         [](wb::Workbench& bench) { bench.panel.groupShown[2] = true; }},
        {"constant behind its entry",
         [](wb::Workbench& bench) { bench.machine.ConstA.SetBits(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wb::Workbench bench;
        wb::Panel1Click(bench);
        ASSERT_EQ(CheckState(bench), "");
        c.breakIt(bench);
        EXPECT_NE(CheckState(bench), "");
    }

    wb::Workbench bench;
    wb::Panel1Click(bench);
    const PanelEvent tick = ShortcutEvent{wb::Shortcut::CtrlT};
    const Observed before = Observe(bench);
    bench.machine.MicroMemory[3] = wb::MicroInstruction::FromBits(1);
    EXPECT_NE(CheckStep(before, tick, bench), "") << "MicroMemory written outside a write step";
}

// The model sees what the structural checks cannot: a wrong value anywhere it looks.
TEST(RobustSession, ModelNoticesWrongValues) {
    struct Case {
        const char* name;
        void (*breakIt)(wb::Workbench&);
    };
    const Case cases[] = {
        {"RG A off by one", [](wb::Workbench& bench) { bench.machine.RgA.SetBits(1); }},
        {"a main-memory cell",
         [](wb::Workbench& bench) { bench.machine.MainMemory[31].SetBits(7); }},
        {"a word far in microprogram memory",
         [](wb::Workbench& bench) {
             bench.machine.MicroMemory[200] = wb::MicroInstruction::FromBits(1u << 19);
         }},
        {"the address view",
         [](wb::Workbench& bench) { bench.panel.ShowNumber(wb::Entry::Edit1, 1); }},
        {"StopFlag", [](wb::Workbench& bench) { bench.machine.StopFlag = true; }},
        {"a designer box", [](wb::Workbench& bench) { bench.panel.designer[2][43] = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wb::Workbench bench;
        wb::Panel1Click(bench);
        ModelTwin model;
        ASSERT_EQ(model.Check(bench), "");
        c.breakIt(bench);
        bool noticed = false;
        // Microprogram memory is swept a part per event: within 16 events all of it.
        for (std::size_t sweep = 0; sweep < 16 && !noticed; ++sweep) {
            noticed = !DifferenceFromModel(model.Model(), bench, sweep).empty();
        }
        EXPECT_TRUE(noticed);
    }
}

} // namespace
