#include "panel_json.h"

#include "diagram_layout.h"
#include "json_writer.h"
#include "shown_values.h"
#include "step_line.h"
#include "user_events.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {
namespace {

std::string_view NameOf(WordField field) {
    switch (field) {
    case WordField::Ou:
        return "Ou";
    case WordField::Mo:
        return "Mo";
    case WordField::Lu:
        return "Lu";
    case WordField::Address1:
        return "Address1";
    case WordField::Address2:
        return "Address2";
    }
    return "";
}

} // namespace

std::string PanelJson(const Workbench& bench, bool workDiffers, StoryShown story) {
    const Panel& panel = bench.panel;
    JsonWriter json;
    json.Open('{');

    json.Key("entries");
    json.Open('{');
    for (int i = 0; i < kEntryCount; ++i) {
        const auto entry = static_cast<Entry>(i);
        json.Key(InfoOf(entry).name);
        json.Open('{');
        json.Key("text");
        json.String(ToUtf8(panel.TextOf(entry)));
        json.Key("shown");
        json.Bool(EntryShown(bench, entry));
        json.Close('}');
    }
    json.Close('}');

    json.Key("controls");
    json.Open('{');
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        const ControlView view = ViewOf(bench, control);
        json.Key(InfoOf(control).name);
        json.Open('{');
        json.Key("enabled");
        json.Bool(view.enabled);
        json.Key("ticked");
        json.Bool(view.ticked);
        json.Close('}');
    }
    json.Close('}');

    json.Key("groups");
    json.Open('{');
    for (const WordField field : kWordFields) {
        json.Key(NameOf(field));
        json.Bool(panel.Shown(field));
    }
    json.Close('}');

    json.Key("windows");
    json.Open('{');
    for (int i = 0; i < kWindowCount; ++i) {
        const auto window = static_cast<Window>(i);
        json.Key(NameOf(window));
        json.Open('{');
        json.Key("open");
        json.Bool(panel.IsOpen(window));
        json.Key("openCount");
        json.Raw(std::to_string(panel.openCount[Index(window)]));
        json.Close('}');
    }
    json.Close('}');

    json.Key("mainEnabled");
    json.Bool(panel.mainEnabled);
    json.Key("windowHoldingMain");
    if (const std::optional<Window> holding = WindowHoldingMain(bench)) {
        json.String(NameOf(*holding));
    } else {
        json.Raw("null");
    }
    json.Key("exitRequested");
    json.Bool(panel.exitRequested);
    json.Key("saveQuestion");
    json.String(panel.saveQuestion);

    json.Key("listing");
    json.Open('[');
    for (const Text& line : panel.listing) {
        json.String(ToUtf8(line));
    }
    json.Close(']');

    json.Key("designer");
    json.Open('[');
    for (const SelectionGrid& grid : panel.designer) {
        json.Open('[');
        for (const bool box : grid) {
            json.Bool(box);
        }
        json.Close(']');
    }
    json.Close(']');

    json.Key("workDiffers");
    json.Bool(workDiffers);

    json.Key("story");
    json.Open('{');
    json.Key("canUndo");
    json.Bool(CanUndo(bench, story.story));
    json.Key("canRedo");
    json.Bool(CanRedo(bench, story.story));
    json.Key("marking");
    json.Bool(story.marking);
    json.Key("marked");
    json.Open('[');
    for (int i = 0; i < kEntryCount; ++i) {
        if (story.marking && story.story.marked[static_cast<std::size_t>(i)]) {
            json.String(InfoOf(static_cast<Entry>(i)).name);
        }
    }
    json.Close(']');
    json.Key("trace");
    json.Open('{');
    json.Key("start");
    json.Raw(std::to_string(story.story.span.start));
    json.Key("end");
    json.Raw(std::to_string(story.story.span.end));
    json.Key("lines");
    json.Raw(std::to_string(PresentLineCount(story.story)));
    json.Key("rows");
    json.Raw(std::to_string(TraceRowCount(story.story)));
    json.Key("widest");
    json.Raw(std::to_string(TraceRowMostChars()));
    json.Close('}');
    json.Close('}');

    json.Close('}');
    return json.Take();
}

std::string DiagramStateJson(const Workbench& bench, const Story& story) {
    const StepTaken step = ShownStep(bench, story);
    const wblayout::Lighting lighting = wblayout::LitFor(step);
    JsonWriter json;
    json.Open('{');
    json.Key("look");
    json.String(wblayout::LookName(lighting.look));
    json.Key("line");
    json.String(ToUtf8(StepLine(bench, step)));
    json.Key("lit");
    json.Open('[');
    for (const wblayout::LitElement& e : lighting.elements) {
        json.Open('[');
        json.String(e.name);
        json.String(wblayout::LitRoleName(e.role));
        json.String(wblayout::LitRoleWords(e.role));
        json.Close(']');
    }
    json.Close(']');
    json.Key("values");
    json.Open('{');
    std::vector<std::string> names;
    for (const wblayout::DiagramBlock& block : wblayout::DiagramLayout().blocks) {
        const std::string value = ToUtf8(ShownValueText(bench, step, block.shows));
        names.push_back(wblayout::AccessibleBlockName(block, value));
        if (block.shows != ShownValue::None) {
            json.Key(block.name);
            json.String(value);
        }
    }
    json.Close('}');
    // What a screen reader says of each block, and of each lit element's part.
    json.Key("names");
    json.Open('{');
    for (std::size_t i = 0; i < names.size(); ++i) {
        json.Key(wblayout::DiagramLayout().blocks[i].name);
        json.String(names[i]);
    }
    json.Close('}');
    json.Close('}');
    return json.Take();
}

std::string TraceRowsJson(const Story& story, std::size_t from, std::size_t count) {
    const std::size_t end = std::min(TraceRowCount(story), from + std::min(count, kMaxRows));
    JsonWriter json;
    json.Open('[');
    for (std::size_t row = from; row < end; ++row) {
        json.String(ToUtf8(TraceRowText(story, row)));
    }
    json.Close(']');
    return json.Take();
}

} // namespace wb
