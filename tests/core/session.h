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
    wb::Workbench bench;
    wb::StartUp(bench);
    return bench;
}

// Performs the microoperation whose mnemonic is the text, as a tick performs a word's, and
// shows what it left; a text that is no row's mnemonic does nothing.
inline void ExecuteMicroOp(wb::Workbench& bench, wb::TextView mnemonic) {
    for (const wb::MicroOp& row : wb::MicroOpTable) {
        if (row.Mnemonic == mnemonic) {
            wb::OpViews views;
            wb::Perform(bench.machine, row.op, views);
            wb::ShowOpViews(bench, views);
            return;
        }
    }
}

inline wb::Text Digits(wb::MicroInstruction word, wb::WordField field) {
    return wb::BinaryText(word, field);
}

// Types the fields as a student does: "Поле МО" before "О/У", since a control word hides
// "Поле МО" under natural addressing. Entries the format hides refuse the typing.
inline void TypeWord(wb::Workbench& bench, Fields f) {
    const wb::MicroInstruction word = Word(f);
    wb::UserEdit(bench, wb::Entry::Edit24, Digits(word, wb::WordField::Mo));
    wb::UserEdit(bench, wb::Entry::Edit34, Digits(word, wb::WordField::Ou));
    wb::UserEdit(bench, wb::Entry::Edit31, Digits(word, wb::WordField::Lu));
    wb::UserEdit(bench, wb::Entry::Edit32, Digits(word, wb::WordField::Address1));
    wb::UserEdit(bench, wb::Entry::Edit33, Digits(word, wb::WordField::Address2));
}

inline void PressTakt(wb::Workbench& bench) {
    wb::UserClick(bench, wb::Control::takt);
}

// Ticks "Запись" and "МК" where not ticked yet, goes to address 0 with "Нач.Уст." and stores
// the words from there on, one "Такт" each.
inline void WriteProgram(wb::Workbench& bench, std::initializer_list<Fields> words) {
    for (wb::Control box : {wb::Control::zap, wb::Control::mk0}) {
        if (!wb::ViewOf(bench, box).ticked) {
            wb::UserClick(bench, box);
        }
    }
    wb::UserClick(bench, wb::Control::nah);
    for (const Fields& f : words) {
        TypeWord(bench, f);
        PressTakt(bench);
    }
}

// Unticks "Запись", ticks "Выполнение" and presses "Сброс": ready to run from address 0.
inline void SwitchToExecute(wb::Workbench& bench) {
    wb::UserClick(bench, wb::Control::zap);
    wb::UserClick(bench, wb::Control::vjp);
    wb::UserClick(bench, wb::Control::sb);
}

// Ticks "Выполнение" and "МК" on a started workbench.
inline void ExecuteMode(wb::Workbench& bench) {
    wb::UserClick(bench, wb::Control::vjp);
    wb::UserClick(bench, wb::Control::mk0);
}

// A started workbench in execute mode with the step target "МК".
inline wb::Workbench Executing() {
    wb::Workbench bench = StartedWorkbench();
    ExecuteMode(bench);
    return bench;
}

} // namespace wbtest
