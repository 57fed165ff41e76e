#include "sample_program.h"

#include "auto_run.h"
#include "cascade.h"
#include "shell.h"
#include "user_events.h"

namespace wbbench {

std::uint32_t Pack(const Word& w) {
    return (w.ou << 25) | (w.mo << 19) | (w.lu << 16) | (w.a1 << 8) | w.a2;
}

std::vector<Word> CountingLoop() {
    return {
        {0, 1, 0, 0, 0},  // 0: A(1:8):=const
        {0, 2, 0, 0, 0},  // 1: B(1:8):=const
        {0, 3, 0, 0, 0},  // 2: C(1:8):=const
        {0, 4, 0, 0, 0},  // 3: CT1(1:4):=const
        {0, 5, 0, 0, 0},  // 4: CT2(1:4):=const
        {0, 17, 0, 0, 0}, // 5: A:=L1(A)
        {0, 11, 0, 0, 0}, // 6: memory write at CT1
        {0, 27, 0, 0, 0}, // 7: memory read at CT2
        {0, 8, 0, 0, 0},  // 8: A:=R1(A)
        {0, 16, 0, 0, 0}, // 9: A:=A+C
        {0, 7, 0, 0, 0},  // 10: CT1:=CT1+1
        {1, 0, 1, 13, 0}, // 11: X1 ? 13 : 12
        {1, 0, 0, 5, 0},  // 12: back to 5
        {0, 63, 0, 0, 0}, // 13: (СТОП)
    };
}

namespace {

void TypeConstants(wb::Workbench& workbench) {
    wb::UserEdit(workbench, wb::Entry::Edit25, U"01011010");
    wb::UserEdit(workbench, wb::Entry::Edit26, U"00000011");
    wb::UserEdit(workbench, wb::Entry::Edit27, U"00000111");
    wb::UserEdit(workbench, wb::Entry::Edit28, U"00000");
    wb::UserEdit(workbench, wb::Entry::Edit29, U"00011");
}

// Accepts X1 with the given CT1 cells (1..5) in the condition designer.
void AcceptX1OnCt1(wb::Workbench& workbench, int firstCell, int lastCell) {
    constexpr int kCt1Position = 24; // the grid's CT1 cell 1
    wb::SpeedButton3Click(workbench);
    for (int cell = firstCell; cell <= lastCell; ++cell) {
        wb::DesignerBoxClick(workbench, 0, kCt1Position + cell - 1);
    }
    wb::WindowButtonClick(workbench, wb::Window::TForm4);
}

void Store(wb::Workbench& workbench, const std::vector<Word>& program) {
    for (std::size_t i = 0; i < program.size(); ++i) {
        workbench.machine.MicroMemory[i] = wb::MicroInstruction::FromBits(Pack(program[i]));
    }
}

void EnterState(wb::Workbench& workbench, AddressState state) {
    if (state == AddressState::Natural) {
        return; // start-up chose it
    }
    wb::SelectRadio(workbench, wb::Control::prinud); // ticks "с двумя адресами"
    switch (state) {
    case AddressState::Natural:
    case AddressState::ForcedTwo:
        return;
    case AddressState::ForcedOne:
        wb::SetBoxTicked(workbench, wb::Control::two, false);
        wb::SetBoxTicked(workbench, wb::Control::one, true);
        return;
    case AddressState::ForcedNeither:
        wb::SetBoxTicked(workbench, wb::Control::two, false);
        return;
    case AddressState::ForcedNone:
        wb::SetBoxTicked(workbench, wb::Control::one, true);
        return;
    }
}

} // namespace

void PrepareSample(wb::Workbench& workbench) {
    Store(workbench, CountingLoop());
    TypeConstants(workbench);
    AcceptX1OnCt1(workbench, 1, 5);
    wb::UserClick(workbench, wb::Control::vjp);
    wb::UserClick(workbench, wb::Control::mk0);
}

wb::Workbench PreparedWorkbench() {
    wb::Workbench workbench;
    wb::Panel1Click(workbench);
    PrepareSample(workbench);
    return workbench;
}

RunCase EndlessLoop(AddressState state) {
    // Operational words go on to Address 1, which is also the next address; the test's word is
    // a control word, so that natural addressing jumps on a true X1.
    // X1 true:  natural 6 -> 8 -> 9, two addresses 6 -> 7, one address 6 -> 9;
    // X1 false: natural 6 -> 7,      two addresses 6 -> 8 -> 9, one address 6 -> 8 -> 9.
    const std::vector<Word> loop{
        {0, 1, 0, 1, 0},  // 0: A(1:8):=const
        {0, 11, 0, 2, 0}, // 1: memory write at CT1
        {0, 27, 0, 3, 0}, // 2: memory read at CT2
        {0, 14, 0, 4, 0}, // 3: A:=A+B
        {0, 20, 0, 5, 0}, // 4: B(5:8):=A(5:8)(+)B(5:8)
        {0, 19, 0, 6, 0}, // 5: B:=B(2:8).B(1)
        {1, 7, 1, 8, 7},  // 6: CT1:=CT1+1, then X1
        {1, 12, 0, 1, 0}, // 7: A:=A-1, back to 1
        {0, 24, 0, 9, 0}, // 8: CT2:=CT2+1
        {1, 0, 0, 1, 0},  // 9: back to 1
    };
    constexpr std::array<std::string_view, 5> kNames{"natural", "forced two", "forced one",
                                                     "forced, neither option", "forced, none"};
    RunCase run{kNames[static_cast<std::size_t>(state)], {}, 0, wb::kStepLimit};
    wb::Panel1Click(run.workbench);
    Store(run.workbench, loop);
    TypeConstants(run.workbench);
    AcceptX1OnCt1(run.workbench, 5, 5);
    wb::UserClick(run.workbench, wb::Control::vjp);
    wb::UserClick(run.workbench, wb::Control::mk0);
    EnterState(run.workbench, state);
    run.startAddress = state == AddressState::ForcedNone ? 6 : 0;
    return run;
}

RunCase SampleRun() {
    return {"natural, the sample", PreparedWorkbench(), 0, kCountingLoopSteps};
}

std::vector<RunCase> RunCases() {
    std::vector<RunCase> cases;
    for (AddressState state :
         {AddressState::Natural, AddressState::ForcedTwo, AddressState::ForcedOne,
          AddressState::ForcedNeither, AddressState::ForcedNone}) {
        cases.push_back(EndlessLoop(state));
    }
    cases.push_back(SampleRun());
    return cases;
}

} // namespace wbbench
