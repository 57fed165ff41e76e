#include "main_menu.h"

#include "look.h"

#include <QEvent>
#include <QKeyEvent>

namespace wbui {

QKeySequence SequenceOf(std::string_view keys) {
    return QKeySequence::fromString(FromUtf8(keys), QKeySequence::PortableText);
}

QList<QKeySequence> SequencesOf(const wb::CommandRow& row) {
    QList<QKeySequence> keys{SequenceOf(row.keys)};
    if (!row.alsoKeys.empty()) {
        keys.append(SequenceOf(row.alsoKeys));
    }
    return keys;
}

bool IsMenuShortcut(const QKeyEvent& event) {
    const QKeySequence pressed(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier,
                                               static_cast<Qt::Key>(event.key())));
    for (const wb::CommandRow& row : wb::kCommands) {
        if (SequencesOf(row).contains(pressed)) {
            return true;
        }
    }
    return false;
}

bool MenuKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    if (!IsMenuShortcut(*static_cast<QKeyEvent*>(event))) {
        return false;
    }
    // An override left unaccepted sends the key to the shortcut map, that is to the menu,
    // which acts while the main window is enabled. A key that still arrives as a key press
    // is one the menu did not take: no other widget gets it either.
    event->ignore();
    return true;
}

} // namespace wbui
