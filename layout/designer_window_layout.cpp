// The condition designer, TForm4.
#include "window_layout.h"

namespace wblayout {

namespace {

// Labels are placed in boxes of a fixed size, the text at the top left: measuring each text
// would lay it out at start-up, for a window that may never be shown.
constexpr Control Title(std::string_view caption, int left, int width) {
    return {.kind = Kind::Label,
            .caption = caption,
            .place = {left, 8, width, 16},
            .align = Align::TopLeft};
}

constexpr BoxGrid kBoxes{
    .groupLeft = {48, 192, 344},
    .firstRowTop = 40,
    .rowStep = 24,
    .bitStep = 16,
    .boxSize = 17,
    // Between the window's edge and the first group, or the last group and the edge.
    .captionLeft = {16, 480},
    .captionWidth = {32, 40},
    .captionHeight = 16,
    .barColour = Rgb(0x9F9F9F), // the bevels' dark shade
    .barHeight = 1,
    .headTop = 24,
    .headDigits = 8,
    .footTop = 200,
    .footDigits = 5,
    .digitWidth = 14, // a box's indicator
};

// "Х" in the titles is the Cyrillic letter, as the workbench has always written it.
constexpr std::array kControls{
    Title("Условие Х1", 16, 160),
    Title("Условие Х2", 192, 136),
    Title("Условие Х3", 344, 160),
    // The boxes take the Tab order condition by condition, each in scan order.
    Control{.kind = Kind::Boxes, .tab = 1},
    Control{.kind = Kind::PushButton,
            .name = "Button1",
            .caption = "Принять",
            .place = {218, 222, 73, 25},
            .tab = 2,
            .flat = true},
};

} // namespace

const Window& DesignerWindowLayout() {
    static constexpr Window window{
        .name = "TForm4",
        .title = "Формирование логических условий",
        .titleBar = TitleBar::Bare,
        .width = 520,
        .height = 270,
        .font = {Face::Sans, 11, false},
        .background = Rgb(0xC6F3FB),
        .controls = kControls,
        .boxes = &kBoxes,
        .buttonKeys = ButtonKeys::Enter,
    };
    return window;
}

} // namespace wblayout
