// The automatic run of the sample beside the same run on the reference machine. Compiled into
// both benchmark programs, so that the run loop is also timed in the link of the windows.
#include "auto_run.h"
#include "reference_machine.h"
#include "sample_program.h"
#include "workbench.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RunAutomatic(benchmark::State& state) {
    wb::Workbench workbench = wbbench::PreparedWorkbench();
    for (auto _ : state) {
        workbench.machine.MicroAddress = 0;
        benchmark::DoNotOptimize(wb::RunAutomatic(workbench));
        benchmark::ClobberMemory();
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

} // namespace
