#pragma once

// The history of a session's work: every state the workbench has been in after a step of work,
// to go back and forth through. Only the present state is held whole, as bytes; each step keeps
// what it changed in them, so a long session costs little and an undo rewrites a few bytes.
// Which secondary windows are open is not the history's: a step back leaves them as they are.

#include "workbench.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace wb {

// The lines [start, end) of a trace that belong to a state.
struct TraceSpan {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    friend bool operator==(const TraceSpan&, const TraceSpan&) = default;
};

class History {
public:
    // The parts of the state, each kept as its own bytes.
    static constexpr std::size_t kMicroBlocks = 16;
    static constexpr std::size_t kParts = 3 + kMicroBlocks + kEntryCount;
    using Parts = std::array<std::string, kParts>;

    // A new history whose only state is the workbench as it is.
    void Start(const Workbench& bench, TraceSpan span);
    // The workbench as it is now becomes the state after the present one, and the states that
    // could be redone are dropped. typing names the entry a step of typing typed in: it joins
    // the step before when that was typing in the same entry, with nothing undone between.
    // Returns false, taking no step, when neither the workbench nor the span has changed and
    // force is not set.
    bool Commit(const Workbench& bench, TraceSpan span, int typing = -1, bool force = false);
    // Forgets the oldest state, which no undo reaches then; false when it is the present one.
    bool DropOldest();
    // Puts the workbench into the state before or after the present one; false at either end.
    bool Undo(Workbench& bench);
    bool Redo(Workbench& bench);
    // Puts the workbench into the state at position (0 to Size()) at once, as that many undos
    // or redos would, the state's bytes decoded once; false when position is past the end.
    bool GoTo(std::size_t position, Workbench& bench);
    // The step of typing, if the last step is one, takes no more typing.
    void EndTyping() { joinable_ = false; }

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Size() const { return steps_.size(); }
    TraceSpan SpanAt(std::size_t position) const {
        return position == 0 ? startSpan_ : steps_[position - 1].span;
    }
    TraceSpan Span() const { return SpanAt(position_); }
    // The memory the history holds, in bytes.
    std::size_t Bytes() const;

    // The state's parts as bytes, and back into a workbench (its open windows untouched).
    static Parts Encode(const Workbench& bench);
    static void Decode(const Parts& parts, Workbench& bench);

private:
    struct Step {
        std::string change; // the parts' changes, for both directions
        TraceSpan span;
        int typing = -1;
    };

    Parts present_;
    TraceSpan startSpan_;
    // A deque: the oldest steps are dropped at the front (Story's bound).
    std::deque<Step> steps_;
    std::size_t position_ = 0;
    bool joinable_ = false;
};

} // namespace wb
