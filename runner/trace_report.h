#pragma once

// The trace of a file's run in the reports: the trace window's lines in the text report, and a
// "trace" array of one object per step in the JSON one.

#include "trace.h"

#include <string>
#include <vector>

namespace runner {

// A "trace" row, then the lines, each indented by two spaces.
void AppendTraceText(std::string& out, const std::vector<wb::TraceLine>& trace);
// ,"trace":[{...},...] with the facts of each step as values; a run's closing line is left out,
// its outcome being the report's own.
void AppendTraceJson(std::string& out, const std::vector<wb::TraceLine>& trace);

} // namespace runner
