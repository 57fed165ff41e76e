#pragma once

#include "panel.h"
#include "user_events.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

namespace wb {

// The editions' commands that keep the work in files, and the self-check against its file's
// checks: the windows (and the page) carry them out.
enum class FileCommand { Open, Save, SaveAs, Check, Task };

// The story of a run: undo and redo of the steps of work, the trace window, the marking of
// what the last step changed, and the diagram that shows the last step ("Схема").
enum class StoryCommand { Undo, Redo, Trace, Marking, Diagram };

// What a command's key or menu item does: a shortcut of the invisible main menu (the core's
// PressShortcut), a file or story command, or a click of a main-window control that Tab passes
// over and no menu item stands for.
using CommandAction = std::variant<Shortcut, FileCommand, StoryCommand, Control>;

// One handler per kind of command for std::visit: a kind left without one does not compile.
template <class... Handlers> struct EachKind : Handlers... { using Handlers::operator()...; };
template <class... Handlers> EachKind(Handlers...) -> EachKind<Handlers...>;

// One command of the workbench with everything the editions and the guides say about it.
struct CommandRow {
    CommandAction action;
    std::string_view caption; // the menu item, UTF-8
    // As a key sequence's portable text writes it: "Ctrl+T", "Shift+F2", "Ctrl+Shift+S".
    std::string_view keys;
    std::string_view alsoKeys{};    // a second key in both editions, or empty
    std::string_view browserKeys{}; // the page's binding where a browser keeps `keys` for itself
    std::string_view does{};        // what the command does, as the students' key table says it
};

// The rows of each kind stand in the order of their enum, and the count of each enum is the
// count of its rows (static_asserts in commands.cpp).
inline constexpr auto kCommands = std::to_array<CommandRow>({
    {Shortcut::CtrlT, "Такт", "Ctrl+T", "", "Alt+T", "«Такт»"},
    {Shortcut::CtrlU, "Вперед", "Ctrl+U", "", "", "«Вперед»"},
    {Shortcut::CtrlD, "Назад", "Ctrl+D", "", "", "«Назад»"},
    {Shortcut::CtrlA, "Автомат", "Ctrl+A", "", "", "«Автомат»"},
    {Shortcut::CtrlR, "Сброс", "Ctrl+R", "", "", "«Сброс»"},
    {Shortcut::F1, "Список микрокоманд", "F1", "", "", "«Список микрокоманд»"},
    {Shortcut::CtrlM, "Листинг памяти", "Ctrl+M", "", "", "«Листинг памяти МК»"},
    {Shortcut::CtrlL, "Формирование логических условий", "Ctrl+L", "", "",
     "«Формирование логических условий»"},
    {Shortcut::ShiftF1, "Естественная адресация", "Shift+F1", "", "", "естественная адресация"},
    // "Принудительна": the workbench's own spelling of this item, kept as it has always been.
    {Shortcut::ShiftF2, "Принудительна адресация", "Shift+F2", "", "", "принудительная адресация"},
    {Shortcut::ShiftF3, "Принудительная с одним адресом", "Shift+F3", "", "",
     "принудительная, «с одним адресом»"},
    {Shortcut::ShiftF4, "Принудительная с двумя адресами", "Shift+F4", "", "",
     "принудительная, «с двумя адресами»"},
    {Shortcut::CtrlQ, "Выход", "Ctrl+Q", "", "Alt+Q", "«Выход»"},
    {FileCommand::Open, "Открыть…", "Ctrl+O", "", "", "«Открыть…»: открыть файл"},
    {FileCommand::Save, "Сохранить", "Ctrl+S", "", "", "«Сохранить»: в тот же файл"},
    {FileCommand::SaveAs, "Сохранить как…", "Ctrl+Shift+S", "", "",
     "«Сохранить как…»: под другим именем"},
    {StoryCommand::Undo, "Отменить", "Ctrl+Z", "", "", "отменить последний шаг работы"},
    {StoryCommand::Redo, "Повторить", "Ctrl+Shift+Z", "Ctrl+Y", "", "повторить его"},
    {StoryCommand::Trace, "Журнал выполнения", "Ctrl+J", "", "", "«Журнал выполнения»"},
    // F6: no entry and no other command of the workbench takes it.
    {StoryCommand::Marking, "Отметка изменений", "F6", "", "", "подсветка изменений: выкл./вкл."},
    // F8: no entry, no other command and neither browser takes it.
    {StoryCommand::Diagram, "Схема", "F8", "", "", "«Схема»: путь последнего шага по автоматам"},
    {FileCommand::Check, "Проверить", "F9", "", "", "«Проверить»: работа по проверкам её файла"},
    // F4: neither a browser nor the desktop keeps it (F8 is the diagram's).
    {FileCommand::Task, "Задание", "F4", "", "", "окно «Задание»: текст задания"},
    // The About window's strip along the main window's foot.
    {Control::SpeedButton4, "О программе", "Ctrl+I", "", "", "окно «О программе»"},
});

template <class Kind> constexpr int CountOf() {
    int count = 0;
    for (const CommandRow& row : kCommands) {
        count += std::holds_alternative<Kind>(row.action) ? 1 : 0;
    }
    return count;
}

inline constexpr int kShortcutCount = CountOf<Shortcut>();
inline constexpr int kFileCommandCount = CountOf<FileCommand>();
inline constexpr int kStoryCommandCount = CountOf<StoryCommand>();

// The row of a command, or nullptr for a control that has no key.
template <class Kind> constexpr const CommandRow* RowOf(Kind action) {
    for (const CommandRow& row : kCommands) {
        // std::get_if is no constant expression in every standard library yet.
        if (std::holds_alternative<Kind>(row.action) && std::get<Kind>(row.action) == action) {
            return &row;
        }
    }
    return nullptr;
}

// The key of a shortcut as the guides, the page and the session dumps write it.
constexpr std::string_view KeysOf(Shortcut shortcut) {
    return RowOf(shortcut)->keys;
}

// A control's own key, or empty.
constexpr std::string_view KeysOf(Control control) {
    const CommandRow* row = RowOf(control);
    return row == nullptr ? std::string_view() : row->keys;
}

// The row one of whose keys (its key, its second one, or its binding in a browser) is `keys`.
const CommandRow* RowOfKeys(std::string_view keys);

} // namespace wb
