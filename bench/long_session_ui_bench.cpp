// A long session in the windows: a loop of four words ticked N times in the core (no drawing
// between), then, each up to the end of the paint pass that follows:
//   - the trace window opened on N lines (Ctrl+J);
//   - a synthetic click on "Такт" with the trace open (median of 15);
//   - Home (and Down past the row of dropped lines, where the trace has one) and Enter in the
//     trace's list: back to the state after its first line;
// and the resident memory before the ticks, after them and with the trace open. The baseline
// is the same session after 100 ticks, in the same run. Runs on the platform that
// QT_QPA_PLATFORM names (offscreen when it names none).
//
//     long_session_ui_bench [N...]     (N: 100000 1000000 by default)
#include "loop_work.h"
#include "main_window.h"
#include "open_work.h"
#include "paint_watch.h"
#include "shell.h"
#include "story.h"
#include "trace_window.h"
#include "windows.h"
#include "work_file.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <variant>
#include <vector>

namespace {

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Ticks a session n times, takes its figures and prints its line; note follows the count.
void MeasureSession(int n, const char* note) {
    const double beforeMb = ResidentMb();
    wb::Workbench bench;
    wbui::Windows windows(bench);
    windows.Show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&windows.Main());
    wb::Story& story = windows.Story();
    const auto read = wb::ReadWorkFile(wbbench::kLoopWork, "loop.mpw");
    if (!std::holds_alternative<wb::WorkFile>(read) ||
        !wb::OpenWork(bench, std::get<wb::WorkFile>(read).work)) {
        std::fprintf(stderr, "the loop does not open\n");
        std::exit(1);
    }
    wb::StartStory(story, bench);
    wb::UserEvent click;
    click.kind = wb::UserEvent::Kind::Click;
    for (wb::Control c : {wb::Control::vjp, wb::Control::mk0}) {
        click.control = c;
        wb::Do(bench, story, click);
    }
    wb::UserEvent tick;
    tick.kind = wb::UserEvent::Kind::Shortcut;
    tick.shortcut = wb::Shortcut::CtrlT;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        wb::Do(bench, story, tick);
    }
    const double coreTickUs = static_cast<double>(timer.nsecsElapsed()) / 1e3 / n;
    windows.RenderAll();
    QCoreApplication::processEvents();
    const double tickedMb = ResidentMb();

    wbui::TForm8& trace = windows.Trace();
    wbbench::PaintWatch traceWatch(&trace);
    // -1 where the trace is not painted within ten minutes.
    const auto timed = [&traceWatch](const auto& act) {
        return traceWatch.Time(act, 600'000).value_or(-1);
    };
    const double openMs = timed([&] {
        wb::OpenTrace(bench);
        windows.RenderAll();
    });
    const double openedMb = ResidentMb();
    auto* takt = windows.Main().findChild<QAbstractButton*>(QStringLiteral("takt"));
    std::vector<double> ticks;
    for (int i = 0; i < 15; ++i) {
        ticks.push_back(timed([&] { QTest::mouseClick(takt, Qt::LeftButton); }));
    }
    std::sort(ticks.begin(), ticks.end());
    const double taktMs = ticks[ticks.size() / 2];
    auto* list = trace.findChild<QAbstractItemView*>(QStringLiteral("ListBox1"));
    QTest::keyClick(list, Qt::Key_Home);
    // Past the row that says how many lines the story dropped, where it has one.
    if (static_cast<std::size_t>(list->model()->rowCount()) > wb::PresentLineCount(story)) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    QCoreApplication::processEvents();
    const double backMs = timed([&] { QTest::keyClick(list, Qt::Key_Return); });
    std::printf("  %d ticks%s: core %.2f us a tick; trace opened %.1f ms, \"Такт\" with the "
                "trace open %.1f ms (median of 15), back to line 1 %.1f ms; resident memory "
                "%.0f → %.0f MB after the ticks, %.0f MB with the trace open\n",
                n, note, coreTickUs, openMs, taktMs, backMs, beforeMb, tickedMb, openedMb);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::vector<int> sizes{100};
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.size() == 1) {
        sizes.insert(sizes.end(), {100'000, 1'000'000});
    }
    std::printf("== long session, windows (%s): each time to the end of the next paint pass\n",
                qPrintable(QApplication::platformName()));
    for (int n : sizes) {
        MeasureSession(n, n == sizes.front() ? " (baseline)" : "");
    }
    return 0;
}
