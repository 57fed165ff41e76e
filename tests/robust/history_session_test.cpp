// Random sessions through the story: steps undone and redone at random between the events. The
// workbench after any undos is the one the events without the undone steps reach, held against
// the reference model; a redo gives back the workbench the undo left; and every trace line says
// what its step did to the machine.
#include "event_source.h"
#include "model_check.h"
#include "panel_event.h"
#include "shell.h"
#include "story.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace wb::robust;

wb::UserEvent ToUserEvent(const PanelEvent& event) {
    wb::UserEvent e;
    std::visit(
        [&e](const auto& ev) {
            using T = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<T, EditEvent>) {
                e.kind = wb::UserEvent::Kind::Edit;
                e.entry = ev.entry;
                e.text = ev.text;
            } else if constexpr (std::is_same_v<T, ClickEvent>) {
                e.kind = wb::UserEvent::Kind::Click;
                e.control = ev.control;
            } else if constexpr (std::is_same_v<T, ShortcutEvent>) {
                e.kind = wb::UserEvent::Kind::Shortcut;
                e.shortcut = ev.shortcut;
            } else if constexpr (std::is_same_v<T, DesignerBoxEvent>) {
                e.kind = wb::UserEvent::Kind::DesignerBox;
                e.condition = ev.condition;
                e.position = ev.position;
            } else if constexpr (std::is_same_v<T, WindowButtonEvent>) {
                e.kind = wb::UserEvent::Kind::WindowButton;
                e.window = ev.window;
            } else {
                e.kind = wb::UserEvent::Kind::WindowClose;
                e.window = ev.window;
            }
        },
        event);
    return e;
}

// The machine a trace's lines leave, from the one before them: the registers, counters and
// memory cells as the lines say they changed.
wb::Unit Replayed(wb::Unit u, std::array<std::uint8_t, wb::kMainMemoryCells>& memory,
                  std::span<const wb::TraceLine> lines) {
    using What = wb::TraceChange::What;
    for (const wb::TraceLine& line : lines) {
        for (std::uint8_t i = 0; i < line.changeCount; ++i) {
            const wb::TraceChange& c = line.changes[i];
            std::uint8_t* target[] = {&u.a, &u.b, &u.c, &u.ct1, &u.ct2};
            if (c.what == What::MemoryWrite) {
                EXPECT_EQ(memory[c.cell], c.from) << "a write names the cell's old value";
                memory[c.cell] = c.to;
            } else if (c.what == What::MemoryRead) {
                EXPECT_EQ(memory[c.cell], c.to) << "a read names the value the cell holds";
            } else {
                EXPECT_EQ(*target[static_cast<int>(c.what)], c.from);
                *target[static_cast<int>(c.what)] = c.to;
            }
        }
    }
    return u;
}

std::array<std::uint8_t, wb::kMainMemoryCells> MemoryOf(const wb::MachineState& m) {
    std::array<std::uint8_t, wb::kMainMemoryCells> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = m.MainMemory[i].Bits();
    }
    return cells;
}

// The workbench with the open windows (and the listing's snapshot) of another: what the history
// does not keep.
wb::Workbench WithWindowsOf(wb::Workbench bench, const wb::Workbench& of) {
    bench.panel.windowShown = of.panel.windowShown;
    bench.panel.openCount = of.panel.openCount;
    bench.panel.mainEnabled = of.panel.mainEnabled;
    bench.panel.exitRequested = of.panel.exitRequested;
    bench.panel.listing = of.panel.listing;
    return bench;
}

// The events replayed on a fresh workbench and on the model.
std::string CheckAgainstReplay(const wb::Workbench& bench, const std::vector<PanelEvent>& events) {
    wb::Workbench fresh;
    wb::Panel1Click(fresh);
    ModelTwin model;
    for (const PanelEvent& event : events) {
        Apply(fresh, event);
        model.Give(event);
    }
    const wb::Workbench probe = WithWindowsOf(bench, fresh);
    if (!(probe == fresh)) {
        const wb::History::Parts a = wb::History::Encode(probe);
        const wb::History::Parts b = wb::History::Encode(fresh);
        std::string parts;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                parts += " " + std::to_string(i);
            }
        }
        return "the workbench differs from the events' replay in parts" + parts +
               (probe.machine == fresh.machine ? "" : " (machine)") +
               (probe.panel == fresh.panel ? "" : " (panel)") +
               (probe.panel.enabled == fresh.panel.enabled ? "" : " enabled") +
               (probe.panel.designer == fresh.panel.designer ? "" : " designer") +
               (probe.panel.Texts() == fresh.panel.Texts() ? "" : " texts") +
               (probe.panel.groupShown == fresh.panel.groupShown ? "" : " groups");
    }
    return model.Check(probe);
}

