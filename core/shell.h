#pragma once

#include "workbench.h"

namespace wb {

// Start-up, the secondary windows' openers and closers, and exit.

void Panel1Click(Workbench& bench);       // the main window's first showing
void SpeedButton1Click(Workbench& bench); // reference list
void SpeedButton2Click(Workbench& bench); // microprogram memory listing
void SpeedButton3Click(Workbench& bench); // condition designer
void SpeedButton4Click(Workbench& bench); // About
void Button1Click(Workbench& bench);      // "Выход"

// The trace window ("Журнал выполнения", Ctrl+J): modeless, brought to the front when open;
// only while the main window is enabled.
void OpenTrace(Workbench& bench);
// The diagram of the two units ("Схема", F8): modeless likewise.
void OpenDiagram(Workbench& bench);

// The error windows' "OK", and the designer's "Принять".
void ErrorOkClick(Workbench& bench, Window window);
void DesignerButton1Click(Workbench& bench);

} // namespace wb
