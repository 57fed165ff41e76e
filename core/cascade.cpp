#include "cascade.h"

namespace wb {

// The rule runs on every write, also when the text stays the same: after an automatic run the
// field texts may lag behind CurrentWord, and a write must still leave text and cells agreeing.
void SetEntryText(Workbench& bench, Entry entry, TextView text) {
    bench.panel.texts_[Index(entry)].assign(text);
    InfoOf(entry).change(bench);
}

void SetBoxTicked(Workbench& bench, Control box, bool ticked) {
    const ControlInfo& info = InfoOf(box);
    bool* flag = info.option != nullptr   ? &(bench.machine.addressing.*info.option).ticked
                 : info.ticked != nullptr ? &(bench.panel.*info.ticked)
                                          : nullptr;
    if (flag == nullptr || *flag == ticked) {
        return;
    }
    *flag = ticked;
    info.rule(bench);
}

void SelectRadio(Workbench& bench, Control radio) {
    const ControlInfo& info = InfoOf(radio);
    AddressKind& kind = bench.machine.addressing.kind;
    if (info.selects == AddressKind::None || kind == info.selects) {
        return;
    }
    kind = info.selects;
    info.rule(bench);
}

} // namespace wb
