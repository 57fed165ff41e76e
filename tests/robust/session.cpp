/*
 * Replays a list of panel events on a fresh workbench beside its model twin, and cuts a failing
 * list down to a shorter one. Replay stops at the first broken rule and gives the event's index
 * with the message; Shrink runs it again on each candidate and takes the message's rule part as
 * the identity of the failure. RecentEvents stands apart from both: a ring of the latest events,
 * printed in the same line form as a full dump.
 */
#include "session.h"

#include "shell.h"

#include "invariants.h"
#include "model_check.h"
#include "saved_work.h"

#include <algorithm>

namespace wb::robust {

namespace {

std::string Line(std::size_t index, const PanelEvent& event) {
    return "  #" + std::to_string(index) + " " + Describe(event) + "\n";
}

} // namespace

// The capacity must be at least 1, as the slot is taken modulo the size. The count runs on past
// it, so a new event overwrites the oldest.
void RecentEvents::Push(PanelEvent event) {
    events_[count_ % events_.size()] = std::move(event);
    ++count_;
}

std::string RecentEvents::Dump(std::size_t last) const {
    const std::size_t kept = std::min(count_, events_.size());
    std::string text;
    for (std::size_t i = count_ - kept; i < count_; ++i) {
        // With capacity 3, five events pushed and last = 4, i runs 2..4: the numbers are 2, 3, 4
        // and the slots 2, 0, 1.
        text += Line(last + 1 - (count_ - i), events_[i % events_.size()]);
    }
    return text;
}

std::optional<Failure> Replay(std::span<const PanelEvent> events) {
    Workbench bench;
    Panel1Click(bench);
    if (std::string f = CheckState(bench); !f.empty()) {
        return Failure{0, "after start-up: " + f};
    }
    ModelTwin model;
    if (std::string f = model.Check(bench); !f.empty()) {
        return Failure{0, "after start-up: " + f};
    }
    Observed before = Observe(bench);
    std::optional<WorkFile> saved;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The snapshot has to precede Apply, since CheckEvent judges the event by comparing the
        // bench with it.
        Observe(bench, before);
        Apply(bench, events[i]);
        if (std::string f = CheckEvent(before, events[i], bench); !f.empty()) {
            return Failure{i, f};
        }
        if (std::string f = model.Step(events[i], bench); !f.empty()) {
            return Failure{i, f};
        }
        if (SaveDue(i)) {
            if (std::string f = SaveAndReopen(bench, model.Model(), saved); !f.empty()) {
                return Failure{i, f};
            }
        }
    }
    return std::nullopt;
}

// A message without ": " is its own rule, as find then gives npos. All failures of SaveAndReopen
// share the rule "the saved work".
std::string_view RuleOf(std::string_view message) {
    return message.substr(0, message.find(": "));
}

std::vector<PanelEvent> Shrink(std::vector<PanelEvent> events) {
    const std::optional<Failure> first = Replay(events);
    if (!first) {
        return events;
    }
    const std::string rule(RuleOf(first->message));
    events.resize(first->index + 1);
    const auto failsAt = [&rule](const std::vector<PanelEvent>& candidate) {
        // A candidate that breaks a different rule counts as not failing, so the search cannot
        // drift to another failure.
        const std::optional<Failure> failure = Replay(candidate);
        return failure && RuleOf(failure->message) == rule
                   ? std::optional<std::size_t>(failure->index)
                   : std::nullopt;
    };
    // No time limit is set: the search ends once a pass with chunks of one event drops nothing.
    return ShrinkSequence(std::move(events), failsAt, [] { return true; });
}

std::string Dump(std::span<const PanelEvent> events) {
    std::string text;
    for (std::size_t i = 0; i < events.size(); ++i) {
        text += Line(i, events[i]);
    }
    return text;
}

} // namespace wb::robust
