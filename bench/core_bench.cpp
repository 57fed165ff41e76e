// Measurements of the core: the automatic run beside the reference machine, one tick, the
// listing. Prints a short table with the ratio of the run to its practical limit.
#include "auto_run.h"
#include "listing.h"
#include "reference_machine.h"
#include "sample_program.h"
#include "tick.h"
#include "workbench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

void BM_RunAutomatic(benchmark::State& state) {
    wb::Workbench workbench = wbbench::PreparedWorkbench();
    for (auto _ : state) {
        workbench.machine.MicroAddress = 0;
        benchmark::DoNotOptimize(wb::RunAutomatic(workbench));
    }
    state.SetItemsProcessed(state.iterations() * wbbench::kCountingLoopSteps);
}
BENCHMARK(BM_RunAutomatic);

void BM_ReferenceRun(benchmark::State& state) {
    const wb::Workbench workbench = wbbench::PreparedWorkbench();
    wbbench::ReferenceMachine machine = wbbench::ReferenceMachine::From(workbench.machine);
    for (auto _ : state) {
        machine.address = 0;
        benchmark::DoNotOptimize(wbbench::RunReference(machine));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * wbbench::kCountingLoopSteps);
}
BENCHMARK(BM_ReferenceRun);

void BM_ExecuteTick(benchmark::State& state) {
    wb::Workbench workbench = wbbench::PreparedWorkbench();
    for (auto _ : state) {
        wb::taktClick(workbench);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecuteTick);

void BM_BuildMicroListing(benchmark::State& state) {
    wb::MachineState machine;
    for (unsigned k = 0; k < 255; ++k) {
        machine.MicroMemory[k] = wb::MicroInstruction::FromBits(k * 0x9E3779B9u);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(wb::BuildMicroListing(machine.MicroMemory, wb::MicroOpTable));
    }
    state.SetItemsProcessed(state.iterations() * wb::kListingLines);
}
BENCHMARK(BM_BuildMicroListing);

// Both machines must end a run in the same state, or the comparison means nothing.
bool SameEnd() {
    wb::Workbench workbench = wbbench::PreparedWorkbench();
    wbbench::ReferenceMachine machine = wbbench::ReferenceMachine::From(workbench.machine);
    bool same = true;
    for (int run = 0; run < 3; ++run) {
        workbench.machine.MicroAddress = 0;
        machine.address = 0;
        same = same && wb::RunAutomatic(workbench) == wbbench::RunReference(machine);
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

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end()) {
                rates_[run.run_name.function_name] = items->second.value;
            }
        }
    }
    const std::map<std::string, double>& Rates() const { return rates_; }

private:
    std::map<std::string, double> rates_;
};

} // namespace

int main(int argc, char** argv) {
    if (!SameEnd()) {
        std::fprintf(stderr, "the core and the reference machine disagree on the sample run\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& rates = reporter.Rates();
    std::printf("\n%-24s %18s\n", "measurement", "items per second");
    for (const auto& [name, rate] : rates) {
        std::printf("%-24s %18.3e\n", name.c_str(), rate);
    }
    const auto core = rates.find("BM_RunAutomatic");
    const auto reference = rates.find("BM_ReferenceRun");
    if (core != rates.end() && reference != rates.end() && reference->second > 0) {
        std::printf("run loop: %.1f million microinstructions/s, %.2f of the reference "
                    "machine (%.2fx slower)\n",
                    core->second / 1e6, core->second / reference->second,
                    reference->second / core->second);
    }
    return 0;
}
