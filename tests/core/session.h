#pragma once

// A workbench started as the program starts it, and the few moves a student makes on it.
#include "micro_ops.h"
#include "shell.h"
#include "user_events.h"
#include "workbench.h"

#include <initializer_list>

namespace wbtest {

// A microinstruction by the values of its fields.
struct Fields {
    unsigned ou = 0;
    unsigned mo = 0;
    unsigned lu = 0;
    unsigned a1 = 0;
    unsigned a2 = 0;
};

inline wb::MicroInstruction Word(Fields f) {
    return wb::MicroInstruction::FromBits(f.ou << 25 | f.mo << 19 | f.lu << 16 | f.a1 << 8 | f.a2);
}

// The main window as it is after its first showing.
inline wb::Workbench StartedWorkbench() {
    wb::Workbench wb;
    wb::StartUp(wb);
    return wb;
}

// Performs the microoperation whose mnemonic is the text, as a tick performs a word's, and
// shows what it left; a text that is no row's mnemonic does nothing.
inline void ExecuteMicroOp(wb::Workbench& wb, wb::TextView mnemonic) {
    for (const wb::MicroOp& row : wb::MicroOpTable) {
        if (row.Mnemonic == mnemonic) {
            wb::OpViews views;
            wb::Perform(wb.machine, row.op, views);
            wb::ShowOpViews(wb, views);
            return;
        }
    }
}

inline wb::Text Digits(wb::MicroInstruction word, wb::WordField field) {
    return wb::BinaryText(word, field);
}

// Types the fields as a student does: "Поле МО" before "О/У", since a control word hides
// "Поле МО" under natural addressing. Entries the format hides refuse the typing.
inline void TypeWord(wb::Workbench& wb, Fields f) {
    const wb::MicroInstruction word = Word(f);
    wb::UserEdit(wb, wb::Entry::Edit24, Digits(word, wb::WordField::Mo));
    wb::UserEdit(wb, wb::Entry::Edit34, Digits(word, wb::WordField::Ou));
    wb::UserEdit(wb, wb::Entry::Edit31, Digits(word, wb::WordField::Lu));
    wb::UserEdit(wb, wb::Entry::Edit32, Digits(word, wb::WordField::Address1));
    wb::UserEdit(wb, wb::Entry::Edit33, Digits(word, wb::WordField::Address2));
}

inline void PressTakt(wb::Workbench& wb) {
    wb::UserClick(wb, wb::Control::takt);
}

// Ticks "Запись" and "МК" where not ticked yet, goes to address 0 with "Нач.Уст." and stores
// the words from there on, one "Такт" each.
inline void WriteProgram(wb::Workbench& wb, std::initializer_list<Fields> words) {
    for (wb::Control box : {wb::Control::zap, wb::Control::mk0}) {
        if (!wb::ViewOf(wb, box).ticked) {
            wb::UserClick(wb, box);
        }
    }
    wb::UserClick(wb, wb::Control::nah);
    for (const Fields& f : words) {
        TypeWord(wb, f);
        PressTakt(wb);
    }
}

// Unticks "Запись", ticks "Выполнение" and presses "Сброс": ready to run from address 0.
inline void SwitchToExecute(wb::Workbench& wb) {
    wb::UserClick(wb, wb::Control::zap);
    wb::UserClick(wb, wb::Control::vjp);
    wb::UserClick(wb, wb::Control::sb);
}

// Ticks "Выполнение" and "МК" on a started workbench.
inline void ExecuteMode(wb::Workbench& wb) {
    wb::UserClick(wb, wb::Control::vjp);
    wb::UserClick(wb, wb::Control::mk0);
}

// A started workbench in execute mode with the step target "МК".
inline wb::Workbench Executing() {
    wb::Workbench wb = StartedWorkbench();
    ExecuteMode(wb);
    return wb;
}

} // namespace wbtest
