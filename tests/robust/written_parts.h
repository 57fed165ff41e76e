#pragma once

// Which parts of the workbench an action may write, and what an event changed beyond them.
#include "event_effects.h"

#include <array>
#include <string>

namespace wb::robust {

// The first part of the workbench that the event changed although its action does not write
// it, named with the action; empty when the event kept to its action.
std::string StrayChange(const Observed& before, const Effect& effect, const Workbench& after);

// Whether the event changed anything observable.
bool ChangedAnything(const Observed& before, const Workbench& after);

// "Запись", "Выполнение", "МК", "ОП" ticked.
std::array<bool, 4> ModeTicks(const Panel& p);

} // namespace wb::robust
