// What each part of microprogram-run costs on one file; scripts/bench times the whole program
// on a class of files beside cat.
#include "checks.h"
#include "file_bytes.h"
#include "open_file.h"
#include "open_work.h"
#include "report.h"
#include "run_result.h"
#include "work_file.h"

#include "bench_table.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string kSum = std::string(RUNNER_EXAMPLES_DIR) + "/sum.mpw";

std::string SumText() {
    return std::get<std::string>(wb::ReadFileBytes(kSum, wb::kMaxWorkFileBytes));
}

// Reading the text into a work, without the file system, as the grader reads it.
void BM_ReadWork(benchmark::State& state) {
    const std::string text = SumText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wb::ReadAssignedWork(text, "sum.mpw"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadWork);

// Opening a work into a fresh workbench as a student would type it in.
void BM_OpenWork(benchmark::State& state) {
    const wb::Work work =
        std::get<wb::AssignedWork>(wb::ReadAssignedWork(SumText(), "sum.mpw")).work;
    for (auto _ : state) {
        wb::Workbench workbench;
        benchmark::DoNotOptimize(wb::OpenWork(workbench, work));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenWork);

// The run itself: the modes ticked and "Автомат" pressed on an opened workbench.
void BM_RunOpened(benchmark::State& state) {
    const wb::Workbench opened = std::get<wb::Workbench>(runner::OpenFile(kSum));
    for (auto _ : state) {
        wb::Workbench workbench = opened;
        benchmark::DoNotOptimize(wb::RunOpened(workbench, {}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunOpened);

// The text report of one run with the examples' checks, which the grader writes for each file.
void BM_TextReport(benchmark::State& state) {
    const std::string checksPath = std::string(RUNNER_EXAMPLES_DIR) + "/sum.checks";
    const std::vector<wb::Check> checks = std::get<std::vector<wb::Check>>(wb::ParseChecksFile(
        std::get<std::string>(wb::ReadFileBytes(checksPath, 1 << 16)), checksPath));
    wb::Workbench workbench = std::get<wb::Workbench>(runner::OpenFile(kSum));
    runner::FileReport report;
    report.file = kSum;
    runner::CaseReport& run = report.cases.emplace_back();
    run.result = wb::RunOpened(workbench, {});
    for (const wb::Check& check : checks) {
        run.checks.push_back({check, wb::Evaluate(check, run.result)});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(runner::TextReport(report));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextReport);

} // namespace

int main(int argc, char** argv) {
    return wbbench::RunBenchmarks(argc, argv, "microprogram-run");
}
