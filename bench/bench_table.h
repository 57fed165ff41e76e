#pragma once

namespace wbbench {

// Checks that the core and the reference machine end the sample run alike, runs the registered
// benchmarks, then prints under the title one line per benchmark (median of the repetitions:
// time per item and items per second) and, when both run-loop benchmarks ran,
// "run-loop ratio: R": the core's time per microinstruction over the reference machine's,
// measured again in closely paired batches, which a shared machine's changing load disturbs
// far less than the repetitions of separate benchmarks.
// Returns the program's exit status.
int RunBenchmarks(int argc, char** argv, const char* title);

} // namespace wbbench
