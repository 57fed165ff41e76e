#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace runner {

// Exit statuses of microprogram-run.
inline constexpr int kAllPassed = 0;  // every file was graded and passed
inline constexpr int kSomeFailed = 1; // a file failed a check or could not be read
// Nothing was graded or the report could not be written: wrong arguments, a checks file or a
// list that cannot be read, a failed write.
inline constexpr int kNotGraded = 2;

// The whole program on its arguments (without the program's name): a --files-from list "-" from
// in, reports on out, messages on err, the exit status as the result. Every write to out is
// checked; when out is an FdOutput its failure is named.
int RunnerMain(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err);

} // namespace runner
