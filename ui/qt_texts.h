#pragma once

class QKeySequence;
class QMenu;

namespace wbui {

// Loads Qt's own Russian texts (context menus, standard buttons) from the distribution's
// translations, where Qt looks for them. Without them the standard texts stay English.
void LoadQtTexts();

// Drops from a standard menu (an entry's context menu) the shortcut hints that mean something
// else here: "Выделить всё Ctrl+A" would advertise the automatic run.
void DropForeignShortcutHints(QMenu& menu);

} // namespace wbui
