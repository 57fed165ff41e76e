#include "run_result.h"

#include "user_events.h"

namespace runner {

namespace {

// The ticks, each of which says how it ended; steps counts those that performed a word.
wb::RunOutcome PressTakt(wb::Workbench& workbench, unsigned ticks, unsigned& steps,
                         unsigned& address, std::vector<wb::TraceLine>* trace) {
    for (unsigned i = 0; i < ticks; ++i) {
        if (!wb::ViewOf(workbench, wb::Control::takt).enabled) {
            return wb::RunOutcome::Stopped;
        }
        // A tick at the last address performs nothing; it only forms the next address.
        const bool performs = workbench.machine.MicroAddress != wb::kLastMicroAddress;
        if (trace != nullptr) {
            if (const std::optional<wb::TraceLine> line = wb::TraceTick(workbench.machine)) {
                trace->push_back(*line);
            }
        }
        wb::UserClick(workbench, wb::Control::takt);
        if (workbench.lastRunOutcome == wb::RunOutcome::InvalidCommand) {
            return wb::RunOutcome::InvalidCommand;
        }
        address = workbench.lastRunAddress;
        if (performs) {
            ++steps;
        }
    }
    return wb::ViewOf(workbench, wb::Control::takt).enabled ? wb::RunOutcome::Ticks
                                                            : wb::RunOutcome::Stopped;
}

} // namespace

RunResult RunOpened(wb::Workbench& workbench, const RunPlan& plan) {
    wb::UserClick(workbench, wb::Control::vjp);
    wb::UserClick(workbench, wb::Control::mk0);
    // "Вперед" is disabled in execute mode; its shortcut still steps the address.
    for (unsigned i = 0; i < plan.start; ++i) {
        wb::PressShortcut(workbench, wb::Shortcut::CtrlU);
    }

    RunResult result;
    if (plan.ticks) {
        // Until a tick performs a word, the address is the one stepped to.
        result.address = workbench.machine.MicroAddress;
        result.outcome = PressTakt(workbench, *plan.ticks, result.steps, result.address,
                                   plan.trace ? &result.trace : nullptr);
    } else {
        if (plan.trace) {
            wb::TraceRun(workbench.machine, result.trace);
        }
        wb::UserClick(workbench, wb::Control::auto_);
        result.outcome = workbench.lastRunOutcome;
        result.steps = static_cast<unsigned>(workbench.lastRunSteps);
        result.address = workbench.lastRunAddress;
    }

    const wb::MachineState& m = workbench.machine;
    result.a = m.RgA;
    result.b = m.RgB;
    result.c = m.RgC;
    result.ct1 = m.Ct1;
    result.ct2 = m.Ct2;
    result.memory = m.MainMemory;
    return result;
}

} // namespace runner
