#include "bench_table.h"

#include "auto_run.h"
#include "reference_machine.h"
#include "sample_program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wbbench {

namespace {

// Both machines must end a run in the same state, or the comparison means nothing.
bool SameEnd() {
    wb::Workbench workbench = PreparedWorkbench();
    ReferenceMachine machine = ReferenceMachine::From(workbench.machine);
    bool same = true;
    for (int run = 0; run < 3; ++run) {
        workbench.machine.MicroAddress = 0;
        machine.address = 0;
        same = same && wb::RunAutomatic(workbench) == RunReference(machine);
        const wb::MachineState& m = workbench.machine;
        same = same && CellsValue(m.RgA) == machine.a && CellsValue(m.RgB) == machine.b &&
               CellsValue(m.RgC) == machine.c && CellsValue(m.Ct1) == machine.ct1 &&
               CellsValue(m.Ct2) == machine.ct2 && m.MicroAddress == machine.address;
        for (std::size_t i = 0; i < machine.memory.size(); ++i) {
            same = same && CellsValue(m.MainMemory[i]) == machine.memory[i];
        }
    }
    return same;
}

// The run loop against the reference machine in pairs of short batches, one right after the
// other and in turns first, so that both meet the same load of a shared machine: the median of
// the rounds' ratios, and of each side's time per microinstruction.
struct PairedRun {
    double ratio, coreNs, referenceNs;
};

PairedRun PairRunLoops() {
    constexpr int kRounds = 301;
    constexpr int kRunsPerBatch = 100;
    wb::Workbench workbench = PreparedWorkbench();
    ReferenceMachine machine = ReferenceMachine::From(workbench.machine);
    const auto time = [](auto&& batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRunsPerBatch; ++i) {
            batch();
        }
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                   .count() /
               (kRunsPerBatch * kCountingLoopSteps);
    };
    const auto core = [&] {
        workbench.machine.MicroAddress = 0;
        benchmark::DoNotOptimize(wb::RunAutomatic(workbench));
    };
    const auto reference = [&] {
        machine.address = 0;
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
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0) {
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
    if (!SameEnd()) {
        std::fprintf(stderr, "the core and the reference machine disagree on the sample run\n");
        return 1;
    }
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
    if (rates.count("BM_RunAutomatic") != 0 && rates.count("BM_ReferenceRun") != 0) {
        const PairedRun paired = PairRunLoops();
        std::printf("run loop against the reference machine, 301 rounds of paired batches: "
                    "%.2f ns and %.2f ns per microinstruction (medians)\n",
                    paired.coreNs, paired.referenceNs);
        std::printf("run-loop ratio: %.2f\n", paired.ratio);
    }
    return 0;
}

} // namespace wbbench
