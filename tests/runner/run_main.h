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

inline Printed Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runner::RunnerMain(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace runnertest
