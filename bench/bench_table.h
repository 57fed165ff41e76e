#pragma once

namespace wbbench {

// Checks that the core and the reference machine end their runs alike, runs the registered
// benchmarks, then prints under the title one line per benchmark (median of the repetitions:
// time per item and items per second) and, when both run-loop benchmarks ran, the core's time
// per microinstruction over the reference machine's for each timed program
// ("run-loop ratio, NAME: R"), measured in closely paired batches, which a shared machine's
// changing load disturbs far less than the repetitions of separate benchmarks, and last
// "run-loop ratio: R", the worst of them.
// Returns the program's exit status.
int RunBenchmarks(int argc, char** argv, const char* title);

} // namespace wbbench
