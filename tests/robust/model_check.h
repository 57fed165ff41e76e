#pragma once

#include "panel_event.h"
#include "reference_model.h"

#include <cstddef>
#include <string>

namespace wb::robust {

// The reference model run beside a workbench on the same events, the two compared after each:
// registers, counters, constants, main memory, microprogram memory, the address, the current
// word, StopFlag, every entry's text, every control's enabled and ticked state, the shown
// fields, the open windows, the designer's boxes and the listing's lines.
class ModelTwin {
public:
    ModelTwin() { model_.StartUp(); }

    // The model after start-up against the workbench after its own; empty when they agree.
    std::string Check(const Workbench& bench);
    // Gives the model the event the workbench was just given, then compares.
    std::string Step(const PanelEvent& event, const Workbench& bench);
    // Gives the model an event without comparing; Check compares when the caller is ready.
    void Give(const PanelEvent& event) {
        model_.Apply(event);
        ++events_;
    }
    // Gives the model the text the program just wrote into an entry of the workbench.
    std::string Write(Entry entry, const Text& text, const Workbench& bench);

    const reference::Model& Model() const { return model_; }

private:
    reference::Model model_;
    std::size_t events_ = 0;
};

// Where the workbench differs from the model, or empty. Microprogram memory and the listing
// are compared whole when the model rewrote them, else a part that moves on with sweep.
std::string DifferenceFromModel(const reference::Model& model, const Workbench& bench,
                                std::size_t sweep);

// The depth figures of a set of sessions, one line.
std::string DescribeDepth(const reference::Depth& depth);

} // namespace wb::robust
