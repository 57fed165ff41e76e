// Measurements of the core: the automatic run beside the reference machine (run_loop_bench.cpp),
// one execute-mode tick through the sample microprogram, the listing of an empty and of a full
// microprogram memory.
#include "auto_run.h"
#include "bench_table.h"
#include "listing.h"
#include "micro_ops.h"
#include "sample_program.h"
#include "tick.h"
#include "workbench.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// One iteration ticks the sample from address 0 to its "(СТОП)": the ticks a student makes.
void BM_ExecuteTick(benchmark::State& state) {
    wb::Workbench workbench = wbbench::PreparedWorkbench();
    for (auto _ : state) {
        workbench.machine.MicroAddress = 0;
        for (int tick = 0; tick < wbbench::kCountingLoopSteps; ++tick) {
            wb::taktClick(workbench);
        }
        benchmark::DoNotOptimize(workbench.panel.Texts());
    }
    state.SetItemsProcessed(state.iterations() * wbbench::kCountingLoopSteps);
}
BENCHMARK(BM_ExecuteTick);

// Every writable word (0..254) holds a valid microoperation with scattered fields.
wb::MachineState FullMicroMemory() {
    wb::MachineState machine;
    std::uint32_t seed = 12345;
    for (unsigned k = 0; k < 255; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const auto& row = wb::MicroOpTable[(seed >> 8) % wb::MicroOpTable.size()];
        const unsigned mo = row.code;
        const std::uint32_t other = (seed >> 5) & ~(63u << 19);
        machine.MicroMemory[k] = wb::MicroInstruction::FromBits(other | (mo << 19));
    }
    return machine;
}

void ListMicroMemory(benchmark::State& state, const wb::MachineState& machine) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(wb::BuildMicroListing(machine.MicroMemory));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ListingEmptyMemory(benchmark::State& state) {
    ListMicroMemory(state, wb::MachineState{});
}
BENCHMARK(BM_ListingEmptyMemory);

void BM_ListingFullMemory(benchmark::State& state) {
    ListMicroMemory(state, FullMicroMemory());
}
BENCHMARK(BM_ListingFullMemory);

} // namespace

int main(int argc, char** argv) {
    return wbbench::RunBenchmarks(argc, argv, "core alone");
}
