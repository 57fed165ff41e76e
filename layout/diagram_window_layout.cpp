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
        // Never smaller than drawn, so that it opens legible: beside the main window where that
        // leaves the main window in view, else over it. It may be made larger.
        .least = {DiagramLayout().width, DiagramLayout().height + DiagramLayout().lineHeight},
        .font = {Face::Sans, 11, false},
        .besideMain = true,
        // Escape closes it, as its close box does.
        .buttonKeys = ButtonKeys::Escape,
    };
    return window;
}

} // namespace wblayout
