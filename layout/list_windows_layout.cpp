// The two windows that are one list read only, with "Закрыть" under it: the self-check's
// results, TForm9, and the task's text, TForm10 ("Задание"). They differ only in what this
// table's rows say; the list is named as its window, as it is the window's one content.
#include "window_layout.h"

namespace wblayout {

namespace {

struct ListWindow {
    std::string_view name;
    std::string_view title;
    std::string_view listSays; // the list's accessible description
    // The task's text is read beside the main window, so it opens where it covers least of it.
    bool besideMain = false;
};

constexpr ListWindow kCheck{
    .name = "TForm9", .title = "Проверка", .listSays = "Результаты проверок работы"};
constexpr ListWindow kTask{.name = "TForm10",
                           .title = "Задание",
                           .listSays = "Текст задания из начала его файла",
                           .besideMain = true};

constexpr std::array<Control, 2> ControlsOf(const ListWindow& list) {
    return {{
        Control{.kind = Kind::List,
                .name = "ListBox1",
                .place = {8, 8, 497, 233},
                .font = {Face::Sans, 11, false},
                .tab = 1,
                .lineHeight = 16,
                .accessibleName = list.title,
                .accessibleDescription = list.listSays},
        Control{.kind = Kind::PushButton,
                .name = "SpeedButton1",
                .caption = "Закрыть",
                .place = {8, 248, 497, 33},
                .font = {Face::Sans, 11, true},
                .flat = true},
    }};
}

constexpr Window WindowOf(const ListWindow& list, std::span<const Control> controls) {
    return {
        .name = list.name,
        .title = list.title,
        .titleBar = TitleBar::CloseOnly,
        .width = 513,
        .height = 289,
        .font = {Face::Sans, 11, false},
        .controls = controls,
        .besideMain = list.besideMain,
    };
}

constexpr std::array kCheckControls = ControlsOf(kCheck);
constexpr std::array kTaskControls = ControlsOf(kTask);

} // namespace

const Window& CheckWindowLayout() {
    static constexpr Window window = WindowOf(kCheck, kCheckControls);
    return window;
}

const Window& TaskWindowLayout() {
    static constexpr Window window = WindowOf(kTask, kTaskControls);
    return window;
}

} // namespace wblayout
