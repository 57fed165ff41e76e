// Measurements of microprogram-run: files graded per second, and what each part costs.
#include "file_bytes.h"
#include "open_file.h"
#include "open_work.h"
#include "run_result.h"
#include "runner_main.h"
#include "work_file.h"

#include "bench_table.h"

#include <benchmark/benchmark.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

const std::string kSum = std::string(RUNNER_EXAMPLES_DIR) + "/sum.mpw";
const std::string kChecks = std::string(RUNNER_EXAMPLES_DIR) + "/sum.checks";

std::string SumText() {
    return std::get<std::string>(wb::ReadFileBytes(kSum, wb::kMaxWorkFileBytes));
}

// Reading the text into a work, without the file system.
void BM_ReadWork(benchmark::State& state) {
    const std::string text = SumText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wb::ReadWork(text, "sum.mpw"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadWork);

// Opening a work into a fresh workbench as a student would type it in.
void BM_OpenWork(benchmark::State& state) {
    const wb::Work work = std::get<wb::Work>(wb::ReadWork(SumText(), "sum.mpw"));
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
        benchmark::DoNotOptimize(runner::RunOpened(workbench, {}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunOpened);

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The whole program grading a class: 100 files with their checks, text reports discarded.
void BM_GradeClass(benchmark::State& state) {
    std::vector<std::string> args{"--checks", kChecks};
    constexpr int kFiles = 100;
    args.insert(args.end(), kFiles, kSum);
    NullBuffer null;
    std::ostream out(&null);
    std::istringstream in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(runner::RunnerMain(args, in, out, out));
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.SetLabel("files");
}
BENCHMARK(BM_GradeClass);

} // namespace

int main(int argc, char** argv) {
    return wbbench::RunBenchmarks(argc, argv, "microprogram-run");
}
