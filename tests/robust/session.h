#pragma once

#include "panel_event.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wb::robust {

// The last few events of a session, for the report of a broken rule.
class RecentEvents {
public:
    explicit RecentEvents(std::size_t capacity) : events_(capacity) {}
    void Push(PanelEvent event);
    // One line per kept event, numbered from the session's start; the last one is `last`.
    std::string Dump(std::size_t last) const;

private:
    std::vector<PanelEvent> events_;
    std::size_t count_ = 0;
};

struct Failure {
    std::size_t index; // of the event after which a rule was broken
    std::string message;
};

// A fresh workbench after start-up, the events applied one by one, every rule checked after
// each and the work saved and reopened as often as a random session does: the first broken
// rule, or nothing.
std::optional<Failure> Replay(std::span<const PanelEvent> events);

// The rule of a failure message, without its details.
std::string_view RuleOf(std::string_view message);

// Drops ever smaller chunks of a failing sequence while what is left still fails the same way.
// failsAt(candidate) gives the index of the item after which the candidate fails, or nothing;
// a failing candidate is cut after that item. inTime() bounds the search.
template <typename T, typename FailsAt, typename InTime>
std::vector<T> ShrinkSequence(std::vector<T> items, FailsAt failsAt, InTime inTime) {
    for (std::size_t chunk = std::max<std::size_t>(items.size() / 2, 1); inTime();) {
        bool dropped = false;
        for (std::size_t at = 0; at < items.size() && inTime();) {
            std::vector<T> candidate = items;
            const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(at);
            candidate.erase(from,
                            from + static_cast<std::ptrdiff_t>(std::min(chunk, items.size() - at)));
            const std::optional<std::size_t> failure =
                candidate.empty() ? std::nullopt : failsAt(candidate);
            if (failure) {
                candidate.resize(*failure + 1);
                items = std::move(candidate);
                dropped = true;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1 && !dropped) {
            break;
        }
        if (!dropped) {
            chunk = std::max<std::size_t>(chunk / 2, 1);
        }
    }
    return items;
}

// A shorter sequence that still breaks the same rule: chunks are dropped while it does.
std::vector<PanelEvent> Shrink(std::vector<PanelEvent> events);

// One numbered line per event.
std::string Dump(std::span<const PanelEvent> events);

} // namespace wb::robust