TEST(HistorySession, UndoRedoAndTraceOverRandomSessions) {
    constexpr int kSessions = 60;
    constexpr int kEvents = 400;
    std::size_t tracedLines = 0;
    std::size_t runs = 0;
    for (std::uint64_t seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededChoices choices(seed * 7919);
        wb::Workbench bench;
        wb::Story story;
        wb::Do(bench, story, {}); // start-up
        // The events that reach each state of the history, and the present one.
        std::vector<std::vector<PanelEvent>> reaching{{}};
        std::vector<PanelEvent> current;
        for (int i = 0; i < kEvents && !bench.panel.exitRequested; ++i) {
            if (bench.panel.mainEnabled && choices.Below(12) == 0) {
                const std::size_t back = choices.Below(6) + 1;
                const wb::History::Parts before = wb::History::Encode(bench);
                const std::size_t from = story.history.Position();
                for (std::size_t k = 0; k < back; ++k) {
                    wb::Undo(bench, story);
                }
                const std::size_t at = story.history.Position();
                ASSERT_EQ(at, from - std::min(from, back));
                current = reaching[at];
                const std::string f = CheckAgainstReplay(bench, current);
                ASSERT_EQ(f, "") << "after " << back << " undos at event " << i;
                if (choices.Below(2) == 0) {
                    for (std::size_t k = at; k < from; ++k) {
                        wb::Redo(bench, story);
                    }
                    ASSERT_EQ(wb::History::Encode(bench), before) << "redo after undo";
                    current = reaching[from];
                }
                continue;
            }
            const PanelEvent event = NextEvent(choices, bench);
            const wb::MachineState machineBefore = bench.machine;
            const std::size_t linesBefore = story.span.end;
            wb::Do(bench, story, ToUserEvent(event));
            current.push_back(event);
            // A step that leaves a window holding the main window is taken when it lets go.
            if (bench.panel.mainEnabled) {
                reaching.resize(story.history.Position() + 1);
                reaching[story.history.Position()] = current;
            }

            // The lines this event performed say what it did to the machine.
            if (story.span.end > linesBefore) {
                std::vector<wb::TraceLine> added;
                for (auto line = static_cast<std::uint32_t>(linesBefore); line < story.span.end;
                     ++line) {
                    added.push_back(wb::LineAt(story, line));
                }
                auto memory = MemoryOf(machineBefore);
                wb::Unit u = Replayed(wb::UnitOf(machineBefore), memory, added);
                const wb::Unit after = wb::UnitOf(bench.machine);
                ASSERT_EQ(u.a, after.a);
                ASSERT_EQ(u.b, after.b);
                ASSERT_EQ(u.c, after.c);
                ASSERT_EQ(u.ct1, after.ct1);
                ASSERT_EQ(u.ct2, after.ct2);
                ASSERT_EQ(memory, MemoryOf(bench.machine));
                tracedLines += added.size();
                const wb::TraceLine& last = added.back();
                runs += last.kind == wb::TraceLine::Kind::RunEnd ? 1 : 0;
                if (last.kind == wb::TraceLine::Kind::RunEnd) {
                    ASSERT_EQ(last.outcome, bench.lastRunOutcome);
                    ASSERT_EQ(last.steps, bench.lastRunSteps);
                    ASSERT_EQ(last.address, bench.machine.MicroAddress);
                } else if (last.valid) {
                    ASSERT_EQ(last.next, bench.machine.MicroAddress);
                }
            }
        }
        const std::string f = CheckAgainstReplay(bench, current);
        ASSERT_EQ(f, "") << "at the session's end";
    }
    // The sessions must reach runs and ticks for the trace to be checked at all.
    EXPECT_GT(runs, 20u);
    EXPECT_GT(tracedLines, 500u);
}

} // namespace
