#include "accessible_names.h"
#include "diagram_layout.h"
#include "window_layout.h"

#include "json_writer.h"

#include <cstdio>

namespace wblayout {

namespace {

void AppendString(std::string& out, std::string_view text) {
    wb::AppendJsonString(out, text);
}

void AppendKey(std::string& out, std::string_view key) {
    if (out.back() != '{') {
        out += ',';
    }
    AppendString(out, key);
    out += ':';
}

void Field(std::string& out, std::string_view key, std::string_view value) {
    AppendKey(out, key);
    AppendString(out, value);
}
void Field(std::string& out, std::string_view key, int value) {
    AppendKey(out, key);
    out += std::to_string(value);
}
void Field(std::string& out, std::string_view key, bool value) {
    AppendKey(out, key);
    out += value ? "true" : "false";
}

std::string_view KindName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "label";
    case Kind::Bevel:
        return "bevel";
    case Kind::Block:
        return "block";
    case Kind::GroupBox:
        return "groupBox";
    case Kind::Entry:
        return "entry";
    case Kind::PushButton:
        return "pushButton";
    case Kind::ToolButton:
        return "toolButton";
    case Kind::CheckBox:
        return "checkBox";
    case Kind::RadioButton:
        return "radioButton";
    case Kind::List:
        return "list";
    case Kind::Lines:
        return "lines";
    case Kind::Boxes:
        return "boxes";
    }
    return "";
}

std::string_view ResizeName(Resize resize) {
    switch (resize) {
    case Resize::Stays:
        return "stays";
    case Resize::Grows:
        return "grows";
    case Resize::FollowsBottom:
        return "followsBottom";
    }
    return "";
}

std::string_view FrameName(Frame frame) {
    switch (frame) {
    case Frame::None:
        return "none";
    case Frame::Raised:
        return "raised";
    case Frame::Sunken:
        return "sunken";
    }
    return "";
}

std::string_view AlignName(Align align) {
    switch (align) {
    case Align::Left:
        return "left";
    case Align::Centre:
        return "centre";
    case Align::TopLeft:
        return "topLeft";
    case Align::TopCentre:
        return "topCentre";
    }
    return "";
}

std::string_view FaceName(Face face) {
    switch (face) {
    case Face::Window:
        return "window";
    case Face::Sans:
        return "sans";
    case Face::Fixed:
        return "fixed";
    }
    return "";
}

std::string_view TitleBarName(TitleBar bar) {
    switch (bar) {
    case TitleBar::Full:
        return "full";
    case TitleBar::CloseOnly:
        return "closeOnly";
    case TitleBar::Bare:
        return "bare";
    }
    return "";
}

void FontField(std::string& out, std::string_view key, const Font& font) {
    AppendKey(out, key);
    out += '{';
    Field(out, "face", FaceName(font.face));
    Field(out, "pixels", font.pixels);
    Field(out, "bold", font.bold);
    out += '}';
}

// "#rrggbb", or null for the renderer's own colour.
void ColourField(std::string& out, std::string_view key, Colour colour) {
    AppendKey(out, key);
    if (!colour.IsSet()) {
        out += "null";
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "\"#%06x\"", static_cast<unsigned>(colour.rgb));
    out += text;
}

void RectField(std::string& out, std::string_view key, const Rect& rect) {
    AppendKey(out, key);
    out += '{';
    Field(out, "left", rect.left);
    Field(out, "top", rect.top);
    Field(out, "width", rect.width);
    Field(out, "height", rect.height);
    out += '}';
}

template <std::size_t N>
void IntsField(std::string& out, std::string_view key, const std::array<int, N>& values) {
    AppendKey(out, key);
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
        if (i != 0) {
            out += ',';
        }
        out += std::to_string(values[i]);
    }
    out += ']';
}

void AppendControl(std::string& out, const Control& control) {
    out += '{';
    Field(out, "kind", KindName(control.kind));
    Field(out, "name", control.name);
    Field(out, "caption", control.caption);
    RectField(out, "place", control.place);
    FontField(out, "font", control.font);
    ColourField(out, "foreground", control.foreground);
    ColourField(out, "background", control.background);
    Field(out, "frame", FrameName(control.frame));
    Field(out, "align", AlignName(control.align));
    Field(out, "tab", control.tab);
    Field(out, "clickFocus", control.clickFocus);
    Field(out, "flat", control.flat);
    Field(out, "defaultButton", control.defaultButton);
    Field(out, "disabled", control.disabled);
    Field(out, "keptColours", control.keptColours);
    Field(out, "tip", control.tip);
    Field(out, "shownWith", control.shownWith);
    Field(out, "lineHeight", control.lineHeight);
    Field(out, "model", control.model);
    Field(out, "resize", ResizeName(control.resize));
    Field(out, "accessibleName", AccessibleNameOf(control));
    Field(out, "accessibleDescription", AccessibleDescriptionOf(control));
    Field(out, "key", KeyOf(control));
    out += '}';
}

