// The self-check's results, TForm9: a modeless window beside the main window.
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
            // Named as the window: the results are its one list.
            .accessibleName = "Проверка",
            .accessibleDescription = "Результаты проверок работы"},
    Control{.kind = Kind::PushButton,
            .name = "SpeedButton1",
            .caption = "Закрыть",
            .place = {8, 248, 497, 33},
            .font = {Face::Sans, 11, true},
            .flat = true},
};

} // namespace

const Window& CheckWindowLayout() {
    static constexpr Window window{
        .name = "TForm9",
        .title = "Проверка",
        .titleBar = TitleBar::CloseOnly,
        .width = 513,
        .height = 289,
        .font = {Face::Sans, 11, false},
        .controls = kControls,
    };
    return window;
}

} // namespace wblayout
