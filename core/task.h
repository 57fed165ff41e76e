#pragma once

// The task of an assignment: its text is the file's head comment, shown in the modeless window
// "Задание" (TForm10) when the task is opened, and again by its key (F4) and its menu item.

#include "file_session.h"

#include <string>
#include <vector>

namespace wb {

struct Workbench;

// Whether a file is a task: it holds an assignment (a run or checks to be graded by).
bool IsTask(const WorkFile& file);

// The lines of "Задание": the head comment of the session's file, each line without its "#"
// and the blank after it, control characters escaped; the blank lines between kept, those at
// either end dropped. A new work, or a file without a head comment, has one line saying so.
std::vector<std::string> TaskLines(const FileSession& session);

// "Задание" opens, or comes to the front, with the lines of the session's file. Refused,
// returning false, while the main window is disabled.
bool ShowTask(Workbench& bench, const FileSession& session);

// After a file was opened: a task shows its text, any other file closes the window.
void ShowTaskOfOpenedFile(Workbench& bench, const FileSession& session);

} // namespace wb
