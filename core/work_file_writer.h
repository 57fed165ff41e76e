#pragma once

// The writer of a workbench file (work_file.h): one function a statement, which the statement
// table (work_file_statements.h) names; each puts down every statement of its keyword.

#include "work.h"
#include "work_file.h"

namespace wb::work_file {

class Writer;

void WriteFormat(Writer& writer, const Work& work, const WorkFile& basis);
void WriteAddressing(Writer& writer, const Work& work, const WorkFile& basis);
void WriteConstant(Writer& writer, const Work& work, const WorkFile& basis);
void WriteConditionLine(Writer& writer, const Work& work, const WorkFile& basis);
void WriteMemory(Writer& writer, const Work& work, const WorkFile& basis);
void WriteWordLine(Writer& writer, const Work& work, const WorkFile& basis);
void WriteRun(Writer& writer, const Work& work, const WorkFile& basis);
void WriteCheckLine(Writer& writer, const Work& work, const WorkFile& basis);
void WriteCases(Writer& writer, const Work& work, const WorkFile& basis);

} // namespace wb::work_file
