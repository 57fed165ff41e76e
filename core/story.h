#pragma once

// The story of a session: the history of its steps of work (undo and redo), the trace of every
// microinstruction performed, and which views the last step changed. The windows deliver the
// user's events through Do, or straight to the core followed by Settle; every edition shows the
// story from here.

#include "history.h"
#include "trace.h"
#include "user_events.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace wb {

// A user's event as data, for editions and tests that record or replay them.
struct UserEvent {
    enum class Kind : std::uint8_t {
        StartUp,
        Edit,
        Click,
        Shortcut,
        DesignerBox,
        WindowButton,
        WindowClose,
        MainClose,
    };
    Kind kind = Kind::StartUp;
    Entry entry = Entry::Edit1;
    Text text;
    Control control = Control::takt;
    Shortcut shortcut = Shortcut::CtrlT;
    int condition = 0;
    int position = 0;
    Window window = Window::TForm2;
};

// Hands the event to its function in user_events.h, nothing more.
void Deliver(Workbench& bench, const UserEvent& event);

// The views whose change a step marks: the address, the decimal views, "Адр." and "Дан.".
inline constexpr std::array<Entry, 8> kMarkedViews{Entry::Edit1, Entry::Edit2, Entry::Edit3,
                                                   Entry::Edit4, Entry::Edit5, Entry::Edit6,
                                                   Entry::Edit7, Entry::Edit13};

// How much of a long session the story keeps: the last million steps of work and the last
// million trace lines, the oldest state dropped first with the lines only it could return to.
// A tick is a step and a line: a million ticks hold about 160 MB.
inline constexpr std::size_t kKept = 1'000'000;

// A trace line with its step number in its trace, from 1 (0 for a run's closing line), fixed
// when it is made: a line belongs to the trace it was made in alone.
struct NumberedLine {
    TraceLine line;
    std::uint32_t number = 0;
};

struct Story {
    History history;
    // The trace lines of the states on the history's line, the redoable ones included; the
    // present state's trace is the span's lines. Spans count the session's lines from its
    // start; the lines before firstLine, whose states the bound dropped, are gone.
    std::deque<NumberedLine> lines;
    std::uint32_t firstLine = 0;
    std::uint32_t lastDroppedNumber = 0; // of the line before firstLine
    // The bound on both the steps and the lines; smaller in tests.
    std::size_t kept = kKept;
    TraceSpan span;
    // Entries whose text the last step, undo or redo changed (views only).
    std::array<bool, kEntryCount> marked{};
    std::array<Text, kEntryCount> markBasis{};
    // What the events not yet settled have done: typed in this entry (-1: not typing), made
    // trace lines.
    int typing = -1;
    bool force = false;
    bool started = false;
    // The trace line selected in the trace window (by its number in the spans), whose step the
    // diagram shows until the next event; none: the diagram shows the last step.
    std::optional<std::uint32_t> viewed;
};

// A new story from the workbench as it is: the session's first state, or a file just opened.
void StartStory(Story& story, const Workbench& bench);
// Delivers the event and records it: the trace lines it performs and, once the main window is
// usable again, the step of work. The start-up starts the story.
void Do(Workbench& bench, Story& story, const UserEvent& event);
// Records as a step of work what events delivered straight to the core have changed, once the
// main window is usable (the designer's "Принять", an error window's "OK").
void Settle(Workbench& bench, Story& story);
// Every event but typing ends a step of typing, whatever it changed: Do ends it, and an edition
// calls this for what it delivers beside Do (the trace window, "Проверить", the marking).
void EndTyping(Story& story);

// Undo and redo: nothing while the designer or an error window holds the main window.
bool CanUndo(const Workbench& bench, const Story& story);
bool CanRedo(const Workbench& bench, const Story& story);
void Undo(Workbench& bench, Story& story);
void Redo(Workbench& bench, Story& story);

// The present trace: the span's lines that the story still keeps, and the state right after
// one of its lines (index into it): the state after the step of work that performed it, as
// that many undos would reach.
std::size_t PresentLineCount(const Story& story);
const NumberedLine& PresentLine(const Story& story, std::size_t index);
std::vector<TraceLine> PresentTrace(const Story& story);
void ReturnToLine(Workbench& bench, Story& story, std::size_t index);
// The step number of each line of the present trace (0 for a run's closing line).
std::vector<int> StepNumbers(const Story& story);
// A line of the session by its number in the spans (firstLine and on).
const TraceLine& LineAt(const Story& story, std::uint32_t line);

// The trace window's rows: the present trace's lines, after a first row that says how many of
// its lines the bound dropped, when it dropped some. Returning to that row does nothing.
std::size_t TraceRowCount(const Story& story);
Text TraceRowText(const Story& story, std::size_t row);
void ReturnToRow(Workbench& bench, Story& story, std::size_t row);
// Characters in the longest row a trace can have: the rows' width, known before they are made.
std::size_t TraceRowMostChars();

// A line of the present trace selected without returning to it: the diagram shows its step
// (for a run's closing line, the run's last) until the next event, undo, redo or return.
void ViewLine(Story& story, std::size_t index);
// The same by the trace window's row (TraceRowText): the row that says lines were dropped
// shows nothing of its own.
void ViewRow(Story& story, std::size_t row);
// The step the diagram shows: the selected line's, else the last step taken.
StepTaken ShownStep(const Workbench& bench, const Story& story);

} // namespace wb
