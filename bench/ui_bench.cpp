// Measurements of the windows: a synthetic click (QTest::mouseClick, delivered to the button
// inside the process, not through the X server) on "Автомат" and on "Такт", then the event loop
// until the first paint pass of the main window has ended; and the automatic run timed in the
// same link as the windows, so that the run loop is the one the "Автомат" button calls. Runs on
// the platform that QT_QPA_PLATFORM names (offscreen when it names none).
#include "bench_table.h"
#include "diagram_window.h"
#include "main_window.h"
#include "paint_watch.h"
#include "sample_program.h"
#include "shell.h"
#include "windows.h"
#include "workbench.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <type_traits>

namespace {

using wbbench::PaintWatch;

// A started workbench with its windows, the sample microprogram stored and execute mode on.
struct Session {
    wb::Workbench workbench;
    wbui::Windows windows{workbench};

    Session() {
        windows.Show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&windows.Main());
        wbbench::PrepareSample(workbench);
        windows.RenderAll();
        QCoreApplication::processEvents();
    }
    QAbstractButton* Button(const char* name) {
        return windows.Main().findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
};

void BM_QTestClickAuto(benchmark::State& state) {
    Session session;
    QAbstractButton* run = session.Button("auto");
    QAbstractButton* reset = session.Button("sb");
    if (run == nullptr || reset == nullptr || !run->isEnabled()) {
        state.SkipWithError("no enabled \"auto\" button");
        return;
    }
    PaintWatch watch(&session.windows.Main());
    for (auto _ : state) {
        // "Сброс" puts the address back at 0, so every timed click runs the whole sample.
        state.PauseTiming();
        const bool resetPainted = watch.ClickAndWaitForPaint(reset);
        state.ResumeTiming();
        if (!resetPainted || !watch.ClickAndWaitForPaint(run)) {
            state.SkipWithError("the main window was not repainted");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QTestClickAuto)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Ticks through the sample, each pressed by press(session, watch) until the watched window
// (the main window, or the one watched(session) shows) is painted; "(СТОП)" disables "Такт" and
// an untimed "Сброс" starts over.
template <class Press, class Watched = std::nullptr_t>
void TickThroughSample(benchmark::State& state, Press press, Watched watched = nullptr) {
    Session session;
    QAbstractButton* tick = session.Button("takt");
    QAbstractButton* reset = session.Button("sb");
    QWidget* window = &session.windows.Main();
    if constexpr (!std::is_same_v<Watched, std::nullptr_t>) {
        window = watched(session);
    }
    if (tick == nullptr || reset == nullptr || !tick->isEnabled() || window == nullptr) {
        state.SkipWithError("no enabled \"takt\" button, or no window to watch");
        return;
    }
    PaintWatch watch(window);
    for (auto _ : state) {
        if (!tick->isEnabled()) {
            state.PauseTiming();
            const bool resetPainted = watch.ClickAndWaitForPaint(reset);
            state.ResumeTiming();
            if (!resetPainted) {
                state.SkipWithError("the watched window was not repainted");
                return;
            }
        }
        if (!press(session, watch)) {
            state.SkipWithError("the watched window was not repainted");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_QTestClickTakt(benchmark::State& state) {
    TickThroughSample(state, [](Session& session, PaintWatch& watch) {
        return watch.ClickAndWaitForPaint(session.Button("takt"));
    });
}
BENCHMARK(BM_QTestClickTakt)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Ctrl+T through Qt's shortcut path: the key pressed on the focused entry of the main window,
// the menu's action, the tick, every window rendered, then the event loop until the main
// window's paint pass has ended.
void BM_ShortcutTakt(benchmark::State& state) {
    TickThroughSample(state, [entry = static_cast<QWidget*>(nullptr)](Session& session,
                                                                      PaintWatch& watch) mutable {
        if (entry == nullptr) {
            entry = session.windows.Main().findChild<QWidget*>(QStringLiteral("Edit24"));
        }
        // "Сброс" took the focus, or this is the first press.
        if (QApplication::focusWidget() != entry) {
            entry->setFocus();
        }
        return watch.KeyAndWaitForPaint(entry, Qt::Key_T, Qt::ControlModifier);
    });
}
BENCHMARK(BM_ShortcutTakt)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The yardstick for Ctrl+T: the smallest window with an entry and a label, whose Ctrl+T
// shortcut counts on the label; the key pressed on the focused entry, then the event loop until
// the window's paint pass has ended.
void BM_ShortcutLabel(benchmark::State& state) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* entry = new QLineEdit;
    auto* label = new QLabel(QStringLiteral("0"));
    layout->addWidget(entry);
    layout->addWidget(label);
    int presses = 0;
    QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), &window);
    QObject::connect(&shortcut, &QShortcut::activated, label,
                     [label, &presses] { label->setText(QString::number(++presses)); });
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window was not activated");
        return;
    }
    entry->setFocus();
    PaintWatch watch(&window);
    for (auto _ : state) {
        if (!watch.KeyAndWaitForPaint(entry, Qt::Key_T, Qt::ControlModifier)) {
            state.SkipWithError("the window was not repainted");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShortcutLabel)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Every window rendered after an event that changed nothing: what a renderer costs by itself.
void BM_RenderUnchanged(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        session.windows.RenderAll();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderUnchanged)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// "Такт" with "Схема" open: the click, until the diagram has painted its frame.
void BM_QTestClickTaktWithDiagram(benchmark::State& state) {
    TickThroughSample(
        state,
        [](Session& session, PaintWatch& watch) {
            return watch.ClickAndWaitForPaint(session.Button("takt"));
        },
        [](Session& session) -> QWidget* {
            wb::OpenDiagram(session.workbench);
            session.windows.RenderAll();
            QWidget& diagram = session.windows.Diagram();
            return QTest::qWaitForWindowExposed(&diagram) ? &diagram : nullptr;
        });
}
BENCHMARK(BM_QTestClickTaktWithDiagram)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return wbbench::RunBenchmarks(argc, argv, "shipped link (core and windows)");
}
