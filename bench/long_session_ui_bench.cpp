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
#include "main_window.h"
#include "open_work.h"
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
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <variant>
#include <vector>

namespace {

constexpr const char* kLoop = "format microprogram-workbench 1\n"
                              "addressing forced one\n"
                              "constant B 00000001\n"
                              "word 0 0 000010 000 00000001 00000000\n"
                              "word 1 0 001110 000 00000010 00000000\n"
                              "word 2 0 001011 000 00000011 00000000\n"
                              "word 3 0 000111 000 00000001 00000000\n";

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Notes every paint of a widget of one window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Milliseconds from act until the window has been painted; -1 if it never is.
    template <class Act> double Time(Act&& act) {
        painted_ = false;
        QElapsedTimer timer;
        timer.start();
        act();
        while (!painted_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (timer.elapsed() > 600'000) {
                return -1;
            }
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            painted_ = true;
        }
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

struct Figures {
    double coreTickUs = 0;
    double open = 0;
    double tick = 0;
    double back = 0;
    double before = 0;
    double ticked = 0;
    double opened = 0;
};

Figures Measure(int n) {
    Figures f;
    f.before = ResidentMb();
    wb::Workbench bench;
    wbui::Windows windows(bench);
    windows.Show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&windows.Main());
    wb::Story& story = windows.Story();
    const auto read = wb::ReadWorkFile(kLoop, "loop.mpw");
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
    f.coreTickUs = static_cast<double>(timer.nsecsElapsed()) / 1e3 / n;
    windows.RenderAll();
    QCoreApplication::processEvents();
    f.ticked = ResidentMb();

    wbui::TForm8& trace = windows.Trace();
    PaintWatch traceWatch(&trace);
    f.open = traceWatch.Time([&] {
        wb::OpenTrace(bench);
        windows.RenderAll();
    });
    f.opened = ResidentMb();
    auto* takt = windows.Main().findChild<QAbstractButton*>(QStringLiteral("takt"));
    std::vector<double> ticks;
    for (int i = 0; i < 15; ++i) {
        ticks.push_back(traceWatch.Time([&] { QTest::mouseClick(takt, Qt::LeftButton); }));
    }
    std::sort(ticks.begin(), ticks.end());
    f.tick = ticks[ticks.size() / 2];
    auto* list = trace.findChild<QAbstractItemView*>(QStringLiteral("ListBox1"));
    QTest::keyClick(list, Qt::Key_Home);
    // Past the row that says how many lines the story dropped, where it has one.
    if (static_cast<std::size_t>(list->model()->rowCount()) > wb::PresentLineCount(story)) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    QCoreApplication::processEvents();
    f.back = traceWatch.Time([&] { QTest::keyClick(list, Qt::Key_Return); });
    return f;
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
        const Figures f = Measure(n);
        std::printf("  %d ticks%s: core %.2f us a tick; trace opened %.1f ms, \"Такт\" with the "
                    "trace open %.1f ms (median of 15), back to line 1 %.1f ms; resident memory "
                    "%.0f → %.0f MB after the ticks, %.0f MB with the trace open\n",
                    n, n == sizes.front() ? " (baseline)" : "", f.coreTickUs, f.open, f.tick,
                    f.back, f.before, f.ticked, f.opened);
        std::fflush(stdout);
    }
    return 0;
}
