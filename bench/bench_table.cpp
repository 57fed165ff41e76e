/*
 * Proves that the workbench core and a reference machine agree, runs the registered Google
 * Benchmark cases and prints their medians as a table. A disagreement ends with status 1 before
 * anything is timed. A console reporter stores a rate per benchmark while the library prints as
 * usual, and the table is built from those rates after the run. When both run-loop benchmarks are
 * among them, the two loops are timed again in alternating batches, and the largest
 * core-to-reference ratio closes the output. A run changes its machine, so the start address is
 * set again before a timed run.
 */
#include "bench_table.h"

#include "auto_run.h"
#include "reference_machine.h"
#include "sample_program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace wbbench {

namespace {

// The reference machine and the workbench's run, from the same machine, end alike: outcome,
// registers, counters, memory, address, stop and steps.
bool EndAlike(wb::Workbench& workbench, ReferenceMachine& machine) {
    // Both runs change their machine in place, so a second call continues from the state the first
    // one left. Unequal outcomes return before the states are compared.
    const wb::RunOutcome outcome = RunReference(machine);
    if (wb::RunAutomatic(workbench) != outcome) {
        return false;
    }
    const wb::MachineState& m = workbench.machine;
    bool same = m.RgA.Bits() == machine.a && m.RgB.Bits() == machine.b &&
                m.RgC.Bits() == machine.c && m.Ct1.Bits() == machine.ct1 &&
                m.Ct2.Bits() == machine.ct2 && m.MicroAddress == machine.address &&
                m.StopFlag == machine.stop && workbench.lastRunSteps == machine.steps;
    for (std::size_t i = 0; i < machine.memory.size(); ++i) {
        same = same && m.MainMemory[i].Bits() == machine.memory[i];
    }
    return same;
}

// Both machines must end every run alike, or the comparison means nothing: the timed programs,
// three runs in a row, and random microprograms (codes without a row, conditions, start
// address 255) in all eight combinations of the next-address rule's three answers.
bool AgreesWithTheRules() {
    for (RunCase& run : RunCases()) {
        run.workbench.machine.MicroAddress = run.startAddress;
        // Copied after the start address is set, so both sides begin at the same word.
        ReferenceMachine machine = ReferenceMachine::From(run.workbench.machine);
        for (int again = 0; again < 3; ++again) {
            if (!EndAlike(run.workbench, machine)) {
                std::fprintf(stderr, "they disagree on %s\n", std::string(run.name).c_str());
                return false;
            }
        }
    }
    // The fixed seed repeats the same sequence, so the round number printed on a disagreement
    // leads back to the same microprogram.
    std::mt19937 rng(20261224);
    // Gives 0 to n - 1; n must not be zero.
    const auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
    for (int round = 0; round < 4000; ++round) {
        wb::Workbench workbench;
        wb::MachineState& m = workbench.machine;
        // Between 4 and 43. Both address fields are drawn below it, so jumps land among a few
        // words and paths tend to meet again.
        const unsigned span = 4 + below(40);
        for (unsigned k = 0; k < 255; ++k) {
            // One word in twelve takes any six-bit code, 0 to 63. The others take 0 to 27 in 28
            // cases of 29 and 63 in the last, so a draw of 5 and then 28 gives 63.
            const unsigned mo = below(12) == 0 ? below(64) : (below(29) < 28 ? below(28) : 63);
            const unsigned lu = below(8);
            // Bit 25 is a single flag, bits 19-24 hold mo, bits 16-18 lu, and the two low bytes
            // the addresses. Fields 1, 2, 3, 4, 5 pack to 0x2130405. A value wider than its field
            // would spill into the next one.
            m.MicroMemory[k] = wb::MicroInstruction::FromBits(
                (below(2) << 25) | (mo << 19) | (lu << 16) | (below(span) << 8) | below(span));
        }
        for (wb::Register* r : {&m.RgA, &m.RgB, &m.RgC, &m.ConstA, &m.ConstB, &m.ConstC}) {
            r->SetBits(below(256));
        }
        for (wb::Counter* r : {&m.Ct1, &m.Ct2, &m.ConstCt1, &m.ConstCt2}) {
            r->SetBits(below(32));
        }
        for (wb::Register& cell : m.MainMemory) {
            cell.SetBits(below(256));
        }
        std::array<wb::SelectionGrid, wb::kConditionCount> grids{};
        for (wb::SelectionGrid& grid : grids) {
            for (bool& box : grid) {
                box = below(40) < 2;
            }
        }
        wb::Accept(m.conditions, grids);
        // The three low bits of the round choose the combination, 500 rounds for each. Round 13
        // gives 5, binary 101: natural addressing, one-address not offered, two-address offered.
        const unsigned state = static_cast<unsigned>(round) % 8;
        m.addressing.kind = (state & 4) != 0 ? wb::AddressKind::Natural : wb::AddressKind::Forced;
        m.addressing.oneAddress.offered = (state & 2) != 0;
        m.addressing.twoAddress.offered = (state & 1) != 0;
        m.MicroAddress = static_cast<std::uint8_t>(below(10) == 0 ? 255 : below(span));
        ReferenceMachine machine = ReferenceMachine::From(m);
        // The second run starts from what the first left behind, so state carried from run to run
        // is compared too.
        if (!EndAlike(workbench, machine) || !EndAlike(workbench, machine)) {
            std::fprintf(stderr, "they disagree on random microprogram %d\n", round);
            return false;
        }
    }
    return true;
}

// The run loop against the reference machine in pairs of short batches, one right after the
// other and in turns first, so that both meet the same load of a shared machine: the median of
// the rounds' ratios, and of each side's time per microinstruction.
struct PairedRun {
    // The ratio is core over reference, so above 1 the core is slower. As a median of its own it
    // need not equal coreNs / referenceNs. The return below fills the fields in this order.
    double ratio, coreNs, referenceNs;
};

// The reference copy is made once, and afterwards only the addresses are reset. Both sides do 100
// runs a round, so their data advances in step. A run must take run.steps steps whatever data
// earlier runs left, or the time per microinstruction is wrong.
PairedRun PairRunLoops(RunCase& run) {
    // An odd count gives the median a true middle, index 150 with 150 values on either side. The
    // heading printed in RunBenchmarks spells out 301 and has to change with it.
    constexpr int kRounds = 301;
    constexpr int kRunsPerBatch = 100;
    wb::Workbench& workbench = run.workbench;
    ReferenceMachine machine = ReferenceMachine::From(workbench.machine);
    const auto time = [&run](auto&& batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRunsPerBatch; ++i) {
            batch();
        }
        // Makes the compiler treat memory as read here, so the batch's stores are not put off past
        // the second clock reading.
        benchmark::ClobberMemory();
        // A batch of 250,000 ns with 50 steps a run gives 250,000 / (100 * 50) = 50 ns.
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                   .count() /
               (kRunsPerBatch * run.steps);
    };
    const auto core = [&] {
        workbench.machine.MicroAddress = run.startAddress;
        benchmark::DoNotOptimize(wb::RunAutomatic(workbench));
    };
    const auto reference = [&] {
        machine.address = run.startAddress;
        benchmark::DoNotOptimize(RunReference(machine));
    };
    std::vector<double> ratios, coreNs, referenceNs;
    for (int round = 0; round < kRounds; ++round) {
        double c = 0;
        double r = 0;
        if (round % 2 == 0) {
            c = time(core);
            r = time(reference);
        } else {
            r = time(reference);
            c = time(core);
        }
        ratios.push_back(c / r);
        coreNs.push_back(c);
        referenceNs.push_back(r);
    }
    // Partly reorders the vector, so entries of different vectors no longer belong to the same
    // round; the ratios are therefore taken inside the loop. The vector must not be empty.
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(ratios), median(coreNs), median(referenceNs)};
}

