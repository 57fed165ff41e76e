#pragma once

// The shape both error windows share: two bold lines over a light red face, and "OK".
#include "window_layout.h"

namespace wblayout {

struct ErrorSize {
    int width;
    int height;
};

struct ErrorLines {
    ErrorSize size;
    std::array<Control, 3> controls;
};

// Each line reaches to the window's right edge, its text at the top left, in a box half as high
// again as its face: measuring the text would load the bold faces at start-up, for a window
// that may never be shown.
constexpr ErrorLines ErrorWindowLines(ErrorSize size, int headingPixels, std::string_view message,
                                      int messageLeft, int messageTop, int buttonWidth) {
    constexpr int kMessagePixels = 16;
    return {
        size,
        {{
            // Green on light red, as the workbench has always shown its errors.
            {.kind = Kind::Label,
             .caption = "ОШИБКА!",
             .place = {56, 8, size.width - 56, headingPixels * 3 / 2},
             .font = {Face::Sans, headingPixels, true},
             .foreground = Rgb(0x008000),
             .align = Align::TopLeft,
             .keptColours = true},
            {.kind = Kind::Label,
             .caption = message,
             .place = {messageLeft, messageTop, size.width - messageLeft, kMessagePixels * 3 / 2},
             .font = {Face::Sans, kMessagePixels, true},
             .align = Align::TopLeft},
            {.kind = Kind::PushButton,
             .name = "Button1",
             .caption = "OK",
             .place = {8, 64, buttonWidth, 25},
             .tab = 1,
             .defaultButton = true},
        }}};
}

constexpr Window ErrorWindow(std::string_view name, const ErrorLines& lines) {
    return {.name = name,
            .title = "Error",
            .titleBar = TitleBar::Bare,
            .width = lines.size.width,
            .height = lines.size.height,
            .font = {Face::Sans, 11, false},
            .background = Rgb(0xFF8080),
            .controls = lines.controls,
            .alert = true};
}

} // namespace wblayout
