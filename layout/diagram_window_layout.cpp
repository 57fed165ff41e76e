// "Схема", TForm11: the diagram of the two units, modeless beside the main window. The drawing
// (diagram_layout.cpp) fills it and scales with it; the line in words stands under it.
#include "diagram_layout.h"

namespace wblayout {

const Window& DiagramWindowLayout() {
    static const Window window{
        .name = "TForm11",
        .title = "Схема",
        .titleBar = TitleBar::CloseOnly,
        .width = DiagramLayout().width,
        .height = DiagramLayout().height + DiagramLayout().lineHeight,
        .resizable = true,
        .font = {Face::Sans, 11, false},
        .besideMain = true,
        // Escape closes it, as its close box does.
        .buttonKeys = ButtonKeys::Escape,
    };
    return window;
}

} // namespace wblayout
