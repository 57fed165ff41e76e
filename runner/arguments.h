#pragma once

#include "checks.h"
#include "run_result.h"

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace runner {

// The command line, understood. Options and files come in any order.
struct Arguments {
    bool help = false;
    bool version = false;
    bool json = false;
    RunPlan plan;
    std::vector<Check> expectations;     // from --expect, in order
    std::vector<std::string> checkFiles; // from --checks, read before any file runs
    std::vector<std::string> fileLists;  // from --files-from, "-" for standard input
    std::vector<std::string> files;      // files and folders, in order
};

// Why the command line is unusable, naming the argument at fault, in Russian.
struct ArgumentError {
    std::string message;
};

inline constexpr unsigned kMaxTicks = 1'000'000;

// args without the program's name. -h or --help anywhere before "--" asks for the help alone,
// whatever else the line holds.
std::variant<Arguments, ArgumentError> ParseArguments(std::span<const std::string> args);

// The text of --help.
std::string_view UsageText();

} // namespace runner
