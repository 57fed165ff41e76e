// Measurements of the windows, offscreen: start-up to the first shown main window, and one
// "Автомат" click with the re-render of every window.
#include "main_window.h"
#include "sample_program.h"
#include "windows.h"
#include "workbench.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QStyleFactory>

#include <cstdio>
#include <memory>

namespace {

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto workbench = std::make_unique<wb::Workbench>();
        auto windows = std::make_unique<wbui::Windows>(*workbench);
        windows->Show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(windows->Main().isVisible());
        state.PauseTiming();
        windows.reset();
        workbench.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_AutoClick(benchmark::State& state) {
    wb::Workbench workbench;
    wbui::Windows windows(workbench);
    windows.Show();
    QApplication::processEvents();
    wbbench::PrepareSample(workbench);
    windows.RenderAll();
    auto* button = windows.Main().findChild<QAbstractButton*>(QStringLiteral("auto"));
    if (button == nullptr || !button->isEnabled()) {
        state.SkipWithError("no enabled \"auto\" button");
        return;
    }
    for (auto _ : state) {
        workbench.machine.MicroAddress = 0;
        button->click();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoClick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    {
        // The very first start-up also loads the fonts and the style: the student's wait.
        QElapsedTimer timer;
        timer.start();
        wb::Workbench workbench;
        wbui::Windows windows(workbench);
        windows.Show();
        QApplication::processEvents();
        std::printf("cold start-up to the first shown main window: %.1f ms\n",
                    static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
