// microprogram-run: runs workbench files and checks their results, for one file or a class.
#include "fd_output.h"
#include "runner_main.h"

#include <csignal>

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A reader that goes away (| head) is a failed write to report, not the end of the program:
    // the reports written to files are still written.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The report goes through a buffer of its own so that a failed write is seen and named.
    runner::FdOutput report(STDOUT_FILENO);
    std::ostream out(&report);
    if (report.error() != 0) {
        out.setstate(std::ios::badbit);
    }
    return runner::RunnerMain(args, std::cin, out, std::cerr);
}
