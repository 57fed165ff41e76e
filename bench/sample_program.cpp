#include "sample_program.h"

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

void PrepareSample(wb::Workbench& workbench) {
    const std::vector<Word> program = CountingLoop();
    for (std::size_t i = 0; i < program.size(); ++i) {
        workbench.machine.MicroMemory[i] = wb::MicroInstruction::FromBits(Pack(program[i]));
    }
    wb::UserEdit(workbench, wb::Entry::Edit25, U"01011010");
    wb::UserEdit(workbench, wb::Entry::Edit26, U"00000011");
    wb::UserEdit(workbench, wb::Entry::Edit27, U"00000111");
    wb::UserEdit(workbench, wb::Entry::Edit28, U"00000");
    wb::UserEdit(workbench, wb::Entry::Edit29, U"00011");
    wb::SpeedButton3Click(workbench);
    for (int bit = 0; bit < 5; ++bit) {
        wb::DesignerBoxClick(workbench, 0, 24 + bit); // CT1 bits 0..4 of X1
    }
    wb::WindowButtonClick(workbench, wb::Window::TForm4);
    wb::UserClick(workbench, wb::Control::vjp);
    wb::UserClick(workbench, wb::Control::mk0);
}

wb::Workbench PreparedWorkbench() {
    wb::Workbench workbench;
    wb::Panel1Click(workbench);
    PrepareSample(workbench);
    return workbench;
}

} // namespace wbbench
