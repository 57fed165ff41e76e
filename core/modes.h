#pragma once

#include "workbench.h"

namespace wb {

// Run mode and step target, stepping forward and back, initial setting and reset.

enum class RunMode { None, Write, Execute };
enum class StepTarget { None, Micro, MainMemory };
RunMode CurrentRunMode(const Panel& panel);
StepTarget CurrentStepTarget(const Panel& panel);

void zapClick(Workbench& bench); // "Запись"
void vjpClick(Workbench& bench); // "Выполнение"
void mk0Click(Workbench& bench); // "МК"
void opClick(Workbench& bench);  // "ОП"
void ffClick(Workbench& bench);  // forward
void rewClick(Workbench& bench); // back
void nahClick(Workbench& bench); // initial setting
void sbClick(Workbench& bench);  // reset

} // namespace wb
