#pragma once

#include <ostream>
#include <span>
#include <string>

namespace runner {

// Exit statuses of microprogram-run.
inline constexpr int kAllPassed = 0;
inline constexpr int kCheckFailed = 1;
inline constexpr int kUnusable = 2; // a file could not be read, or the arguments are wrong

// The whole program on its arguments (without the program's name): reports on out, messages
// on err, the exit status as the result.
int RunnerMain(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace runner
