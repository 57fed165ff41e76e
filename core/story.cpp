#include "story.h"

#include "modes.h"

namespace wb {

namespace {

enum class Performs { Nothing, Tick, Run };

bool Clicks(const Workbench& wb, const UserEvent& e, Control control) {
    return e.kind == UserEvent::Kind::Click && e.control == control && ViewOf(wb, control).enabled;
}
bool Presses(const UserEvent& e, Shortcut shortcut) {
    return e.kind == UserEvent::Kind::Shortcut && e.shortcut == shortcut;
}

Performs WhatItPerforms(const Workbench& wb, const UserEvent& e) {
    if (!wb.panel.mainEnabled) {
        return Performs::Nothing;
    }
    if (Clicks(wb, e, Control::auto_) || Presses(e, Shortcut::CtrlA)) {
        return Performs::Run;
    }
    if ((Clicks(wb, e, Control::takt) || Presses(e, Shortcut::CtrlT)) &&
        CurrentStepTarget(wb.panel) == StepTarget::Micro &&
        CurrentRunMode(wb.panel) == RunMode::Execute) {
        return Performs::Tick;
    }
    return Performs::Nothing;
}

bool ClearsTrace(const Workbench& wb, const UserEvent& e) {
    return wb.panel.mainEnabled && (Clicks(wb, e, Control::sb) || Clicks(wb, e, Control::nah) ||
                                    Presses(e, Shortcut::CtrlR));
}

void TakeMarks(Story& story, const Workbench& wb, bool mark) {
    for (Entry view : kMarkedViews) {
        const Text& text = wb.panel.TextOf(view);
        story.marked[Index(view)] = mark && text != story.markBasis[Index(view)];
        story.markBasis[Index(view)] = text;
    }
}

} // namespace

void Deliver(Workbench& wb, const UserEvent& e) {
    switch (e.kind) {
    case UserEvent::Kind::StartUp:
        StartUp(wb);
        return;
    case UserEvent::Kind::Edit:
        UserEdit(wb, e.entry, e.text);
        return;
    case UserEvent::Kind::Click:
        UserClick(wb, e.control);
        return;
    case UserEvent::Kind::Shortcut:
        PressShortcut(wb, e.shortcut);
        return;
    case UserEvent::Kind::DesignerBox:
        DesignerBoxClick(wb, e.condition, e.position);
        return;
    case UserEvent::Kind::WindowButton:
        WindowButtonClick(wb, e.window);
        return;
    case UserEvent::Kind::WindowClose:
        WindowCloseRequest(wb, e.window);
        return;
    case UserEvent::Kind::MainClose:
        MainWindowCloseRequest(wb);
        return;
    }
}

void StartStory(Story& story, const Workbench& wb) {
    story.lines.clear();
    story.span = {};
    story.history.Start(wb, story.span);
    story.typing = -1;
    story.force = false;
    story.started = true;
    TakeMarks(story, wb, false);
}

void Do(Workbench& wb, Story& story, const UserEvent& e) {
    if (e.kind == UserEvent::Kind::StartUp) {
        Deliver(wb, e);
        StartStory(story, wb);
        return;
    }
    if (!story.started) {
        StartStory(story, wb);
    }
    const Performs performs = WhatItPerforms(wb, e);
    const bool clears = ClearsTrace(wb, e);
    std::vector<TraceLine> lines;
    if (performs == Performs::Tick) {
        if (const std::optional<TraceLine> line = TraceTick(wb.machine)) {
            lines.push_back(*line);
        }
    } else if (performs == Performs::Run) {
        TraceRun(wb.machine, lines);
    }
    Deliver(wb, e);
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
    Settle(wb, story);
}

void Settle(Workbench& wb, Story& story) {
    if (!story.started) {
        StartStory(story, wb);
        return;
    }
    if (!wb.panel.mainEnabled) {
        return;
    }
    const bool typing = story.typing >= 0;
    if (story.history.Commit(wb, story.span, typing ? story.typing : -1, story.force)) {
        TakeMarks(story, wb, true);
    }
    story.typing = -1;
    story.force = false;
}

bool CanUndo(const Workbench& wb, const Story& story) {
    return wb.panel.mainEnabled && story.history.CanUndo();
}
bool CanRedo(const Workbench& wb, const Story& story) {
    return wb.panel.mainEnabled && story.history.CanRedo();
}

void Undo(Workbench& wb, Story& story) {
    if (!CanUndo(wb, story)) {
        return;
    }
    Settle(wb, story);
    story.history.Undo(wb);
    story.span = story.history.Span();
    TakeMarks(story, wb, true);
}

void Redo(Workbench& wb, Story& story) {
    if (!CanRedo(wb, story)) {
        return;
    }
    Settle(wb, story);
    story.history.Redo(wb);
    story.span = story.history.Span();
    TakeMarks(story, wb, true);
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

void ReturnToLine(Workbench& wb, Story& story, std::size_t index) {
    const std::size_t line = story.span.start + index;
    if (!wb.panel.mainEnabled || line >= story.span.end) {
        return;
    }
    std::size_t target = story.history.Position();
    while (target > 0 && story.history.SpanAt(target - 1).end > line) {
        --target;
    }
    bool undone = false;
    while (story.history.Position() > target) {
        story.history.Undo(wb);
        undone = true;
    }
    if (undone) {
        story.span = story.history.Span();
        TakeMarks(story, wb, true);
    }
}

void OpenTrace(const Workbench& wb, Story& story) {
    if (!wb.panel.mainEnabled) {
        return;
    }
    story.traceShown = true;
    ++story.traceOpenCount;
}

void CloseTrace(Story& story) {
    story.traceShown = false;
}

} // namespace wb
