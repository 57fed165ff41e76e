#include "story.h"

#include "modes.h"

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

Performs WhatItPerforms(const Workbench& bench, const UserEvent& e) {
    if (!bench.panel.mainEnabled) {
        return Performs::Nothing;
    }
    if (Clicks(bench, e, Control::auto_) || Presses(e, Shortcut::CtrlA)) {
        return Performs::Run;
    }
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
        story.marked[Index(view)] = mark && text != story.markBasis[Index(view)];
        story.markBasis[Index(view)] = text;
    }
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
        if (const std::optional<TraceLine> line = TraceTick(bench.machine)) {
            lines.push_back(*line);
        }
    } else if (performs == Performs::Run) {
        TraceRun(bench.machine, lines);
    }
    Deliver(bench, e);
    if (clears && story.span.start != story.span.end) {
        story.span.start = story.span.end;
    }
    if (!lines.empty()) {
        // The lines past the span belong to steps that the new one drops.
        story.lines.resize(story.span.end);
        story.lines.insert(story.lines.end(), lines.begin(), lines.end());
        story.span.end = static_cast<std::uint32_t>(story.lines.size());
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
    if (!bench.panel.mainEnabled) {
        if (story.force) {
            ShowMarks(story, bench);
        }
        return;
    }
    const bool typing = story.typing >= 0;
    if (story.history.Commit(bench, story.span, typing ? story.typing : -1, story.force)) {
        TakeMarks(story, bench, true);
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

std::span<const TraceLine> PresentTrace(const Story& story) {
    return std::span<const TraceLine>(story.lines)
        .subspan(story.span.start, story.span.end - story.span.start);
}

std::vector<int> StepNumbers(const Story& story) {
    std::vector<int> numbers;
    int n = 0;
    for (const TraceLine& line : PresentTrace(story)) {
        numbers.push_back(line.kind == TraceLine::Kind::Step ? ++n : 0);
    }
    return numbers;
}

void ReturnToLine(Workbench& bench, Story& story, std::size_t index) {
    const std::size_t line = story.span.start + index;
    if (!bench.panel.mainEnabled || line >= story.span.end) {
        return;
    }
    story.viewed.reset();
    std::size_t target = story.history.Position();
    while (target > 0 && story.history.SpanAt(target - 1).end > line) {
        --target;
    }
    bool undone = false;
    while (story.history.Position() > target) {
        story.history.Undo(bench);
        undone = true;
    }
    if (undone) {
        story.span = story.history.Span();
        TakeMarks(story, bench, true);
    }
}

} // namespace wb

namespace wb {

void ViewLine(Story& story, std::size_t index) {
    const std::size_t line = story.span.start + index;
    if (line < story.span.end) {
        story.viewed = static_cast<std::uint32_t>(line);
    }
}

StepTaken ShownStep(const Workbench& bench, const Story& story) {
    if (!story.viewed || *story.viewed < story.span.start || *story.viewed >= story.span.end) {
        return bench.lastStep;
    }
    std::size_t line = *story.viewed;
    if (story.lines[line].kind == TraceLine::Kind::RunEnd && line > story.span.start) {
        --line;
    }
    return StepOfLine(story.lines[line]);
}

} // namespace wb
