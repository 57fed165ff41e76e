#pragma once

// The runner's whole program on a command line, with what it printed.
#include "runner_main.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace runnertest {

struct Printed {
    int status;
    std::string out;
    std::string err;
};

// input is what a --files-from list "-" reads.
inline Printed Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runner::RunnerMain(args, in, out, err);
    return {status, out.str(), err.str()};
}

} // namespace runnertest
