// The diagram's table as JSON for the page, which turns it into SVG.
#include "diagram_layout.h"

#include <cstdio>
#include <utility>

namespace wblayout {

namespace {

void String(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Key(std::string& out, std::string_view key) {
    if (out.back() != '{' && out.back() != '[') {
        out += ',';
    }
    String(out, key);
    out += ':';
}

void Rectangle(std::string& out, const Rect& r) {
    out += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
           std::to_string(r.width) + ',' + std::to_string(r.height) + ']';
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

void FontValue(std::string& out, const Font& font) {
    out += "{\"fixed\":";
    out += font.face == Face::Fixed ? "true" : "false";
    out += ",\"pixels\":" + std::to_string(font.pixels) + ",\"bold\":";
    out += font.bold ? "true" : "false";
    out += '}';
}

} // namespace

std::string DiagramJson() {
    const Diagram& d = DiagramLayout();
    std::string out = "{";
    Key(out, "width");
    out += std::to_string(d.width);
    Key(out, "height");
    out += std::to_string(d.height);
    Key(out, "lineHeight");
    out += std::to_string(d.lineHeight);
    Key(out, "captionFont");
    FontValue(out, d.captionFont);
    Key(out, "valueFont");
    FontValue(out, d.valueFont);
    const DiagramColours& c = d.colours;
    Key(out, "colours");
    out += '{';
    const std::pair<std::string_view, Colour> colours[] = {
        {"unit", c.unit},         {"block", c.block},   {"input", c.input},
        {"function", c.function}, {"choice", c.choice}, {"edge", c.edge},
        {"wire", c.wire},         {"lit", c.lit},       {"read", c.read},
        {"written", c.written},   {"way", c.way},       {"stop", c.stop},
        {"invalid", c.invalid},   {"nop", c.nop}};
    for (const auto& [name, colour] : colours) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(colour.rgb));
        Key(out, name);
        String(out, hex);
    }
    out += '}';
    Key(out, "legend");
    out += '[';
    for (const LegendEntry& entry : d.legend) {
        out += out.back() == '[' ? "[" : ",[";
        String(out, LitRoleName(entry.role));
        out += ',';
        String(out, entry.caption);
        out += ',';
        Rectangle(out, entry.place);
        out += ']';
    }
    out += ']';
    Key(out, "units");
    out += '[';
    for (const DiagramUnit& unit : d.units) {
        out += out.back() == '[' ? "[" : ",[";
        String(out, unit.name);
        out += ',';
        String(out, unit.caption);
        out += ',';
        Rectangle(out, unit.place);
        out += ']';
    }
    out += ']';
    // Blocks as [name, caption, place, kind, shows a value]; wires as [name, from, to, points,
    // accessible name].
    Key(out, "blocks");
    out += '[';
    for (const DiagramBlock& block : d.blocks) {
        out += out.back() == '[' ? "[" : ",[";
        String(out, block.name);
        out += ',';
        String(out, block.caption);
        out += ',';
        Rectangle(out, block.place);
        out += ',';
        String(out, KindName(block.kind));
        out += block.shows == wb::ShownValue::None ? ",false]" : ",true]";
    }
    out += ']';
    Key(out, "wires");
    out += '[';
    for (const DiagramWire& wire : d.wires) {
        out += out.back() == '[' ? "[" : ",[";
        String(out, wire.name);
        out += ',';
        String(out, wire.from);
        out += ',';
        String(out, wire.to);
        out += ",[";
        for (const Point& p : wire.route) {
            if (out.back() != '[') {
                out += ',';
            }
            out += std::to_string(p.x) + ',' + std::to_string(p.y);
        }
        out += "],";
        String(out, AccessibleWireName(wire));
        out += ']';
    }
    out += "]}";
    return out;
}

} // namespace wblayout
