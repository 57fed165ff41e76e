#include "run_result.h"

#include "user_events.h"
#include "workbench.h"

namespace runner {

namespace {

unsigned ShownNumber(const wb::Workbench& workbench, wb::Entry entry) {
    unsigned value = 0;
    for (char32_t c : workbench.panel.TextOf(entry)) {
        if (c >= U'0' && c <= U'9') {
            value = value * 10 + static_cast<unsigned>(c - U'0');
        }
    }
    return value;
}

Outcome AutomaticOutcome(const wb::Workbench& workbench) {
    if (workbench.panel.IsOpen(wb::Window::TForm5)) {
        return Outcome::EndlessLoop;
    }
    if (workbench.panel.IsOpen(wb::Window::TForm6)) {
        return Outcome::InvalidCommand;
    }
    return workbench.machine.MicroAddress == wb::kLastMicroAddress ? Outcome::EndAddress
                                                                   : Outcome::Stopped;
}

Outcome PressTakt(wb::Workbench& workbench, unsigned ticks, unsigned& steps) {
    for (unsigned i = 0; i < ticks; ++i) {
        if (!wb::ViewOf(workbench, wb::Control::takt).enabled) {
            return Outcome::Stopped;
        }
        // A tick at the last address performs nothing; it only forms the next address.
        const bool performs = workbench.machine.MicroAddress != wb::kLastMicroAddress;
        wb::UserClick(workbench, wb::Control::takt);
        if (workbench.panel.IsOpen(wb::Window::TForm6)) {
            return Outcome::InvalidCommand;
        }
        if (performs) {
            ++steps;
        }
    }
    return wb::ViewOf(workbench, wb::Control::takt).enabled ? Outcome::Ticks : Outcome::Stopped;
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
        result.outcome = PressTakt(workbench, *plan.ticks, result.steps);
    } else {
        wb::UserClick(workbench, wb::Control::auto_);
        result.outcome = AutomaticOutcome(workbench);
        result.steps = static_cast<unsigned>(workbench.lastRunSteps);
    }

    const wb::MachineState& m = workbench.machine;
    result.address = ShownNumber(workbench, wb::Entry::Edit1);
    result.a = m.RgA;
    result.b = m.RgB;
    result.c = m.RgC;
    result.ct1 = m.Ct1;
    result.ct2 = m.Ct2;
    result.memory = m.MainMemory;
    return result;
}

} // namespace runner
