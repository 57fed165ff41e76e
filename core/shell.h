#pragma once

#include "workbench.h"

namespace wb {

// Start-up, the secondary windows' openers and closers, and exit.

void Panel1Click(Workbench& wb);       // the main window's first showing
void SpeedButton1Click(Workbench& wb); // reference list
void SpeedButton2Click(Workbench& wb); // microprogram memory listing
void SpeedButton3Click(Workbench& wb); // condition designer
void SpeedButton4Click(Workbench& wb); // About
void Button1Click(Workbench& wb);      // "Выход"

// The error windows' "OK", and the designer's "Принять".
void ErrorOkClick(Workbench& wb, Window window);
void DesignerButton1Click(Workbench& wb);

} // namespace wb
