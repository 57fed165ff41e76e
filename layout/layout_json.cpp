/*
 * Turns the window tables into JSON text: LayoutJson writes the windows in full and then the
 * diagram, while AccessibleNamesJson writes a shorter form about what a screen reader is told.
 * Both walk AllWindows() and hand one JsonWriter down by reference, so the order of calls is the
 * order of the output. A helper whose name ends in Field writes a key and its value; an Append
 * helper writes one whole object and relies on its caller to have written the key or opened the
 * array before it. Each Open has its Close in the same function.
 */
#include "accessible_names.h"
#include "diagram_layout.h"
#include "window_layout.h"

#include "json_writer.h"

#include <cstdio>

namespace wblayout {

namespace {

using wb::JsonWriter;

// The name functions share one pattern: a case for each listed enumerator and no default label, so
// a compiler that warns about enum switches can point at a value added without a name. The strings
// are output, so changing one changes what a reader of the JSON has to match.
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
    // Reached when the value matches no case, for instance after a cast from an integer. Running
    // off the end of a function that returns a value would be undefined, so such a value becomes
    // an empty string.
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

// A font of {Face::Sans, 11, false} becomes an object with face "sans", pixels 11 and bold false.
void FontField(JsonWriter& out, std::string_view key, const Font& font) {
    out.Key(key);
    out.Object({{"face", FaceName(font.face)}, {"pixels", font.pixels}, {"bold", font.bold}});
}

// "#rrggbb", or null for the renderer's own colour.
void ColourField(JsonWriter& out, std::string_view key, Colour colour) {
    out.Key(key);
    // The key is already out by now, so a value has to follow even for an unset colour.
    if (!colour.IsSet()) {
        out.Raw("null");
        return;
    }
    // Room for exactly '#', six hexadecimal digits and the terminating zero.
    char text[8];
    // The zero padding keeps six digits for small values: 0x8000 gives "#008000". Six is a
    // minimum, not a limit, so a value above 0xFFFFFF would lose its last digits to the buffer
    // size.
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour.rgb));
    out.String(text);
}

void RectField(JsonWriter& out, std::string_view key, const Rect& rect) {
    out.Key(key);
    out.Object(
        {{"left", rect.left}, {"top", rect.top}, {"width", rect.width}, {"height", rect.height}});
}

// N is deduced from the argument, so arrays of different lengths share this code and the output
// has exactly N numbers in array order.
template <std::size_t N>
void IntsField(JsonWriter& out, std::string_view key, const std::array<int, N>& values) {
    out.Key(key);
    out.Open('[');
    for (const int value : values) {
        out.Number(value);
    }
    out.Close(']');
}

// Accepts whatever range has elements that String takes, which serves both a window's key names
// and a control's items. An empty range still writes its key, with an empty array.
void StringsField(JsonWriter& out, std::string_view key, const auto& texts) {
    out.Key(key);
    out.Open('[');
    for (const auto& text : texts) {
        out.String(text);
    }
    out.Close(']');
}

// The members go out in runs because the rectangle, font and colours are nested values with
// helpers of their own. The accessible name, description and key are worked out from the whole
// control by functions, not copied from its fields here.
void AppendControl(JsonWriter& out, const Control& control) {
    out.Open('{');
    out.Members(
        {{"kind", KindName(control.kind)}, {"name", control.name}, {"caption", control.caption}});
    RectField(out, "place", control.place);
    FontField(out, "font", control.font);
    ColourField(out, "foreground", control.foreground);
    ColourField(out, "background", control.background);
    out.Members({{"frame", FrameName(control.frame)},
                 {"align", AlignName(control.align)},
                 {"tab", control.tab},
                 {"clickFocus", control.clickFocus},
                 {"flat", control.flat},
                 {"defaultButton", control.defaultButton},
                 {"disabled", control.disabled},
                 {"keptColours", control.keptColours},
                 {"tip", control.tip},
                 {"shownWith", control.shownWith},
                 {"lineHeight", control.lineHeight},
                 {"model", control.model},
                 {"resize", ResizeName(control.resize)},
                 {"accessibleName", AccessibleNameOf(control)},
                 {"accessibleDescription", AccessibleDescriptionOf(control)},
                 {"key", KeyOf(control)}});
    out.Close('}');
}

