#pragma once

#include "workbench.h"

namespace wb {

// Run mode and step target, stepping forward and back, initial setting and reset.

enum class RunMode { None, Write, Execute };
enum class StepTarget { None, Micro, MainMemory };
RunMode CurrentRunMode(const Panel& panel);
StepTarget CurrentStepTarget(const Panel& panel);

void zapClick(Workbench& wb); // "Запись"
void vjpClick(Workbench& wb); // "Выполнение"
void mk0Click(Workbench& wb); // "МК"
void opClick(Workbench& wb);  // "ОП"
void ffClick(Workbench& wb);  // forward
void rewClick(Workbench& wb); // back
void nahClick(Workbench& wb); // initial setting
void sbClick(Workbench& wb);  // reset

} // namespace wb
