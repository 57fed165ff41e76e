/*
 * Records what events do to the workbench so that they can be undone, traced and marked. Do works
 * out the trace lines, delivers the event, appends the lines and calls Settle, which commits a
 * step to the history once the main window is enabled. Lines are numbered from the session's
 * start: the span says which belong to the present state, and firstLine is the number of the
 * deque's front. Undo, redo and return restore a state and then take its span from the history.
 */
#include "story.h"

#include "modes.h"
#include "number_text.h"

#include <algorithm>

namespace wb {

namespace {

enum class Performs { Nothing, Tick, Run };

bool Clicks(const Workbench& bench, const UserEvent& e, Control control) {
    return e.kind == UserEvent::Kind::Click && e.control == control &&
           ViewOf(bench, control).enabled;
}
bool Presses(const UserEvent& e, Shortcut shortcut) {
    return e.kind == UserEvent::Kind::Shortcut && e.shortcut == shortcut;
}

// Must be asked before the event is delivered, since the event may change the modes and the
// enabled state it looks at.
Performs WhatItPerforms(const Workbench& bench, const UserEvent& e) {
    if (!bench.panel.mainEnabled) {
        return Performs::Nothing;
    }
    if (Clicks(bench, e, Control::auto_) || Presses(e, Shortcut::CtrlA)) {
        return Performs::Run;
    }
    // Ticks that enter data or write a microinstruction get no trace line; they reach the history
    // through Settle alone.
    if ((Clicks(bench, e, Control::takt) || Presses(e, Shortcut::CtrlT)) &&
        CurrentStepTarget(bench.panel) == StepTarget::Micro &&
        CurrentRunMode(bench.panel) == RunMode::Execute) {
        return Performs::Tick;
    }
    return Performs::Nothing;
}

bool ClearsTrace(const Workbench& bench, const UserEvent& e) {
    return bench.panel.mainEnabled &&
           (Clicks(bench, e, Control::sb) || Clicks(bench, e, Control::nah) ||
            Presses(e, Shortcut::CtrlR));
}

// The views that differ from the last step's, marked; that step stays the basis. A run that ends
// in an error window shows so what it changed while the window waits for its "OK".
void ShowMarks(Story& story, const Workbench& bench) {
    for (Entry view : kMarkedViews) {
        story.marked[Index(view)] = bench.panel.TextOf(view) != story.markBasis[Index(view)];
    }
}

void TakeMarks(Story& story, const Workbench& bench, bool mark) {
    for (Entry view : kMarkedViews) {
        const Text& text = bench.panel.TextOf(view);
        // Compared before the basis is overwritten on the next line; the other way round no view
        // would be marked.
        story.marked[Index(view)] = mark && text != story.markBasis[Index(view)];
        story.markBasis[Index(view)] = text;
    }
}

// Drops the oldest states while the story holds more than its bound, with the lines that only
// they could return to: the lines before the end of a dropped state's span.
void KeepBound(Story& story) {
    // The position check keeps the present state from being dropped, even if the bound is then
    // still exceeded.
    while ((story.history.Size() > story.kept || story.lines.size() > story.kept) &&
           story.history.Position() > 0) {
        const std::uint32_t end = story.history.SpanAt(0).end;
        story.history.DropOldest();
        while (story.firstLine < end && !story.lines.empty()) {
            story.lastDroppedNumber = story.lines.front().number;
            story.lines.pop_front();
            ++story.firstLine;
        }
    }
}

// The present trace's first kept line.
std::uint32_t FirstPresent(const Story& story) {
    return std::max(story.span.start, story.firstLine);
}

} // namespace

void Deliver(Workbench& bench, const UserEvent& e) {
    switch (e.kind) {
    case UserEvent::Kind::StartUp:
        StartUp(bench);
        return;
    case UserEvent::Kind::Edit:
        UserEdit(bench, e.entry, e.text);
        return;
    case UserEvent::Kind::Click:
        UserClick(bench, e.control);
        return;
    case UserEvent::Kind::Shortcut:
        PressShortcut(bench, e.shortcut);
        return;
    case UserEvent::Kind::DesignerBox:
        DesignerBoxClick(bench, e.condition, e.position);
        return;
    case UserEvent::Kind::WindowButton:
        WindowButtonClick(bench, e.window);
        return;
    case UserEvent::Kind::WindowClose:
        WindowCloseRequest(bench, e.window);
        return;
    case UserEvent::Kind::MainClose:
        MainWindowCloseRequest(bench);
        return;
    }
}

void StartStory(Story& story, const Workbench& bench) {
    story.viewed.reset();
    story.lines.clear();
    story.firstLine = 0;
    story.lastDroppedNumber = 0;
    story.span = {};
    story.history.Start(bench, story.span);
    story.typing = -1;
    story.force = false;
    story.started = true;
    TakeMarks(story, bench, false);
}

void Do(Workbench& bench, Story& story, const UserEvent& e) {
    if (e.kind == UserEvent::Kind::StartUp) {
        Deliver(bench, e);
        StartStory(story, bench);
        return;
    }
    if (!story.started) {
        // Started from the state before the event, so that this event can be undone.
        StartStory(story, bench);
    }
    story.viewed.reset();
    if (e.kind != UserEvent::Kind::Edit) {
        EndTyping(story);
    }
    const Performs performs = WhatItPerforms(bench, e);
    const bool clears = ClearsTrace(bench, e);
    std::vector<TraceLine> lines;
    if (performs == Performs::Tick) {
        // Traced on the machine as it stands before the event; Deliver below then performs the
        // step itself.
        if (const std::optional<TraceLine> line = TraceTick(bench.machine)) {
            lines.push_back(*line);
        }
    } else if (performs == Performs::Run) {
        TraceRun(bench.machine, lines);
    }
    Deliver(bench, e);
    if (clears && story.span.start != story.span.end) {
        // The trace is emptied by moving the start, say from 4..9 to 9..9. The lines stay in the
        // deque, because an undo brings the old span back.
        story.span.start = story.span.end;
    }
    if (!lines.empty()) {
        // The lines past the span belong to steps that the new one drops.
        story.lines.resize(story.span.end - story.firstLine);
        // Numbering goes on from the span's last line, or from lastDroppedNumber if the bound has
        // dropped all its lines. After a clearing the span is empty and steps count from 1 again.
        std::uint32_t number = 0;
        if (story.span.end > story.span.start) {
            number = story.span.end > story.firstLine ? story.lines.back().number
                                                      : story.lastDroppedNumber;
        }
        for (const TraceLine& line : lines) {
            // A closing line stores the number of the step before it, so that counting goes on:
            // steps 7 and 8, a closing line with 8, then step 9. StepNumbers and TraceRowText turn
            // it into 0.
            number += line.kind == TraceLine::Kind::Step ? 1 : 0;
            story.lines.push_back({line, number});
        }
        story.span.end = story.firstLine + static_cast<std::uint32_t>(story.lines.size());
        story.force = true;
    }
    story.typing = e.kind == UserEvent::Kind::Edit ? static_cast<int>(Index(e.entry)) : -1;
    Settle(bench, story);
}

void Settle(Workbench& bench, Story& story) {
    if (!story.started) {
        StartStory(story, bench);
        return;
    }
    // Nothing is committed while another window holds the main one. The typing and force fields
    // keep their values, so a later call records the change.
    if (!bench.panel.mainEnabled) {
        if (story.force) {
            ShowMarks(story, bench);
        }
        return;
    }
    const bool typing = story.typing >= 0;
    if (story.history.Commit(bench, story.span, typing ? story.typing : -1, story.force)) {
        TakeMarks(story, bench, true);
        KeepBound(story);
    }
    story.typing = -1;
    story.force = false;
}

void EndTyping(Story& story) {
    story.history.EndTyping();
}

bool CanUndo(const Workbench& bench, const Story& story) {
    return bench.panel.mainEnabled && story.history.CanUndo();
}
bool CanRedo(const Workbench& bench, const Story& story) {
    return bench.panel.mainEnabled && story.history.CanRedo();
}

void Undo(Workbench& bench, Story& story) {
    if (!CanUndo(bench, story)) {
        return;
    }
    Settle(bench, story);
    story.viewed.reset();
    story.history.Undo(bench);
    // Without the state's own span the trace would go on showing the undone step. Its lines stay
    // in the deque for a redo.
    story.span = story.history.Span();
    TakeMarks(story, bench, true);
}

void Redo(Workbench& bench, Story& story) {
    if (!CanRedo(bench, story)) {
        return;
    }
    Settle(bench, story);
    story.viewed.reset();
    story.history.Redo(bench);
    story.span = story.history.Span();
    TakeMarks(story, bench, true);
}

std::size_t PresentLineCount(const Story& story) {
    return story.span.end - FirstPresent(story);
}

const NumberedLine& PresentLine(const Story& story, std::size_t index) {
    // Turns an index into a deque position without a bounds check: a span from 5, firstLine 2 and
    // index 1 give lines[4].
    return story.lines[FirstPresent(story) - story.firstLine + index];
}

std::vector<TraceLine> PresentTrace(const Story& story) {
    std::vector<TraceLine> lines;
    for (std::size_t i = 0; i < PresentLineCount(story); ++i) {
        lines.push_back(PresentLine(story, i).line);
    }
    return lines;
}

std::vector<int> StepNumbers(const Story& story) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < PresentLineCount(story); ++i) {
        const NumberedLine& line = PresentLine(story, i);
        numbers.push_back(line.line.kind == TraceLine::Kind::Step ? static_cast<int>(line.number)
                                                                  : 0);
    }
    return numbers;
}

