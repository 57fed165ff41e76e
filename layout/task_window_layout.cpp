// The task's text, TForm10 ("Задание"): a modeless window read beside the main window, so it
// opens where it covers least of it.
#include "window_layout.h"

namespace wblayout {

namespace {

constexpr std::array kControls{
    Control{.kind = Kind::List,
            .name = "ListBox1",
            .place = {8, 8, 497, 233},
            .font = {Face::Sans, 11, false},
            .tab = 1,
            .lineHeight = 16,
            // Named as the window: the text is its one list, read only.
            .accessibleName = "Задание",
            .accessibleDescription = "Текст задания из начала его файла"},
    Control{.kind = Kind::PushButton,
            .name = "SpeedButton1",
            .caption = "Закрыть",
            .place = {8, 248, 497, 33},
            .font = {Face::Sans, 11, true},
            .flat = true},
};

} // namespace

const Window& TaskWindowLayout() {
    static constexpr Window window{
        .name = "TForm10",
        .title = "Задание",
        .titleBar = TitleBar::CloseOnly,
        .width = 513,
        .height = 289,
        .font = {Face::Sans, 11, false},
        .controls = kControls,
        .besideMain = true,
    };
    return window;
}

} // namespace wblayout
