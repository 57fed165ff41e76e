// The diagram's table as JSON for the page, which turns it into SVG.
#include "diagram_layout.h"

#include "json_writer.h"

#include <cstdio>
#include <utility>

namespace wblayout {

namespace {

void Rectangle(wb::JsonWriter& out, const Rect& r) {
    out.Open('[');
    for (const int value : {r.left, r.top, r.width, r.height}) {
        out.Number(value);
    }
    out.Close(']');
}

// Opens an element's array with its name, caption and place; the caller adds the rest and
// closes it.
void NamedPlace(wb::JsonWriter& out, std::string_view name, std::string_view caption,
                const Rect& place) {
    out.Open('[');
    out.String(name);
    out.String(caption);
    Rectangle(out, place);
}

std::string_view KindName(BlockKind kind) {
    switch (kind) {
    case BlockKind::State:
        return "state";
    case BlockKind::Input:
        return "input";
    case BlockKind::Function:
        return "function";
    case BlockKind::Choice:
        return "choice";
    }
    return "";
}

void FontValue(wb::JsonWriter& out, const Font& font) {
    out.Object({{"fixed", font.face == Face::Fixed}, {"pixels", font.pixels}, {"bold", font.bold}});
}

} // namespace

void WriteDiagramJson(wb::JsonWriter& out) {
    const Diagram& d = DiagramLayout();
    out.Open('{');
    out.Members({{"width", d.width}, {"height", d.height}, {"lineHeight", d.lineHeight}});
    out.Key("captionFont");
    FontValue(out, d.captionFont);
    out.Key("valueFont");
    FontValue(out, d.valueFont);
    const DiagramColours& c = d.colours;
    out.Key("colours");
    out.Open('{');
    const std::pair<std::string_view, Colour> colours[] = {
        {"unit", c.unit},         {"block", c.block},   {"input", c.input},
        {"function", c.function}, {"choice", c.choice}, {"edge", c.edge},
        {"wire", c.wire},         {"lit", c.lit},       {"read", c.read},
        {"written", c.written},   {"way", c.way},       {"stop", c.stop},
        {"invalid", c.invalid},   {"nop", c.nop}};
    for (const auto& [name, colour] : colours) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(colour.rgb));
        out.Members({{name, std::string_view(hex)}});
    }
    out.Close('}');
    // The legend's keys and the units as [name, caption, place]: a key is named by its role.
    const auto places = [&out](std::string_view key, const auto& rows, const auto& nameOf) {
        out.Key(key);
        out.Open('[');
        for (const auto& row : rows) {
            NamedPlace(out, nameOf(row), row.caption, row.place);
            out.Close(']');
        }
        out.Close(']');
    };
    places("legend", d.legend, [](const LegendEntry& entry) { return LitRoleName(entry.role); });
    places("units", d.units, [](const DiagramUnit& unit) { return unit.name; });
    // Blocks as [name, caption, place, kind, shows a value]; wires as [name, from, to, points,
    // accessible name].
    out.Key("blocks");
    out.Open('[');
    for (const DiagramBlock& block : d.blocks) {
        NamedPlace(out, block.name, block.caption, block.place);
        out.String(KindName(block.kind));
        out.Bool(block.shows != wb::ShownValue::None);
        out.Close(']');
    }
    out.Close(']');
    out.Key("wires");
    out.Open('[');
    for (const DiagramWire& wire : d.wires) {
        out.Open('[');
        out.String(wire.name);
        out.String(wire.from);
        out.String(wire.to);
        out.Open('[');
        for (const Point& p : wire.route) {
            out.Number(p.x);
            out.Number(p.y);
        }
        out.Close(']');
        out.String(AccessibleWireName(wire));
        out.Close(']');
    }
    out.Close(']');
    out.Close('}');
}

} // namespace wblayout
