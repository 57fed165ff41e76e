#pragma once

#include "user_events.h"

#include <QKeyCombination>
#include <QObject>

#include <array>

class QKeyEvent;

namespace wbui {

// The main window's menu, whose items are never shown: it exists for its keyboard shortcuts.
struct MenuItem {
    const char* caption; // UTF-8
    QKeyCombination keys;
    wb::Shortcut shortcut;
};

const std::array<MenuItem, wb::kShortcutCount>& MenuItems();

// The items of the same menu that keep the work in files; the windows carry them out.
enum class FileCommand {
    Open,
    Save,
    SaveAs,
    // The work held against its file's checks (F9).
    Check,
};
struct FileMenuItem {
    const char* caption; // UTF-8
    QKeyCombination keys;
    FileCommand command;
};
inline constexpr int kFileCommandCount = 4;

const std::array<FileMenuItem, kFileCommandCount>& FileMenuItems();

// The items of the story of a run: undo and redo of the steps of work, the trace window and the
// marking of what the last step changed, and the diagram that shows the last step. Redo has a
// second key.
enum class StoryCommand { Undo, Redo, Trace, Marking, Diagram };
struct StoryMenuItem {
    const char* caption; // UTF-8
    QKeyCombination keys;
    QKeyCombination alternative; // Qt::Key_unknown for none
    StoryCommand command;
};
inline constexpr int kStoryCommandCount = 5;

const std::array<StoryMenuItem, kStoryCommandCount>& StoryMenuItems();

// Whether a key event is one of the menu's shortcuts: the file and story items' included, and
// the keys of the main window's controls.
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
