// The microoperation reference list, TForm2.
#include "window_layout.h"

namespace wblayout {

namespace {

constexpr Control Frame(Rect place) {
    return {.kind = Kind::Bevel, .place = place, .frame = Frame::Raised};
}

// Headings sit in boxes of a fixed size, centred in the heading strip, instead of being
// measured, which would lay every text out at start-up for a window that may never be shown.
constexpr Control Heading(std::string_view caption, int left) {
    return {
        .kind = Kind::Label, .caption = caption, .place = {left, 8, 96, 25}, .align = Align::Left};
}

// The fixed-pitch face stretched to whole pixels, so that the numbers fall inside their frames;
// a line reaches to the next column, where the longest mnemonic ends.
constexpr LineGrid kLines{
    .namePrefix = "Line",
    .first = {16, 32, 256, 16},
    .columnStep = 264,
    .rowStep = 16,
    .font = {Face::Fixed, 11, false},
    .align = Align::TopLeft,
};

// Frames first, so that the texts lie on top of them.
constexpr std::array kControls{
    Frame({8, 8, 529, 25}),
    Frame({8, 8, 265, 289}),
    Frame({272, 8, 265, 289}),
    Frame({64, 8, 41, 289}),
    Frame({328, 8, 41, 289}),
    Heading("Код", 16),
    Heading("Мнемоника", 112),
    Heading("Код", 280),
    Heading("Мнемоника", 376),
    // The lines within their frames, read as one list whose items are the lines.
    Control{
        .kind = Kind::Lines, .place = {8, 32, 529, 265}, .accessibleName = "Список микрокомманд"},
    Control{.kind = Kind::PushButton,
            .name = "SpeedButton1",
            .caption = "OK",
            .place = {238, 298, 75, 25},
            .flat = true},
};

} // namespace

const Window& ReferenceWindowLayout() {
    static constexpr Window window{
        .name = "TForm2",
        // "микрокомманд": the workbench's own spelling, kept as it has always been.
        .title = "Список микрокомманд",
        .titleBar = TitleBar::CloseOnly,
        .width = 543,
        .height = 326,
        .font = {Face::Sans, 11, false},
        .background = Rgb(0xC7C4C0),
        .controls = kControls,
        .lines = &kLines,
    };
    return window;
}

} // namespace wblayout
