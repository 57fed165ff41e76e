// The trace of the run, TForm8: every microinstruction performed since the last reset, initial
// setting or file opened, one line each.
#include "window_layout.h"

namespace wblayout {

namespace {

constexpr std::array kControls{
    Control{.kind = Kind::List,
            .name = "ListBox1",
            .place = {8, 8, 744, 384},
            .font = {Face::Fixed, 11, false},
            .tab = 1,
            .lineHeight = 14,
            .model = true,
            .resize = Resize::Grows,
            .accessibleName = "Журнал выполнения"},
    Control{.kind = Kind::Label,
            .caption = "Enter или двойной щелчок по строке — вернуться к состоянию после неё",
            .place = {8, 396, 744, 20},
            .align = Align::Left,
            .resize = Resize::FollowsBottom},
};

} // namespace

const Window& TraceWindowLayout() {
    static constexpr Window window{
        .name = "TForm8",
        .title = "Журнал выполнения",
        .titleBar = TitleBar::CloseOnly,
        .width = 760,
        .height = 420,
        // Down to a few lines of a third of their width: the window gives way to the main
        // window's controls on a small screen, and the lines scroll.
        .resizable = true,
        .least = {360, 160},
        .font = {Face::Sans, 11, false},
        .controls = kControls,
        .besideMain = true,
        .buttonKeys = ButtonKeys::Escape,
    };
    return window;
}

} // namespace wblayout