// Writes the first line's rectangle and the two steps instead of a place for each line. With a
// left of 16 and a column step of 264, the second column starts at 280.
void AppendLines(JsonWriter& out, const LineGrid& lines) {
    out.Open('{');
    out.Members({{"namePrefix", lines.namePrefix}});
    RectField(out, "first", lines.first);
    out.Members({{"columnStep", lines.columnStep}, {"rowStep", lines.rowStep}});
    FontField(out, "font", lines.font);
    out.Members({{"align", AlignName(lines.align)}});
    out.Close('}');
}

// Takes a reference, so the caller must have checked the window's pointer first, as AppendWindow
// does.
void AppendBoxes(JsonWriter& out, const BoxGrid& boxes) {
    out.Open('{');
    IntsField(out, "groupLeft", boxes.groupLeft);
    out.Members({{"firstRowTop", boxes.firstRowTop},
                 {"rowStep", boxes.rowStep},
                 {"bitStep", boxes.bitStep},
                 {"boxSize", boxes.boxSize}});
    IntsField(out, "captionLeft", boxes.captionLeft);
    IntsField(out, "captionWidth", boxes.captionWidth);
    out.Members({{"captionHeight", boxes.captionHeight}});
    ColourField(out, "barColour", boxes.barColour);
    out.Members({{"barHeight", boxes.barHeight},
                 {"headTop", boxes.headTop},
                 {"headDigits", boxes.headDigits},
                 {"footTop", boxes.footTop},
                 {"footDigits", boxes.footDigits},
                 {"digitWidth", boxes.digitWidth}});
    out.Close('}');
}

void AppendWindow(JsonWriter& out, const Window& window) {
    out.Open('{');
    out.Members({{"name", window.name},
                 {"title", window.title},
                 {"titleBar", TitleBarName(window.titleBar)},
                 {"width", window.width},
                 {"height", window.height},
                 {"resizable", window.resizable},
                 {"leastWidth", window.least.width},
                 {"leastHeight", window.least.height},
                 {"alert", window.alert},
                 {"besideMain", window.besideMain}});
    StringsField(out, "buttonKeys", KeyNamesOf(window.buttonKeys));
    out.Members({{"accessibleName", AccessibleWindowName(window)}});
    FontField(out, "font", window.font);
    ColourField(out, "background", window.background);
    out.Key("controls");
    out.Open('[');
    // Table order is kept, because controls listed later lie on top of earlier ones.
    for (const Control& control : window.controls) {
        AppendControl(out, control);
    }
    out.Close(']');
    out.Key("lines");
    // A window without a line grid has a null pointer here. The key is written either way, as it
    // is for the boxes below, so each window's object has the same members.
    if (window.lines != nullptr) {
        AppendLines(out, *window.lines);
    } else {
        out.Raw("null");
    }
    out.Key("boxes");
    if (window.boxes != nullptr) {
        AppendBoxes(out, *window.boxes);
    } else {
        out.Raw("null");
    }
    out.Close('}');
}

void AppendAccessibleControl(JsonWriter& out, const AccessibleControl& control) {
    out.Open('{');
    out.Members({{"name", control.name}, {"kind", KindName(control.kind)}});
    RectField(out, "place", control.place);
    out.Members({{"accessibleName", control.accessibleName},
                 {"accessibleDescription", control.description},
                 {"model", control.model}});
    StringsField(out, "items", control.items);
    out.Close('}');
}

} // namespace

std::string LayoutJson() {
    JsonWriter out;
    out.Open('{');
    out.Key("windows");
    out.Open('[');
    for (const Window* window : AllWindows()) {
        AppendWindow(out, *window);
    }
    out.Close(']');
    out.Key("diagram");
    // Called straight after the key, so it has to write one complete value into the same writer.
    WriteDiagramJson(out);
    out.Close('}');
    // The text is taken after the outermost object is closed; the newline ends the last line of
    // the output.
    return out.Take() + '\n';
}

std::string AccessibleNamesJson() {
    JsonWriter out;
    out.Open('{');
    out.Key("windows");
    out.Open('[');
    for (const Window* window : AllWindows()) {
        out.Open('{');
        out.Members({{"name", window->name},
                     {"accessibleName", AccessibleWindowName(*window)},
                     {"alert", window->alert}});
        out.Key("controls");
        out.Open('[');
        // The list comes from AccessibleControls, not from window->controls, so its entries can
        // differ from those LayoutJson writes for the same window.
        for (const AccessibleControl& control : AccessibleControls(*window)) {
            AppendAccessibleControl(out, control);
        }
        out.Close(']');
        out.Close('}');
    }
    out.Close(']');
    out.Close('}');
    return out.Take() + '\n';
}

} // namespace wblayout
