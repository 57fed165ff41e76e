#pragma once

#include <optional>
#include <string_view>

namespace runner {

// How a run of one file ended: the four ends of an automatic run, or all the ticks asked for.
enum class Outcome { EndAddress, Stopped, EndlessLoop, InvalidCommand, Ticks };

// The word by which reports and checks name an outcome ("end-address", "stopped", …).
std::string_view OutcomeWord(Outcome outcome);
std::optional<Outcome> OutcomeFromWord(std::string_view word);

} // namespace runner
