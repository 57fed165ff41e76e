#include "main_menu.h"

#include "look.h"
#include "window_layout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace wbui {

const std::array<MenuItem, wb::kShortcutCount>& MenuItems() {
    using wb::Shortcut;
    static const std::array<MenuItem, wb::kShortcutCount> items{{
        {"Такт", Qt::CTRL | Qt::Key_T, Shortcut::CtrlT},
        {"Вперед", Qt::CTRL | Qt::Key_U, Shortcut::CtrlU},
        {"Назад", Qt::CTRL | Qt::Key_D, Shortcut::CtrlD},
        {"Автомат", Qt::CTRL | Qt::Key_A, Shortcut::CtrlA},
        {"Сброс", Qt::CTRL | Qt::Key_R, Shortcut::CtrlR},
        {"Список микрокоманд", QKeyCombination(Qt::Key_F1), Shortcut::F1},
        {"Листинг памяти", Qt::CTRL | Qt::Key_M, Shortcut::CtrlM},
        {"Формирование логических условий", Qt::CTRL | Qt::Key_L, Shortcut::CtrlL},
        {"Естественная адресация", Qt::SHIFT | Qt::Key_F1, Shortcut::ShiftF1},
        // "Принудительна": the workbench's own spelling of this item, kept as it has always been.
        {"Принудительна адресация", Qt::SHIFT | Qt::Key_F2, Shortcut::ShiftF2},
        {"Принудительная с одним адресом", Qt::SHIFT | Qt::Key_F3, Shortcut::ShiftF3},
        {"Принудительная с двумя адресами", Qt::SHIFT | Qt::Key_F4, Shortcut::ShiftF4},
        {"Выход", Qt::CTRL | Qt::Key_Q, Shortcut::CtrlQ},
    }};
    return items;
}

const std::array<FileMenuItem, kFileCommandCount>& FileMenuItems() {
    static const std::array<FileMenuItem, kFileCommandCount> items{{
        {"Открыть…", Qt::CTRL | Qt::Key_O, FileCommand::Open},
        {"Сохранить", Qt::CTRL | Qt::Key_S, FileCommand::Save},
        {"Сохранить как…", Qt::CTRL | Qt::SHIFT | Qt::Key_S, FileCommand::SaveAs},
        {"Проверить", QKeyCombination(Qt::Key_F9), FileCommand::Check},
    }};
    return items;
}

const std::array<StoryMenuItem, kStoryCommandCount>& StoryMenuItems() {
    constexpr QKeyCombination kNone(Qt::Key_unknown);
    static const std::array<StoryMenuItem, kStoryCommandCount> items{{
        {"Отменить", Qt::CTRL | Qt::Key_Z, kNone, StoryCommand::Undo},
        {"Повторить", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, StoryCommand::Redo},
        {"Журнал выполнения", Qt::CTRL | Qt::Key_J, kNone, StoryCommand::Trace},
        // F6: no entry and no other command of the workbench takes it.
        {"Отметка изменений", QKeyCombination(Qt::Key_F6), kNone, StoryCommand::Marking},
        // F8: taken by no entry, no other command, and neither browser.
        {"Схема", QKeyCombination(Qt::Key_F8), kNone, StoryCommand::Diagram},
    }};
    return items;
}

bool IsMenuShortcut(const QKeyEvent& event) {
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier,
                                  static_cast<Qt::Key>(event.key()));
    for (const MenuItem& item : MenuItems()) {
        if (item.keys == pressed) {
            return true;
        }
    }
    for (const FileMenuItem& item : FileMenuItems()) {
        if (item.keys == pressed) {
            return true;
        }
    }
    for (const StoryMenuItem& item : StoryMenuItems()) {
        const bool hasAlternative = item.alternative != QKeyCombination(Qt::Key_unknown);
        if (item.keys == pressed || (hasAlternative && item.alternative == pressed)) {
            return true;
        }
    }
    for (const wblayout::Control& row : wblayout::MainWindowLayout().controls) {
        if (!row.key.empty() && QKeySequence(FromUtf8(row.key)) == QKeySequence(pressed)) {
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
