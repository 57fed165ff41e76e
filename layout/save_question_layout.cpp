// SaveQuestion: "Сохранить изменения в …?" before another work replaces one that differs from
// its file. Its line comes from the core's panel; its buttons are the core's answers, by name.
#include "window_layout.h"

namespace wblayout {

namespace {

constexpr std::array kControls{
    Control{.kind = Kind::Label,
            .name = "Label1",
            .place = {12, 12, 376, 36},
            .font = {Face::Sans, 13, false},
            .align = Align::TopLeft},
    Control{.kind = Kind::PushButton,
            .name = "Save",
            .caption = "Сохранить",
            .place = {12, 60, 116, 25},
            .tab = 1,
            .defaultButton = true},
    Control{.kind = Kind::PushButton,
            .name = "DontSave",
            .caption = "Не сохранять",
            .place = {142, 60, 116, 25},
            .tab = 2},
    Control{.kind = Kind::PushButton,
            .name = "Cancel",
            .caption = "Отмена",
            .place = {272, 60, 116, 25},
            .tab = 3},
};

} // namespace

const Window& SaveQuestionLayout() {
    static constexpr Window window{
        .name = "SaveQuestion",
        .title = "Файл микропрограммы",
        .titleBar = TitleBar::CloseOnly,
        .width = 400,
        .height = 97,
        .font = {Face::Sans, 11, false},
        .controls = kControls,
        // Enter presses the button with the focus; Escape is "Отмена".
        .buttonKeys = ButtonKeys::Escape,
    };
    return window;
}

} // namespace wblayout
