// microprogram-run: runs workbench files and checks their results, for one file or a class.
#include "runner_main.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runner::RunnerMain(args, std::cout, std::cerr);
}
