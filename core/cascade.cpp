#include "cascade.h"

namespace wb {

// The rule runs on every write, also when the text stays the same: after an automatic run the
// field texts may lag behind CurrentWord, and a write must still leave text and cells agreeing.
void SetEntryText(Workbench& wb, Entry entry, TextView text) {
    wb.panel.texts_[Index(entry)].assign(text);
    InfoOf(entry).change(wb);
}

void SetBoxTicked(Workbench& wb, Control box, bool ticked) {
    const ControlInfo& info = InfoOf(box);
    bool* flag = info.option != nullptr   ? &(wb.machine.addressing.*info.option).ticked
                 : info.ticked != nullptr ? &(wb.panel.*info.ticked)
                                          : nullptr;
    if (flag == nullptr || *flag == ticked) {
        return;
    }
    *flag = ticked;
    info.rule(wb);
}

void SelectRadio(Workbench& wb, Control radio) {
    const ControlInfo& info = InfoOf(radio);
    AddressKind& kind = wb.machine.addressing.kind;
    if (info.selects == AddressKind::None || kind == info.selects) {
        return;
    }
    kind = info.selects;
    info.rule(wb);
}

} // namespace wb
