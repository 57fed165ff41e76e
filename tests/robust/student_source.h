#pragma once

#include "event_source.h"

#include <deque>
#include <variant>

namespace wb::robust {

// Events as a student makes them in a lesson: compose a microprogram of tens of words (loops
// over the counters, conditions that come true, both memory operations, stops) under one of the
// three addressing types, store it word by word in write mode, type the constants, fill main
// memory, design the conditions, then run it by ticks and by "Автомат", answer the error
// windows, and do it again. A few random events of NextEvent are mixed in, as slips.
class StudentSource {
public:
    explicit StudentSource(Choices& choices) : choices_(choices) {}
    PanelEvent Next(const Workbench& bench);

    // A box ticked or not, by clicking it (and the other box of its pair first).
    struct BoxGoal {
        Control box;
        bool ticked;
    };
    // ForcedNone: forced addressing with neither rule in force, which the shortcuts reach: every
    // step stays at its address, and a run repeats one word.
    enum class Addressing { Natural, ForcedTwo, ForcedOne, ForcedNone };
    struct AddressingGoal {
        Addressing type;
    };
    // The designer opened, its boxes clicked until they are these, "Принять".
    struct DesignGoal {
        std::array<SelectionGrid, kConditionCount> grids;
    };
    using Item = std::variant<PanelEvent, BoxGoal, AddressingGoal, DesignGoal>;

private:
    void PlanLesson(const Workbench& bench);
    void Type(Entry entry, unsigned value, int width);
    void ComposeAndStore();
    void Run();

    Choices& choices_;
    std::deque<Item> plan_;
    int attempts_ = 0; // clicks spent on the goal in front
    Addressing addressing_ = Addressing::Natural;
};

} // namespace wb::robust
