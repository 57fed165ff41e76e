// The microprogram memory listing, TForm3.
#include "window_layout.h"

namespace wblayout {

namespace {

// The fixed-pitch face stretched to whole pixels, so that the columns fall under their headers.
constexpr Control HeaderCell(std::string_view caption, Rect place) {
    return {.kind = Kind::Label, .caption = caption, .place = place, .frame = Frame::Raised};
}

constexpr std::array kControls{
    HeaderCell("Адр", {8, 0, 25, 25}),
    HeaderCell("КОП", {32, 0, 65, 25}),
    HeaderCell("Мнемоника", {96, 0, 289, 25}),
    Control{.kind = Kind::List,
            .name = "ListBox1",
            .place = {8, 24, 377, 275},
            .font = {Face::Fixed, 11, false},
            .tab = 1,
            .lineHeight = 14,
            .accessibleName = "Память микрокомманд",
            .accessibleDescription = "Строки: Адр, КОП, Мнемоника"},
    Control{.kind = Kind::PushButton,
            .name = "SpeedButton1",
            .caption = "OK",
            .place = {8, 304, 375, 39},
            .flat = true},
};

} // namespace

const Window& ListingWindowLayout() {
    static constexpr Window window{
        .name = "TForm3",
        // "микрокомманд": the workbench's own spelling, kept as it has always been.
        .title = "Память микрокомманд",
        .titleBar = TitleBar::CloseOnly,
        .width = 393,
        .height = 348,
        .font = {Face::Sans, 11, false},
        .background = Rgb(0xD553C1),
        .controls = kControls,
    };
    return window;
}

} // namespace wblayout
