#pragma once

#include "checks.h"
#include "run_result.h"

#include <optional>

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
    // --start and --ticks; each one given replaces what a file's own run statements say.
    wb::RunPlan plan;
    bool startGiven = false;
    // Any --expect or --checks replaces every file's own checks.
    std::vector<wb::Check> expectations; // from --expect, in order
    std::vector<std::string> checkFiles; // from --checks, read before any file runs
    std::vector<std::string> fileLists;  // from --files-from, "-" for standard input
    std::vector<std::string> nulLists;   // from --files-from0: names ended by NUL bytes
    // --task: the instructor's task files whose cases grade every file, in order.
    std::vector<std::string> taskFiles;
    bool hideWanted = false;        // --hide-wanted
    std::vector<std::string> files; // files and folders, in order
    // Reports for other programs, written once every file is graded.
    std::optional<std::string> junitFile; // --junit
    std::optional<std::string> csvFile;   // --csv
};

// Why the command line is unusable, naming the argument at fault, in Russian.
struct ArgumentError {
    std::string message;
};

// args without the program's name. -h or --help anywhere before "--" asks for the help alone,
// whatever else the line holds.
std::variant<Arguments, ArgumentError> ParseArguments(std::span<const std::string> args);

// The text of --help.
std::string_view UsageText();

} // namespace runner
