#pragma once

// The windows' layout as plain data: every control's kind, name, caption, place, look and Tab
// order, one table per window. Both renderers build their windows from these tables, the Qt
// windows and the browser edition (through LayoutJson()). Nothing here knows what a control
// does: which entry a field uses or which condition term a box is stays in the core, and a
// renderer joins the two by the control's name.
#include "secondary_windows.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wblayout {

enum class Kind {
    Label,      // a text in its box
    Bevel,      // a raised or sunken panel with nothing in it
    Block,      // a bevel whose caption, centred, breaks its top edge
    GroupBox,   // a titled frame
    Entry,      // a one-line text entry
    PushButton, // a button; flat, it shows its face only while pressed
    ToolButton, // a flat button that rises under the pointer
    CheckBox,
    RadioButton,
    List, // a list of lines
    // Stand-ins for the window's repeated controls, drawn where the row stands: the lines of
    // Window::lines (texts, columns and rows from the core) and the boxes of Window::boxes.
    Lines,
    Boxes,
};

enum class Frame { None, Raised, Sunken };

// Left and Centre centre the text vertically; TopLeft and TopCentre set it at the top.
enum class Align { Left, Centre, TopLeft, TopCentre };

// Window: the window's own face and size.
enum class Face { Window, Sans, Fixed };

struct Font {
    Face face = Face::Window;
    int pixels = 0;
    bool bold = false;
};

// 0xRRGGBB, or none: the renderer's own colour.
struct Colour {
    std::int32_t rgb = -1;
    constexpr bool IsSet() const { return rgb >= 0; }
};
constexpr Colour Rgb(std::int32_t rgb) {
    return {rgb};
}

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// How a control of a resizable window follows the window's size: it stays, it grows with the
// window (its right and bottom edges keep their distance from the window's), or it keeps its
// distance from the bottom edge and grows in width (a line under a list).
enum class Resize { Stays, Grows, FollowsBottom };

// A row: a control, drawn in row order (a later row lies over an earlier one).
struct Control {
    Kind kind = Kind::Label;
    std::string_view name{};    // the control's name; empty for decoration
    std::string_view caption{}; // UTF-8
    Rect place{};
    Font font{};
    Colour foreground{};
    Colour background{}; // of an entry, its text area
    Frame frame = Frame::None;
    Align align = Align::Centre;
    // Its place in the window's Tab order, from 1; 0: Tab passes over it. The boxes of a grid
    // share its row's place, in their own order.
    int tab = 0;
    // An entry that Tab passes over still takes the focus from a click.
    bool clickFocus = false;
    bool flat = false;          // a push button without its raised face
    bool defaultButton = false; // framed as the button Enter presses
    bool disabled = false;      // always shown greyed
    // Colours kept as the workbench has always shown them, below the usual contrast.
    bool keptColours = false;
    std::string_view tip{};
    // A decoration shown and hidden with the control of this name.
    std::string_view shownWith{};
    int lineHeight = 0; // a list's line
    // A list that can hold a million lines (the trace): a view over the core's lines that draws
    // only the lines in sight, scrolled both ways, never a widget or an element per line.
    bool model = false;
    Resize resize = Resize::Stays;
    // What a screen reader says for the control where its caption does not say it (an entry's
    // caption is a label of its own); empty: the caption. See accessible_names.h.
    std::string_view accessibleName{};
    // What the control does, where its name alone leaves it open; empty: its tip.
    std::string_view accessibleDescription{};
};

// Repeated lines placed by their column and row: line n is named prefix + n, from 1.
struct LineGrid {
    std::string_view namePrefix{};
    Rect first{}; // the first column's first line
    int columnStep = 0;
    int rowStep = 0;
    Font font{};
    Align align = Align::TopLeft;
};

// The condition designer's grids of boxes: one group per condition, a row of boxes per grid
// row, bit 0 at the left; the rows' captions stand left and right of the groups, and an
// inverted row's caption has a bar over it. Which term a box is comes from the core.
struct BoxGrid {
    std::array<int, 3> groupLeft{};
    int firstRowTop = 0;
    int rowStep = 0;
    int bitStep = 0;
    int boxSize = 0;
    std::array<int, 2> captionLeft{};
    std::array<int, 2> captionWidth{};
    int captionHeight = 0;
    Colour barColour{};
    int barHeight = 0;
    // The bit numbers over the groups and under them, each centred over its box's indicator.
    int headTop = 0;
    int headDigits = 0;
    int footTop = 0;
    int footDigits = 0;
    int digitWidth = 0;
};

enum class TitleBar {
    Full,      // minimize, maximize and close
    CloseOnly, // a window of its own with a close box
    Bare,      // a utility window without a single button
};

// The keys that press a secondary window's single button wherever its focus is, so that a flat
// button needs neither the focus nor a default button's frame.
enum class ButtonKeys {
    EnterAndEscape,
    Enter,  // the designer's "Принять": Escape must not take conditions half set
    Escape, // the trace window: Enter returns to the selected line
    None,   // the main window
};

// The names of the keys, as the page's key names and a key sequence's text write them.
std::span<const std::string_view> KeyNamesOf(ButtonKeys keys);

struct Window {
    std::string_view name{}; // TForm1 … TForm9, SaveQuestion, TForm11
    std::string_view title{};
    TitleBar titleBar = TitleBar::Full;
    int width = 0;
    int height = 0;
    // The main window's frame may grow; it never shrinks below the layout. Other resizable
    // windows may be made smaller, down to least.
    bool resizable = false;
    Size least{};
    Font font{};
    Colour background{};
    std::span<const Control> controls{};
    const LineGrid* lines = nullptr;
    const BoxGrid* boxes = nullptr;
    // An error window: a screen reader reads its lines as an alert when it opens.
    bool alert = false;
    // A window read beside the main window: it first opens where it covers least of it, in a
    // corner of the screen (of the page), where the others open centred.
    bool besideMain = false;
    ButtonKeys buttonKeys = ButtonKeys::EnterAndEscape;
};

// One function per window, in the files named after them (the two windows of one list, the
// self-check's and the task's, share list_windows_layout.cpp).
const Window& MainWindowLayout();        // TForm1
const Window& ReferenceWindowLayout();   // TForm2
const Window& ListingWindowLayout();     // TForm3
const Window& DesignerWindowLayout();    // TForm4
const Window& EndlessLoopWindowLayout(); // TForm5
const Window& BadCommandWindowLayout();  // TForm6
const Window& AboutWindowLayout();       // TForm7

// The trace window, TForm8, in trace_window_layout.cpp: the story of a run.
const Window& TraceWindowLayout(); // TForm8

// The self-check's results (F9), TForm9.
const Window& CheckWindowLayout(); // TForm9

// The task's text ("Задание"), TForm10.
const Window& TaskWindowLayout(); // TForm10

// "Сохранить изменения в …?" before another work replaces one that differs from its file.
const Window& SaveQuestionLayout(); // SaveQuestion

// A secondary window's table, by the core's window.
const Window& LayoutOf(wb::Window window);

// The windows, TForm1 first, then the core's secondary windows in their order (wb::Window).
using AllWindowLayouts = std::array<const Window*, 1 + wb::kWindowCount>;
AllWindowLayouts AllWindows();

// Every table as one JSON text, in the order of AllWindows, with the diagram's.
std::string LayoutJson();

} // namespace wblayout