const TraceLine& LineAt(const Story& story, std::uint32_t line) {
    return story.lines[line - story.firstLine].line;
}

namespace {

bool DroppedSome(const Story& story) {
    return story.span.start < story.firstLine;
}

Text DroppedNotice(std::uint32_t count, std::size_t kept) {
    Text text = U"Ранние строки отброшены (";
    text += DecimalText(count);
    text += U"): стенд хранит последние ";
    text += DecimalText(static_cast<unsigned>(kept));
    text += U" шагов и строк журнала";
    return text;
}

} // namespace

std::size_t TraceRowCount(const Story& story) {
    return PresentLineCount(story) + (DroppedSome(story) ? 1 : 0);
}

Text TraceRowText(const Story& story, std::size_t row) {
    if (DroppedSome(story)) {
        if (row == 0) {
            return DroppedNotice(story.firstLine - story.span.start, story.kept);
        }
        --row;
    }
    const NumberedLine& line = PresentLine(story, row);
    return TraceLineText(
        line.line, line.line.kind == TraceLine::Kind::Step ? static_cast<int>(line.number) : 0);
}

void ReturnToRow(Workbench& bench, Story& story, std::size_t row) {
    if (DroppedSome(story)) {
        if (row == 0) {
            return;
        }
        --row;
    }
    ReturnToLine(bench, story, row);
}

