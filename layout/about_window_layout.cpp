// The About window, TForm7.
#include "window_layout.h"

#include "workbench_version.h"

#include <string>

namespace wblayout {

namespace {

constexpr int kWidth = 335;

// The line box is taller than the text, which sits at its top: measuring the text would load
// the faces at start-up, for a window that may never be shown.
constexpr Control Line(std::string_view caption, int top, Font font) {
    return {.kind = Kind::Label,
            .caption = caption,
            .place = {0, top, kWidth, font.pixels * 3 / 2},
            .font = font,
            .align = Align::TopCentre};
}

constexpr Font kText{Face::Sans, 11, false};

} // namespace

const Window& AboutWindowLayout() {
    static const std::string name = std::string("Микропрограммный автомат ") + wb::kVersion;
    // Four lines and the button, in the window's fixed client area of 335 × 141; the keys are
    // listed by the command menu of a right-click on the main window, with their second
    // bindings in the browser.
    static const std::array controls{
        Line("Учебный стенд для изучения", 10, kText),
        Line("микропрограммного устройства управления", 28, kText),
        Line(name, 50, {Face::Sans, 16, true}),
        Line("команды и клавиши: правая кнопка мыши на окне", 80, kText),
        Control{.kind = Kind::PushButton,
                .name = "SpeedButton1",
                .caption = "Закрыть",
                .place = {64, 112, 217, 25},
                .font = {Face::Sans, 11, true},
                .flat = true},
    };
    static const Window window{
        .name = "TForm7",
        .title = "О программе",
        .titleBar = TitleBar::Bare,
        .width = kWidth,
        .height = 141,
        .font = kText,
        .controls = controls,
    };
    return window;
}

} // namespace wblayout
