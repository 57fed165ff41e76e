#pragma once

// The diagram of the operational and the control unit, the window "Схема" (TForm11), as plain
// data: its blocks (name, caption, place, the value they show), its wires (from, to, route), and
// what each step lights: a row per microoperation, per next-address case, per condition and per
// kind of step, keyed by the core's own enums. Both renderers draw the blocks and wires from here
// and light what LitFor names; the core says which step was taken (wb::StepTaken).
#include "micro_ops.h"
#include "shown_values.h"
#include "step_taken.h"
#include "window_layout.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wb {
class JsonWriter;
}

namespace wblayout {

struct Point {
    int x = 0;
    int y = 0;
};

enum class BlockKind {
    State,    // a register, a counter, a memory: what the machine holds
    Input,    // a value the student typed: the constants, the data and its address
    Function, // a function of the operational unit, or the decoder
    Choice,   // one of the next-address choices
};

struct DiagramBlock {
    std::string_view name;    // for tests and screen readers: the objectName / data-name
    std::string_view caption; // UTF-8; a function's may take two lines, split by '\n'
    Rect place;
    wb::ShownValue shows = wb::ShownValue::None;
    BlockKind kind = BlockKind::State;
};

// A wire: from one block to another along its route, drawn with an arrow at the end.
struct DiagramWire {
    std::string_view name;
    std::string_view from;
    std::string_view to;
    std::vector<Point> route;
};

// How a lit element takes part in its step: read, written, or on the way between.
enum class LitRole { Read, Written, Way };

// The colours of the drawing, one set for both renderers.
struct DiagramColours {
    Colour unit;  // the frames' lines and captions
    Colour block; // a block's face by its kind: state, input, function, choice
    Colour input;
    Colour function;
    Colour choice;
    Colour edge; // a block's outline and text
    Colour wire; // an unlit wire
    Colour lit;  // a lit wire and a lit block's outline
    Colour read; // a lit block's face by its role
    Colour written;
    Colour way;
    Colour stop; // the decoder's face after "(СТОП)", after an invalid word, after "NOP"
    Colour invalid;
    Colour nop;
};

// A key to the lit faces, in a corner of the drawing.
struct LegendEntry {
    LitRole role;
    std::string_view caption;
    Rect place; // the swatch; its caption stands right of it
};

// The two frames: the operational unit and the control unit.
struct DiagramUnit {
    std::string_view name;
    std::string_view caption;
    Rect place;
};

struct Diagram {
    int width = 0; // the drawing's own size; the renderers scale it to their window
    int height = 0;
    int lineHeight = 0; // the line in words under the drawing
    Font captionFont;
    Font valueFont;
    DiagramColours colours;
    std::vector<LegendEntry> legend;
    std::vector<DiagramUnit> units;
    std::vector<DiagramBlock> blocks;
    std::vector<DiagramWire> wires;
};

const Diagram& DiagramLayout();
const DiagramBlock* FindBlock(std::string_view name);
const DiagramWire* FindWire(std::string_view name);

// What a row lights: the names of blocks and wires, empty names unused.
inline constexpr std::size_t kRowNames = 10;
using RowNames = std::array<std::string_view, kRowNames>;

// How the diagram looks after a step besides what it lights.
enum class Look {
    Quiet,   // no step
    Data,    // a microoperation, a write or a data-entry step
    Nop,     // "NOP": the word performed, nothing moved
    Stop,    // "(СТОП)"
    Invalid, // a word without a microoperation
    Refused, // a write at 255 or data at 32: nothing stored
};

// A microoperation: the state it reads, the state it writes, and the way between (function
// blocks and wires).
struct OpRow {
    wb::MicroOpKind op;
    RowNames reads;
    RowNames writes;
    RowNames way;
    Look look = Look::Data;
};
// A next-address case: the choice it lights (empty: none), what it reads and the way to
// "Адрес микрокоманды".
struct NextRow {
    wb::NextWhy why;
    std::string_view choice;
    RowNames reads;
    RowNames way;
};
// A condition asked by ЛУ: X1, X2, X3.
struct ConditionRow {
    int condition;
    RowNames reads;
    RowNames way;
};
// A kind of step: the control unit's part of it (the fetch, the write, the data entry).
struct StepRow {
    wb::StepKind kind;
    RowNames reads;
    RowNames writes;
    RowNames way;
    Look look = Look::Data;
};

const std::array<OpRow, wb::kMicroOpKindCount>& OpRows();
const std::array<NextRow, wb::kNextWhyCount>& NextRows();
const std::array<ConditionRow, wb::kConditionCount>& ConditionRows();
const std::array<StepRow, wb::kStepKindCount>& StepRows();

struct LitElement {
    std::string_view name;
    LitRole role;
    friend bool operator==(const LitElement&, const LitElement&) = default;
};
struct Lighting {
    std::vector<LitElement> elements; // each name once: written over read over way
    Look look = Look::Quiet;
    friend bool operator==(const Lighting&, const Lighting&) = default;
};

// What a step lights: its kind's row, its microoperation's, its condition's and its next
// address's.
Lighting LitFor(const wb::StepTaken& step);
std::string_view LitRoleName(LitRole role);
std::string_view LookName(Look look);
// The lit names, comma-separated, as the desktop window's property `lit` lists them.
std::string LitNames(const Lighting& lighting);

// What a screen reader says of an element: a block by its caption and value ("RG A: 00000101
// (5)", "X1 = 1: A[0]"), a wire by the blocks it joins; and of its part in the step.
std::string AccessibleBlockName(const DiagramBlock& block, std::string_view value);
std::string AccessibleWireName(const DiagramWire& wire);
std::string_view LitRoleWords(LitRole role);

// The window "Схема", TForm11: its title, size and faces; the drawing fills it above the line.
const Window& DiagramWindowLayout(); // TForm11

// The diagram as JSON for the page: its size, faces, units, blocks and wires.
void WriteDiagramJson(wb::JsonWriter& out);

} // namespace wblayout