// Keeps the median of each benchmark's repetitions (or its only run).
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single repetitions pass as well as the median. The library reports aggregates after
            // them, so the median overwrites their rate under the same name.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const auto items = run.counters.find("items_per_second");
            // A benchmark that sets no item count has no such counter and stays out of the table.
            // The rate must be positive because the table divides by it.
            if (items != run.counters.end() && items->second.value > 0) {
                // Built from the function name and arguments alone, without the aggregate's
                // suffix, so that repetitions and their median share one key.
                const std::string name = run.run_name.function_name +
                                         (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                rates_[name] = items->second.value;
                if (std::find(order_.begin(), order_.end(), name) == order_.end()) {
                    order_.push_back(name);
                }
            }
        }
    }
    const std::map<std::string, double>& Rates() const { return rates_; }
    const std::vector<std::string>& Order() const { return order_; }

private:
    std::map<std::string, double> rates_;
    std::vector<std::string> order_;
};

// Every branch fills 13 columns, the width of the table's "per item" heading; 2.5e-7 seconds
// prints as 250.00 ns.
void PrintTime(double seconds) {
    if (seconds >= 1e-3) {
        std::printf("%10.3f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::printf("%10.3f us", seconds * 1e6);
    } else {
        std::printf("%10.2f ns", seconds * 1e9);
    }
}

} // namespace

int RunBenchmarks(int argc, char** argv, const char* title) {
    if (!AgreesWithTheRules()) {
        std::fprintf(stderr, "the core and the reference machine disagree\n");
        return 1;
    }
    // Takes the library's own flags out of argc and argv; a filter among them decides which
    // benchmarks reach the reporter.
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& rates = reporter.Rates();
    // The table in a fixed order, whatever order the interleaved repetitions ran in.
    std::vector<std::string> order = reporter.Order();
    std::sort(order.begin(), order.end());
    std::printf("\n== %s: medians\n%-32s %13s %16s\n", title, "benchmark", "per item",
                "items per second");
    for (const std::string& name : order) {
        const double rate = rates.at(name);
        std::printf("%-32s ", name.c_str());
        PrintTime(1.0 / rate);
        std::printf(" %16.4g\n", rate);
    }
    // Keys are matched whole: a benchmark registered with an argument would be stored as
    // "NAME/argument" and this part would be skipped.
    if (rates.count("BM_RunAutomatic") != 0 && rates.count("BM_ReferenceRun") != 0) {
        std::printf("run loop against the reference machine, 301 rounds of paired batches, "
                    "per microinstruction (medians):\n");
        double worst = 0;
        for (RunCase& run : RunCases()) {
            const PairedRun paired = PairRunLoops(run);
            std::printf("run-loop ratio, %-24s %5.2f (%.2f ns against %.2f ns)\n",
                        (std::string(run.name) + ":").c_str(), paired.ratio, paired.coreNs,
                        paired.referenceNs);
            worst = std::max(worst, paired.ratio);
        }
        std::printf("run-loop ratio: %.2f\n", worst);
    }
    return 0;
}

} // namespace wbbench