std::size_t TraceRowMostChars() {
    return std::max(TraceLineMostChars(), DroppedNotice(0xFFFF'FFFFu, 0xFFFF'FFFFu).size());
}

void ReturnToLine(Workbench& bench, Story& story, std::size_t index) {
    const std::size_t line = FirstPresent(story) + index;
    if (!bench.panel.mainEnabled || line >= story.span.end) {
        return;
    }
    story.viewed.reset();
    std::size_t target = story.history.Position();
    while (target > 0 && story.history.SpanAt(target - 1).end > line) {
        --target;
    }
    if (target < story.history.Position()) {
        story.history.GoTo(target, bench);
        story.span = story.history.Span();
        TakeMarks(story, bench, true);
    }
}

void ViewLine(Story& story, std::size_t index) {
    const std::size_t line = FirstPresent(story) + index;
    if (line < story.span.end) {
        story.viewed = static_cast<std::uint32_t>(line);
    }
}

void ViewRow(Story& story, std::size_t row) {
    if (DroppedSome(story)) {
        if (row == 0) {
            return;
        }
        --row;
    }
    ViewLine(story, row);
}

StepTaken ShownStep(const Workbench& bench, const Story& story) {
    const std::uint32_t first = FirstPresent(story);
    // A selection outside the kept part of the span falls back to the last step, which also keeps
    // LineAt within the deque.
    if (!story.viewed || *story.viewed < first || *story.viewed >= story.span.end) {
        return bench.lastStep;
    }
    std::uint32_t line = *story.viewed;
    // A closing line has no step of its own, so the line before it is shown: 8 becomes 7. The
    // first kept line has no kept line before it and stays.
    if (LineAt(story, line).kind == TraceLine::Kind::RunEnd && line > first) {
        --line;
    }
    return StepOfLine(LineAt(story, line));
}

} // namespace wb
