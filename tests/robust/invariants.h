#pragma once

#include "panel_event.h"

#include <array>
#include <cstddef>
#include <string>

namespace wb::robust {

// What the checks need to know of the workbench right before an event: everything observable
// except the listing's lines, of which only the count is kept.
struct Observed {
    MachineState machine;
    std::array<Text, kEntryCount> texts;
    std::array<bool, kControlCount> enabled;
    std::array<bool, 4> modeTicks; // "Запись", "Выполнение", "МК", "ОП"
    std::array<bool, 5> groupShown;
    std::array<bool, kWindowCount> windowShown;
    std::array<unsigned, kWindowCount> openCount;
    bool mainEnabled;
    bool exitRequested;
    std::array<SelectionGrid, kConditionCount> designer;
    std::size_t listingLines;
};

Observed Observe(const Workbench& bench);
// The same into an earlier observation, reusing its texts' storage: a session observes before
// every event, and the debug build's allocator dominates a fresh copy.
void Observe(const Workbench& bench, Observed& into);

// The rules every reachable state obeys. Empty when all hold, else the first broken rule.
std::string CheckState(const Workbench& bench);

// The rules over one event: which parts of the workbench it may change, and how; before was
// observed right before the event was applied. Empty when all hold.
std::string CheckStep(const Observed& before, const PanelEvent& event, const Workbench& after);

// The row or field an entry feeds is what the entry's text reads as; empty for a view.
std::string CheckEntryReading(const Workbench& bench, Entry entry);

// Both of the above.
std::string CheckEvent(const Observed& before, const PanelEvent& event, const Workbench& after);

} // namespace wb::robust
