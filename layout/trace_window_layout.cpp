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
            .accessibleName = "Журнал выполнения"},
    Control{.kind = Kind::Label,
            .caption = "Enter или двойной щелчок по строке — вернуться к состоянию после неё",
            .place = {8, 396, 744, 20},
            .align = Align::Left},
};

} // namespace

const Window& TraceWindowLayout() {
    static constexpr Window window{
        .name = "TForm8",
        .title = "Журнал выполнения",
        .titleBar = TitleBar::CloseOnly,
        .width = 760,
        .height = 420,
        .font = {Face::Sans, 11, false},
        .controls = kControls,
        .besideMain = true,
        .buttonKeys = ButtonKeys::Escape,
    };
    return window;
}

} // namespace wblayout
