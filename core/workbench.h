#pragma once

#include "machine_state.h"
#include "panel.h"

namespace wb {

// The one workbench: the machine and the panel that shows it. The application owns it;
// every handler below is a rule of the workbench over it.
struct Workbench {
    MachineState machine;
    Panel panel;
    // Set while an automatic run loads words: the rules then leave the four field texts
    // ("Поле МО", "ЛУ", "Адрес 1", "Адрес 2") as they were before the run.
    bool fieldTextsFrozen = false;
    // The microinstructions the last automatic run performed, for a report of the run.
    int lastRunSteps = 0;
};

// --- The change cascade -------------------------------------------------------------------
// Writing an entry's text from a rule runs that entry's change rule at once, nested.
void SetEntryText(Workbench& wb, Entry entry, TextView text);
// Ticking or unticking a check box from a rule runs its click rule when its state changes.
void SetBoxTicked(Workbench& wb, Control box, bool ticked);
// Selecting a radio button runs its click rule when it was not selected.
void SelectRadio(Workbench& wb, Control radio);

// --- Microinstruction field entry ---------------------------------------------------------
Entry EntryOf(WordField field);
void EnterFieldText(Workbench& wb, WordField field);
inline constexpr std::uint32_t kOuBit = 1u << 25; // the О/У cell

// The one writer of CurrentWord's cells: a change of cell 25 runs the О/У rule.
void SetWordCell(Workbench& wb, int k, int v);
// SetWordCell for every cell in mask at once, cell 25 first.
void SetWordCells(Workbench& wb, std::uint32_t mask, std::uint32_t bits);
// SetWordCells for the cells 0..24, which no rule watches.
inline void SetCellsBelowOu(MachineState& m, std::uint32_t mask, std::uint32_t bits) {
    const std::uint32_t rest = mask & ~kOuBit;
    m.CurrentWord = MicroInstruction::FromBits((m.CurrentWord.Bits() & ~rest) | (bits & rest));
}

void ClearField(Workbench& wb, WordField field);

void Edit34Change(Workbench& wb);
void Edit24Change(Workbench& wb);
void Edit31Change(Workbench& wb);
void Edit32Change(Workbench& wb);
void Edit33Change(Workbench& wb);

// --- Register and memory-data entry -------------------------------------------------------
void EnterDataText(Workbench& wb, Entry entry);
char32_t FilterDataKey(char32_t c);
char32_t Edit30KeyPress(char32_t c);

void Edit25Change(Workbench& wb);
void Edit26Change(Workbench& wb);
void Edit27Change(Workbench& wb);
void Edit28Change(Workbench& wb);
void Edit29Change(Workbench& wb);
void Edit30Change(Workbench& wb);

// --- Addressing types and formats ---------------------------------------------------------
void SelectNatural(Workbench& wb);
void SelectForced(Workbench& wb);
void ApplyOneAddress(Workbench& wb);
void ApplyTwoAddress(Workbench& wb);
void OuBitChanged(Workbench& wb);

void estClick(Workbench& wb);
void prinudClick(Workbench& wb);
void oneClick(Workbench& wb);
void twoClick(Workbench& wb);
void CheckBox41Click(Workbench& wb);

// --- Clock tick ---------------------------------------------------------------------------
// Makes word the CurrentWord through SetWordCell, О/У cell first.
inline void LoadWord(Workbench& wb, MicroInstruction word) {
    if (((word.Bits() ^ wb.machine.CurrentWord.Bits()) & kOuBit) != 0) {
        SetWordCells(wb, MicroInstruction::kMask, word.Bits());
    } else {
        SetCellsBelowOu(wb.machine, MicroInstruction::kMask, word.Bits());
    }
}

// LoadWord, then the four field texts of the word.
void ShowWord(Workbench& wb, MicroInstruction word);
void NextAddress(MachineState& machine);
void Tick(Workbench& wb);
void taktClick(Workbench& wb);

// --- Automatic run ------------------------------------------------------------------------
enum class RunOutcome { EndAddress, Stopped, InfiniteLoop, InvalidCommand };
inline constexpr int kStepLimit = 254;
RunOutcome RunAutomatic(Workbench& wb);
void autoClick(Workbench& wb);

// --- Modes, stepping and navigation -------------------------------------------------------
enum class RunMode { None, Write, Execute };
enum class StepTarget { None, Micro, MainMemory };
RunMode CurrentRunMode(const Panel& panel);
StepTarget CurrentStepTarget(const Panel& panel);

void zapClick(Workbench& wb);
void vjpClick(Workbench& wb);
void mk0Click(Workbench& wb);
void opClick(Workbench& wb);
void ffClick(Workbench& wb);
void rewClick(Workbench& wb);
void nahClick(Workbench& wb);
void sbClick(Workbench& wb);
void LoadMemoryCell(Workbench& wb, unsigned address);

// --- Start-up, secondary windows, exit ----------------------------------------------------
void Panel1Click(Workbench& wb);
void SpeedButton1Click(Workbench& wb); // reference list
void SpeedButton2Click(Workbench& wb); // microprogram memory listing
void SpeedButton3Click(Workbench& wb); // condition designer
void SpeedButton4Click(Workbench& wb); // About
void Button1Click(Workbench& wb);      // "Выход"

// The error windows' "OK", and the designer's "Принять".
void ErrorOkClick(Workbench& wb, Window window);
void DesignerButton1Click(Workbench& wb);

} // namespace wb
