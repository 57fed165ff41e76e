// The cost of the session's history: the memory that 100,000 ticks' steps of work hold (with
// their trace lines), and the time of an undo and of a redo in the core. Prints both with the
// limits, and fails when a limit is passed.
#include "loop_work.h"
#include "open_work.h"
#include "story.h"
#include "work_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <variant>
#include <vector>

namespace {

// One session is filled to this many history steps, weighed, then walked all the way back and
// forward again, so the undo and redo figures cover the same steps.
constexpr int kSteps = 100'000;
constexpr double kMemoryLimitMb = 50.0;
constexpr double kUndoLimitMs = 1.0;

wb::UserEvent Event(wb::UserEvent::Kind kind) {
    wb::UserEvent e;
    e.kind = kind;
    return e;
}

// Takes its own copy because sorting would reorder the caller's samples. The vector must not be
// empty; for an even count it gives the upper middle value, so 100,000 samples yield index 50,000.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    wb::Workbench bench;
    wb::Story story;
    wb::Do(bench, story, {});
    const auto read = wb::ReadWorkFile(wbbench::kLoopWork, "loop.mpw");
    // The order matters: std::get would throw if the variant held something other than a WorkFile.
    if (!std::holds_alternative<wb::WorkFile>(read) ||
        !wb::OpenWork(bench, std::get<wb::WorkFile>(read).work)) {
        std::fprintf(stderr, "the loop does not open\n");
        return 1;
    }
    wb::StartStory(story, bench);
    wb::UserEvent click = Event(wb::UserEvent::Kind::Click);
    for (wb::Control c : {wb::Control::vjp, wb::Control::mk0}) {
        click.control = c;
        wb::Do(bench, story, click);
    }
    wb::UserEvent tick = Event(wb::UserEvent::Kind::Shortcut);
    tick.shortcut = wb::Shortcut::CtrlT;
    // Bounded by the history's position, not by a count of ticks, so any steps already recorded
    // count towards kSteps.
    while (story.history.Position() < kSteps) {
        wb::Do(bench, story, tick);
    }
    // Counts the trace lines in use, not the vector's spare capacity. A megabyte here is 1,048,576
    // bytes, so the 50 MB limit allows about 524 bytes a step.
    const double megabytes =
        static_cast<double>(story.history.Bytes() + story.lines.size() * sizeof(wb::NumberedLine)) /
        (1024.0 * 1024.0);

    using Clock = std::chrono::steady_clock;
    std::vector<double> undo;
    std::vector<double> redo;
    for (int i = 0; i < kSteps; ++i) {
        const auto start = Clock::now();
        wb::Undo(bench, story);
        undo.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Has to follow the undo loop, which leaves the steps to redo.
    for (int i = 0; i < kSteps; ++i) {
        const auto start = Clock::now();
        wb::Redo(bench, story);
        redo.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double undoMax = *std::max_element(undo.begin(), undo.end());
    const double redoMax = *std::max_element(redo.begin(), redo.end());
    std::printf("== history\n");
    std::printf("memory for %d steps (ticks, with their trace): %.1f MB (limit %.0f MB)\n", kSteps,
                megabytes, kMemoryLimitMb);
    std::printf("undo: median %.4f ms, max %.4f ms (limit %.0f ms)\n", Median(undo), undoMax,
                kUndoLimitMs);
    std::printf("redo: median %.4f ms, max %.4f ms (limit %.0f ms)\n", Median(redo), redoMax,
                kUndoLimitMs);
    // Only the medians are held to the time limit; the maxima are just printed. A value equal to
    // its limit passes.
    return megabytes <= kMemoryLimitMb && Median(undo) <= kUndoLimitMs &&
                   Median(redo) <= kUndoLimitMs
               ? 0
               : 1;
}
