// Bytes decoded into a session of panel events, with every rule of the workbench checked after
// every event; a broken rule aborts with the rule and the last events.
#include "event_source.h"
#include "invariants.h"
#include "model_check.h"
#include "session.h"
#include "shell.h"
#include "student_source.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wb::robust;
    ByteChoices choices({data, size});
    wb::Workbench bench;
    wb::Panel1Click(bench);
    ModelTwin model;
    // The first byte chooses the source: random events, or a student's lessons.
    StudentSource student(choices);
    const bool lessons = choices.Below(4) == 0;
    RecentEvents recent(20);
    Observed before = Observe(bench);
    for (std::size_t i = 0; !bench.panel.exitRequested; ++i) {
        PanelEvent event = lessons ? student.Next(bench) : NextEvent(choices, bench);
        if (choices.Exhausted()) {
            break; // an event made of padding would only repeat itself
        }
        Observe(bench, before);
        Apply(bench, event);
        std::string failure = CheckEvent(before, event, bench);
        if (failure.empty()) {
            failure = model.Step(event, bench);
        }
        recent.Push(std::move(event));
        if (!failure.empty()) {
            std::fprintf(stderr, "broken after event #%zu: %s\nlast events:\n%s", i,
                         failure.c_str(), recent.Dump(i).c_str());
            std::abort();
        }
    }
    return 0;
}
