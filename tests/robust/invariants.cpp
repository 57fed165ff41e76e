/*
 * Takes a snapshot of a workbench's machine and panel, for later comparison with the state an
 * event leaves behind. The returning form only supplies a fresh snapshot to the filling form.
 */
#include "invariants.h"

#include "written_parts.h"

namespace wb::robust {

Observed Observe(const Workbench& bench) {
    Observed observed{};
    Observe(bench, observed);
    return observed;
}

// Overwrites each member of Observed, so a reused one holds nothing from the previous event.
void Observe(const Workbench& bench, Observed& into) {
    const Panel& p = bench.panel;
    into.machine = bench.machine;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        into.texts[i].assign(p.Texts()[i]);
    }
    into.enabled = p.enabled;
    into.modeTicks = ModeTicks(p);
    into.groupShown = p.groupShown;
    into.windowShown = p.windowShown;
    into.openCount = p.openCount;
    into.mainEnabled = p.mainEnabled;
    into.exitRequested = p.exitRequested;
    into.designer = p.designer;
    into.listingLines = p.listing.size();
}

} // namespace wb::robust
