#pragma once

#include "panel_event.h"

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
// each: the first broken rule, or nothing.
std::optional<Failure> Replay(std::span<const PanelEvent> events);

// The rule of a failure message, without its details.
std::string_view RuleOf(std::string_view message);

// A shorter sequence that still breaks the same rule: chunks are dropped while it does.
std::vector<PanelEvent> Shrink(std::vector<PanelEvent> events);

// One numbered line per event.
std::string Dump(std::span<const PanelEvent> events);

} // namespace wb::robust
