#pragma once

#include "commands.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <string_view>

class QKeyEvent;

namespace wbui {

// The main window's menu, whose items are never shown: it exists for its keyboard shortcuts, one
// action per row of the command table (wb::kCommands).

// A key of the command table as Qt reads it.
QKeySequence SequenceOf(std::string_view keys);

// A row's keys on the desktop: its key and its second one (the browser's binding is the page's).
QList<QKeySequence> SequencesOf(const wb::CommandRow& row);

// Whether a key event is one of the command table's keys.
bool IsMenuShortcut(const QKeyEvent& event);

// Installed on the application: no widget may claim the menu's keys. An entry would otherwise
// take Ctrl+A (and, under X11, Ctrl+U and Ctrl+D) for its own editing, and a window in front
// would act on keys the disabled main window must not see.
class MenuKeyGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace wbui
