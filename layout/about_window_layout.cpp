// The About window, TForm7.
#include "window_layout.h"

#include "workbench_version.h"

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

// The browser edition's line of keys, between the file keys and the button.
constexpr int kWebLineStep = 18;

} // namespace

const Window& AboutWindowLayout() {
    static const std::string name = std::string("Микропрограммный автомат ") + wb::kVersion;
    static const std::array controls{
        Line("Учебный стенд для изучения", 10, kText),
        Line("микропрограммного устройства управления", 28, kText),
        Line(name, 50, {Face::Sans, 16, true}),
        Line("работа хранится в файлах .mpw: Ctrl+O, Ctrl+S", 80, kText),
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

const Window& WebAboutWindowLayout() {
    // The desktop's page, and a line more for the keys a browser keeps for itself: the second
    // bindings the page takes in their place (web/page_facts.cpp).
    const Window& desktop = AboutWindowLayout();
    static const std::array controls = [&desktop] {
        std::array<Control, 6> rows{};
        for (std::size_t i = 0; i < 4; ++i) {
            rows[i] = desktop.controls[i];
        }
        rows[4] = Line("в браузере также: Alt+T \u2014 Такт, Alt+Q \u2014 Выход", 98, kText);
        rows[5] = desktop.controls[4];
        rows[5].place.top += kWebLineStep;
        return rows;
    }();
    static const Window window = [&desktop] {
        Window web = desktop;
        web.height += kWebLineStep;
        web.controls = controls;
        return web;
    }();
    return window;
}

} // namespace wblayout