void AppendLines(std::string& out, const LineGrid& lines) {
    out += '{';
    Field(out, "namePrefix", lines.namePrefix);
    RectField(out, "first", lines.first);
    Field(out, "columnStep", lines.columnStep);
    Field(out, "rowStep", lines.rowStep);
    FontField(out, "font", lines.font);
    Field(out, "align", AlignName(lines.align));
    out += '}';
}

void AppendBoxes(std::string& out, const BoxGrid& boxes) {
    out += '{';
    IntsField(out, "groupLeft", boxes.groupLeft);
    Field(out, "firstRowTop", boxes.firstRowTop);
    Field(out, "rowStep", boxes.rowStep);
    Field(out, "bitStep", boxes.bitStep);
    Field(out, "boxSize", boxes.boxSize);
    IntsField(out, "captionLeft", boxes.captionLeft);
    IntsField(out, "captionWidth", boxes.captionWidth);
    Field(out, "captionHeight", boxes.captionHeight);
    ColourField(out, "barColour", boxes.barColour);
    Field(out, "barHeight", boxes.barHeight);
    Field(out, "headTop", boxes.headTop);
    Field(out, "headDigits", boxes.headDigits);
    Field(out, "footTop", boxes.footTop);
    Field(out, "footDigits", boxes.footDigits);
    Field(out, "digitWidth", boxes.digitWidth);
    out += '}';
}

void AppendWindow(std::string& out, const Window& window) {
    out += '{';
    Field(out, "name", window.name);
    Field(out, "title", window.title);
    Field(out, "titleBar", TitleBarName(window.titleBar));
    Field(out, "width", window.width);
    Field(out, "height", window.height);
    Field(out, "resizable", window.resizable);
    Field(out, "leastWidth", window.least.width);
    Field(out, "leastHeight", window.least.height);
    Field(out, "alert", window.alert);
    Field(out, "besideMain", window.besideMain);
    AppendKey(out, "buttonKeys");
    out += '[';
    for (const std::string_view key : KeyNamesOf(window.buttonKeys)) {
        if (out.back() != '[') {
            out += ',';
        }
        AppendString(out, key);
    }
    out += ']';
    Field(out, "accessibleName", AccessibleWindowName(window));
    FontField(out, "font", window.font);
    ColourField(out, "background", window.background);
    AppendKey(out, "controls");
    out += '[';
    for (const Control& control : window.controls) {
        if (out.back() != '[') {
            out += ',';
        }
        AppendControl(out, control);
    }
    out += ']';
    AppendKey(out, "lines");
    if (window.lines != nullptr) {
        AppendLines(out, *window.lines);
    } else {
        out += "null";
    }
    AppendKey(out, "boxes");
    if (window.boxes != nullptr) {
        AppendBoxes(out, *window.boxes);
    } else {
        out += "null";
    }
    out += '}';
}

void AppendAccessibleControl(std::string& out, const AccessibleControl& control) {
    out += '{';
    Field(out, "name", control.name);
    Field(out, "kind", KindName(control.kind));
    RectField(out, "place", control.place);
    Field(out, "accessibleName", control.accessibleName);
    Field(out, "accessibleDescription", control.description);
    Field(out, "model", control.model);
    AppendKey(out, "items");
    out += '[';
    for (const std::string& item : control.items) {
        if (out.back() != '[') {
            out += ',';
        }
        AppendString(out, item);
    }
    out += "]}";
}

} // namespace

namespace {

std::string WindowsJson(const AllWindowLayouts& windows) {
    std::string out = "{\"windows\":[";
    for (const Window* window : windows) {
        if (out.back() != '[') {
            out += ',';
        }
        AppendWindow(out, *window);
    }
    out += "],\"diagram\":" + DiagramJson() + "}\n";
    return out;
}

} // namespace

std::string LayoutJson() {
    return WindowsJson(AllWindows());
}

std::string WebLayoutJson() {
    return WindowsJson(AllWindows());
}

std::string AccessibleNamesJson() {
    std::string out = "{\"windows\":[";
    for (const Window* window : AllWindows()) {
        if (out.back() != '[') {
            out += ',';
        }
        out += '{';
        Field(out, "name", window->name);
        Field(out, "accessibleName", AccessibleWindowName(*window));
        Field(out, "alert", window->alert);
        AppendKey(out, "controls");
        out += '[';
        for (const AccessibleControl& control : AccessibleControls(*window)) {
            if (out.back() != '[') {
                out += ',';
            }
            AppendAccessibleControl(out, control);
        }
        out += "]}";
    }
    out += "]}\n";
    return out;
}

} // namespace wblayout
