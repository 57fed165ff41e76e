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

Observed Observe(const Workbench& wb);

// The rules every reachable state obeys. Empty when all hold, else the first broken rule.
std::string CheckState(const Workbench& wb);

// The rules over one event: which parts of the workbench it may change, and how; before was
// observed right before the event was applied. Empty when all hold.
std::string CheckStep(const Observed& before, const PanelEvent& event, const Workbench& after);

// Both of the above.
std::string CheckEvent(const Observed& before, const PanelEvent& event, const Workbench& after);

} // namespace wb::robust
