// Runs one of the measured operations a given number of times, for an instruction counter
// (valgrind --tool=callgrind) to count: `counted_runs run|reference|tick N`. Two counts with
// different N give the instructions of one run, free of the start-up's.
#include "auto_run.h"
#include "reference_machine.h"
#include "sample_program.h"
#include "tick.h"
#include "workbench.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: counted_runs run|reference|tick N\n");
        return 2;
    }
    const std::string_view what = argv[1];
    const int n = std::atoi(argv[2]);
    wb::Workbench workbench = wbbench::PreparedWorkbench();
    wbbench::ReferenceMachine machine = wbbench::ReferenceMachine::From(workbench.machine);
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) {
        if (what == "run") {
            workbench.machine.MicroAddress = 0;
            sum += static_cast<unsigned>(wb::RunAutomatic(workbench));
        } else if (what == "reference") {
            machine.address = 0;
            sum += static_cast<unsigned>(wbbench::RunReference(machine));
        } else if (what == "tick") {
            // The sample from address 0 to its "(СТОП)", a tick at a time.
            workbench.machine.MicroAddress = 0;
            for (int tick = 0; tick < wbbench::kCountingLoopSteps; ++tick) {
                wb::taktClick(workbench);
            }
            sum += workbench.machine.MicroAddress;
        } else {
            std::fprintf(stderr, "counted_runs: unknown operation %s\n", argv[1]);
            return 2;
        }
    }
    std::printf("%u\n", sum);
    return 0;
}
