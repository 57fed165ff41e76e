#pragma once

// "Проверить" (F9): the student's work held against its file's checks, as the grader holds it.

#include "work_file.h"

#include <string>
#include <vector>

namespace wb {

// The lines of the window "Проверка" for a work and the file it came from: the work opened
// into a workbench of its own and run as microprogram-run runs it (GradeWork, with the file's
// run and checks), then one line per check, ✓ or ✗, naming what it checks in Russian ("RG A",
// "ОП[8]", "исход") with what was wanted and what was got and what the check means (its
// comment), the run's outcome and steps, and last "Проверок пройдено: N из M". A file that
// carries a task's test cases (the visible ones) has those lines for each case, after a line
// "Набор «имя»:", each case run on the case's data as microprogram-run --task runs it. Without
// checks, a line saying so and how they are written. UTF-8.
std::vector<std::string> SelfCheckLines(const Work& work, const WorkFile& file);

struct Workbench;

// "Проверить" for a workbench whose work is based on the file basis: the window "Проверка"
// (TForm9, modeless) opens, or comes to the front, with the lines for the work as it stands; the
// workbench is otherwise untouched. Refused, returning false, while the main window is disabled.
bool SelfCheck(Workbench& bench, const WorkFile& basis);

} // namespace wb
