// The fast run loop against the rules performed one after another: random microprograms,
// conditions, addressing states and panels, run by both, must leave the same workbench.
#include "addressing.h"
#include "auto_run.h"
#include "cascade.h"
#include "shell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace wb {
namespace {

// Names every part of the workbench in which the two differ; empty when none does.
std::string Differences(const Workbench& x, const Workbench& y) {
    std::ostringstream out;
    const auto note = [&out](bool same, const std::string& part) {
        if (!same) {
            out << ' ' << part;
        }
    };
    const MachineState& p = x.machine;
    const MachineState& q = y.machine;
    note(p.RgA == q.RgA, "RgA");
    note(p.RgB == q.RgB, "RgB");
    note(p.RgC == q.RgC, "RgC");
    note(p.Ct1 == q.Ct1, "Ct1");
    note(p.Ct2 == q.Ct2, "Ct2");
    note(p.MainMemory == q.MainMemory, "MainMemory");
    note(p.MicroAddress == q.MicroAddress, "MicroAddress");
    note(p.CurrentWord == q.CurrentWord, "CurrentWord");
    note(p.StopFlag == q.StopFlag, "StopFlag");
    note(p == q, "(machine)");
    for (std::size_t i = 0; i < x.panel.texts.size(); ++i) {
        note(x.panel.texts[i] == y.panel.texts[i],
             std::string(InfoOf(static_cast<Entry>(i)).name) + " text");
    }
    note(x.panel.enabled == y.panel.enabled, "enabled controls");
    note(x.panel.groupShown == y.panel.groupShown, "shown field groups");
    note(x.panel.windowShown == y.panel.windowShown, "shown windows");
    note(x.panel == y.panel, "(panel)");
    note(x.lastRunSteps == y.lastRunSteps, "lastRunSteps");
    note(x == y, "(workbench)");
    return out.str();
}

// A random workbench that an automatic run may meet: a microprogram with jumps within a small
// span (so that loops and conditions come about), codes without a row now and then, registers,
// counters, memory and conditions at random, an addressing state reached through the
// addressing rules, an "О/У" text of any kind and a start address that may be 255.
Workbench RandomWorkbench(std::mt19937& rng) {
    const auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
    Workbench wb;
    if (below(20) != 0) {
        Panel1Click(wb);
    }
    const unsigned span = 4 + below(60);
    for (unsigned k = 0; k < kLastMicroAddress; ++k) {
        if (k > span && below(4) == 0) {
            continue; // an unwritten word: NOP
        }
        const unsigned mo = below(10) == 0 ? below(64) : (below(29) < 28 ? below(28) : 63);
        const unsigned ou = below(3) == 0 ? 1 : 0;
        const unsigned lu = below(3) == 0 ? below(8) : below(4);
        const unsigned a1 = below(20) == 0 ? 255 : below(6) == 0 ? below(256) : below(span);
        const unsigned a2 = below(6) == 0 ? below(256) : below(span);
        wb.machine.MicroMemory[k] =
            MicroInstruction::FromBits((ou << 25) | (mo << 19) | (lu << 16) | (a1 << 8) | a2);
    }
    MachineState& m = wb.machine;
    for (Register* r : {&m.RgA, &m.RgB, &m.RgC, &m.ConstA, &m.ConstB, &m.ConstC}) {
        r->SetBits(below(256));
    }
    for (Counter* r : {&m.Ct1, &m.Ct2, &m.ConstCt1, &m.ConstCt2}) {
        r->SetBits(below(32));
    }
    for (Register& cell : m.MainMemory) {
        cell.SetBits(below(256));
    }
    std::array<SelectionGrid, kConditionCount> grids{};
    for (SelectionGrid& grid : grids) {
        const unsigned density = below(12);
        for (bool& box : grid) {
            box = below(40) < density;
        }
    }
    Accept(m.conditions, grids);
    // Clicks and the shortcuts' handlers, which reach every addressing state.
    for (unsigned i = below(6); i > 0; --i) {
        switch (below(8)) {
        case 0:
            estClick(wb);
            break;
        case 1:
            prinudClick(wb);
            break;
        case 2:
            oneClick(wb);
            break;
        case 3:
            twoClick(wb);
            break;
        case 4:
            SelectRadio(wb, Control::est);
            break;
        case 5:
            SelectRadio(wb, Control::prinud);
            break;
        case 6:
            SetBoxTicked(wb, Control::one, !m.addressing.oneAddress.ticked);
            break;
        default:
            SetBoxTicked(wb, Control::two, !m.addressing.twoAddress.ticked);
            break;
        }
    }
    constexpr std::array<TextView, 4> kOuTexts{U"", U"0", U"1", U"x"};
    SetEntryText(wb, Entry::Edit34, kOuTexts[below(4)]);
    m.MicroAddress = static_cast<std::uint8_t>(below(10) == 0 ? kLastMicroAddress : below(span));
    m.StopFlag = below(2) == 0;
    return wb;
}

TEST(RunLoop, LeavesTheSameWorkbenchAsTheRulesOneAfterAnother) {
    std::mt19937 rng(20261223);
    std::array<int, 4> outcomes{};
    for (int run = 0; run < 10000; ++run) {
        Workbench byRules = RandomWorkbench(rng);
        Workbench fast = byRules;
        // A second run goes on from where the first one ended.
        for (int again = 0; again < 2; ++again) {
            const RunOutcome expected = RunAutomaticByRules(byRules);
            const RunOutcome outcome = RunAutomatic(fast);
            ASSERT_EQ(outcome, expected) << "run " << run << "." << again;
            ASSERT_EQ(Differences(fast, byRules), "") << "run " << run << "." << again;
            ++outcomes[static_cast<std::size_t>(outcome)];
        }
    }
    // Every way of ending a run was met, many times.
    for (const int count : outcomes) {
        EXPECT_GT(count, 100);
    }
}

} // namespace
} // namespace wb
