#pragma once

// The work between a workbench and a file: taking it from the panel, and opening it into one.
//
// A command-line program runs a file exactly as the workbench's "Открыть…" does:
//
//     const auto read = wb::ReadAssignedWork(text, fileName);  // work_file.h
//     if (const auto* read = std::get_if<wb::AssignedWork>(&read)) {
//         wb::Workbench workbench;
//         wb::OpenWork(workbench, read->work);                  // started, work typed in
//     }

#include "work.h"

namespace wb {

struct Workbench;

// The work the workbench holds now: microprogram and main memory, the accepted conditions,
// the constants, and the addressing by the forced rules in force.
Work TakeWork(const Workbench& bench);

// Replaces the workbench with one just started, into which the work is then entered as a
// student enters it: constants typed, conditions ticked in the designer, main memory and the
// microprogram stored as typing them in write mode stores them, the addressing clicked. The
// workbench is the one the student's typing leaves, to the last text. The run's state is the
// start-up state; the reference list, the listing (rebuilt), the About window, the trace window
// and the self-check's window (its lines as they were) stay open if they were. Refused,
// returning false and changing nothing, while the main window is disabled. Afterwards TakeWork
// gives back the work.
bool OpenWork(Workbench& bench, const Work& work);

} // namespace wb
