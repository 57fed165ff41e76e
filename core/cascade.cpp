// The change cascade: a text, tick or selection set by a rule runs that control's own rule at
// once, nested inside the rule that set it, as the window toolkit does for a user's change.
#include "workbench.h"

#include <algorithm>

namespace wb {

namespace {

void RunChangeRule(Workbench& wb, Entry entry) {
    switch (entry) {
    case Entry::Edit34:
        Edit34Change(wb);
        return;
    case Entry::Edit24:
        Edit24Change(wb);
        return;
    case Entry::Edit31:
        Edit31Change(wb);
        return;
    case Entry::Edit32:
        Edit32Change(wb);
        return;
    case Entry::Edit33:
        Edit33Change(wb);
        return;
    case Entry::Edit25:
        Edit25Change(wb);
        return;
    case Entry::Edit26:
        Edit26Change(wb);
        return;
    case Entry::Edit27:
        Edit27Change(wb);
        return;
    case Entry::Edit28:
        Edit28Change(wb);
        return;
    case Entry::Edit29:
        Edit29Change(wb);
        return;
    case Entry::Edit30:
        Edit30Change(wb);
        return;
    case Entry::Edit1:
    case Entry::Edit2:
    case Entry::Edit3:
    case Entry::Edit4:
    case Entry::Edit5:
    case Entry::Edit6:
    case Entry::Edit7:
    case Entry::Edit13:
    case Entry::Edit14:
    case Entry::Edit15:
    case Entry::Edit16:
        return; // views: the program writes them and never reads them
    }
}

bool* TickedFlag(Workbench& wb, Control box) {
    switch (box) {
    case Control::zap:
        return &wb.panel.zapTicked;
    case Control::vjp:
        return &wb.panel.vjpTicked;
    case Control::mk0:
        return &wb.panel.mk0Ticked;
    case Control::op:
        return &wb.panel.opTicked;
    case Control::one:
        return &wb.machine.addressing.oneAddress.ticked;
    case Control::two:
        return &wb.machine.addressing.twoAddress.ticked;
    default:
        return nullptr;
    }
}

void RunClickRule(Workbench& wb, Control box) {
    switch (box) {
    case Control::zap:
        zapClick(wb);
        return;
    case Control::vjp:
        vjpClick(wb);
        return;
    case Control::mk0:
        mk0Click(wb);
        return;
    case Control::op:
        opClick(wb);
        return;
    case Control::one:
        oneClick(wb);
        return;
    case Control::two:
        twoClick(wb);
        return;
    default:
        return;
    }
}

} // namespace

// The rule runs on every write, also when the text stays the same: after an automatic run the
// field texts may lag behind CurrentWord, and a write must still leave text and cells agreeing.
void SetEntryText(Workbench& wb, Entry entry, TextView text) {
    Text& stored = wb.panel.texts[Index(entry)];
    if (stored.size() == text.size()) {
        // The common rewrite, "0" over "1" and the like, in place.
        std::copy(text.begin(), text.end(), stored.begin());
    } else {
        stored.assign(text);
    }
    RunChangeRule(wb, entry);
}

void SetBoxTicked(Workbench& wb, Control box, bool ticked) {
    bool* flag = TickedFlag(wb, box);
    if (flag == nullptr || *flag == ticked) {
        return;
    }
    *flag = ticked;
    RunClickRule(wb, box);
}

void SelectRadio(Workbench& wb, Control radio) {
    AddressKind& kind = wb.machine.addressing.kind;
    if (radio == Control::est && kind != AddressKind::Natural) {
        kind = AddressKind::Natural;
        estClick(wb);
    } else if (radio == Control::prinud && kind != AddressKind::Forced) {
        kind = AddressKind::Forced;
        prinudClick(wb);
    }
}

} // namespace wb
