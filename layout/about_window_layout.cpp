// The About window, TForm7.
#include "window_layout.h"

#include "commands.h"
#include "workbench_version.h"

#include <string>
#include <vector>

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

// The browser edition's line of keys, below the desktop's lines of keys.
constexpr int kWebLineStep = 18;

} // namespace

const Window& AboutWindowLayout() {
    static const std::string name = std::string("Микропрограммный автомат ") + wb::kVersion;
    static const std::array controls{
        Line("Учебный стенд для изучения", 10, kText),
        Line("микропрограммного устройства управления", 28, kText),
        Line(name, 50, {Face::Sans, 16, true}),
        Line("файлы .mpw: Ctrl+O, Ctrl+S; это окно: Ctrl+I", 80, kText),
        Line("Ctrl+Z — отменить, Ctrl+Shift+Z или Ctrl+Y — повторить", 98, kText),
        Line("Ctrl+J — журнал выполнения, F6 — отметка изменений", 116, kText),
        Control{.kind = Kind::PushButton,
                .name = "SpeedButton1",
                .caption = "Закрыть",
                .place = {64, 148, 217, 25},
                .font = {Face::Sans, 11, true},
                .flat = true},
    };
    static const Window window{
        .name = "TForm7",
        .title = "О программе",
        .titleBar = TitleBar::Bare,
        .width = kWidth,
        .height = 177,
        .font = kText,
        .controls = controls,
    };
    return window;
}

const Window& WebAboutWindowLayout() {
    // The desktop's page, and a line more for the keys a browser keeps for itself: the second
    // bindings the page takes in their place (the command table's browserKeys).
    const Window& desktop = AboutWindowLayout();
    static const std::vector<Control> controls = [&desktop] {
        std::vector<Control> rows(desktop.controls.begin(), desktop.controls.end());
        // After the desktop's last line of text, above the button.
        static const std::string text = [] {
            std::string line = "в браузере также:";
            for (const wb::CommandRow& row : wb::kCommands) {
                if (!row.browserKeys.empty()) {
                    line += (line.back() == ':' ? " " : ", ") + std::string(row.browserKeys) +
                            " \u2014 " + std::string(row.caption);
                }
            }
            return line;
        }();
        Control keys = Line(text, rows[rows.size() - 2].place.top + kWebLineStep, kText);
        rows.back().place.top += kWebLineStep;
        rows.insert(rows.end() - 1, keys);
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
