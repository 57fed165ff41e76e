/*
 * Translates outcomes to words and back, with the words spelled only in OutcomeWord; the way back
 * compares against its results.
 */
#include "outcome.h"

#include <array>

namespace runner {

namespace {
// A new outcome must be added here as well as to the switch, or its word could be printed but not
// read back.
constexpr std::array kOutcomes{Outcome::EndAddress, Outcome::Stopped, Outcome::EndlessLoop,
                               Outcome::InvalidCommand, Outcome::Ticks};
} // namespace

std::string_view OutcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::EndAddress:
        return "end-address";
    case Outcome::Stopped:
        return "stopped";
    case Outcome::EndlessLoop:
        return "endless-loop";
    case Outcome::InvalidCommand:
        return "invalid-command";
    case Outcome::Ticks:
        return "ticks";
    }
    return "";
}

std::optional<Outcome> OutcomeFromWord(std::string_view word) {
    for (Outcome outcome : kOutcomes) {
        if (OutcomeWord(outcome) == word) {
            return outcome;
        }
    }
    return std::nullopt;
}

} // namespace runner
