#include "run_result.h"

#include "user_events.h"

namespace wb {

namespace {

// The ticks, each of which says how it ended (Workbench::lastRunOutcome); steps counts those
// that performed a word.
RunOutcome PressTakt(Workbench& workbench, unsigned ticks, unsigned& steps, unsigned& address,
                     std::vector<TraceLine>* trace) {
    RunOutcome outcome = RunOutcome::Ticks;
    for (unsigned i = 0; i < ticks; ++i) {
        // A tick the panel refuses (no run mode) would leave the last outcome standing.
        if (!ViewOf(workbench, Control::takt).enabled) {
            return outcome;
        }
        // A tick at the last address performs nothing; it only forms the next address.
        const bool performs = workbench.machine.MicroAddress != kLastMicroAddress;
        if (trace != nullptr) {
            if (const std::optional<TraceLine> line = TraceTick(workbench.machine)) {
                trace->push_back(*line);
            }
        }
        UserClick(workbench, Control::takt);
        outcome = workbench.lastRunOutcome;
        if (outcome == RunOutcome::InvalidCommand) {
            return outcome; // the word performed nothing: the address stays the one before
        }
        address = workbench.lastRunAddress;
        if (performs) {
            ++steps;
        }
        if (outcome == RunOutcome::Stopped) {
            return outcome;
        }
    }
    return outcome;
}

} // namespace

RunResult RunOpened(Workbench& workbench, const RunPlan& plan) {
    UserClick(workbench, Control::vjp);
    UserClick(workbench, Control::mk0);
    // "Вперед" is disabled in execute mode; its shortcut still steps the address.
    for (unsigned i = 0; i < plan.start; ++i) {
        PressShortcut(workbench, Shortcut::CtrlU);
    }

    RunResult result;
    if (plan.ticks) {
        // Until a tick performs a word, the address is the one stepped to.
        result.address = workbench.machine.MicroAddress;
        result.outcome = PressTakt(workbench, *plan.ticks, result.steps, result.address,
                                   plan.trace ? &result.trace : nullptr);
    } else {
        if (plan.trace) {
            TraceRun(workbench.machine, result.trace);
        }
        UserClick(workbench, Control::auto_);
        result.outcome = workbench.lastRunOutcome;
        result.steps = static_cast<unsigned>(workbench.lastRunSteps);
        result.address = workbench.lastRunAddress;
    }

    const MachineState& m = workbench.machine;
    result.a = m.RgA;
    result.b = m.RgB;
    result.c = m.RgC;
    result.ct1 = m.Ct1;
    result.ct2 = m.Ct2;
    result.memory = m.MainMemory;
    return result;
}

} // namespace wb
