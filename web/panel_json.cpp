/*
 * Turns the workbench and its story into JSON text for the page to draw from. Each public function
 * builds its document front to back in a JsonWriter of its own, so the order of the calls is the
 * order in the text, and every Open needs its matching Close before Take hands the result over.
 * The bench and the story are only read, and nothing is kept between calls. Display texts pass
 * through ToUtf8 on the way out, while control, window and block names are written as they stand,
 * since they serve as keys.
 */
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

// These strings become the keys of "groups", so changing one changes what the page has to look up.
// The switch has no default, which lets a compiler warn when a new field lacks a case; a value
// outside the enumeration gives "".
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

// StoryShown is copied, but it holds the story by reference, so the story must live until the call
// returns.
std::string PanelJson(const Workbench& bench, bool workDiffers, StoryShown story) {
    const Panel& panel = bench.panel;
    JsonWriter json;
    json.Open('{');

    json.Key("entries");
    json.Open('{');
    // The cast relies on the enumerators running from 0 without gaps up to kEntryCount; the loops
    // over controls and windows need the same of theirs.
    for (int i = 0; i < kEntryCount; ++i) {
        const auto entry = static_cast<Entry>(i);
        json.Key(InfoOf(entry).name);
        json.Object({{"text", ToUtf8(panel.TextOf(entry))}, {"shown", EntryShown(bench, entry)}});
    }
    json.Close('}');

    json.Key("controls");
    json.Open('{');
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        const ControlView view = ViewOf(bench, control);
        json.Key(InfoOf(control).name);
        json.Object({{"enabled", view.enabled}, {"ticked", view.ticked}});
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
        json.Object(
            {{"open", panel.IsOpen(window)}, {"openCount", panel.openCount[Index(window)]}});
    }
    json.Close('}');

    // Members adds to the object already open, whereas Object after a Key writes a nested one.
    json.Members({{"mainEnabled", panel.mainEnabled}});
    json.Key("windowHoldingMain");
    if (const std::optional<Window> holding = WindowHoldingMain(bench)) {
        json.String(NameOf(*holding));
    } else {
        // Raw leaves out the quotes, so the page gets a JSON null and not the text "null".
        json.Raw("null");
    }
    json.Members({{"exitRequested", panel.exitRequested}, {"saveQuestion", panel.saveQuestion}});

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

    json.Members({{"workDiffers", workDiffers}});

    json.Key("story");
    json.Open('{');
    json.Members({{"canUndo", CanUndo(bench, story.story)},
                  {"canRedo", CanRedo(bench, story.story)},
                  {"marking", story.marking}});
    json.Key("marked");
    json.Open('[');
    // With marking off the array is still written, but empty, so the key is there either way.
    for (int i = 0; i < kEntryCount; ++i) {
        if (story.marking && story.story.marked[static_cast<std::size_t>(i)]) {
            json.String(InfoOf(static_cast<Entry>(i)).name);
        }
    }
    json.Close(']');
    json.Key("trace");
    json.Object({{"start", story.story.span.start},
                 {"end", story.story.span.end},
                 {"lines", PresentLineCount(story.story)},
                 {"rows", TraceRowCount(story.story)},
                 {"widest", TraceRowMostChars()}});
    json.Close('}');

    json.Close('}');
    return json.Take();
}

std::string DiagramStateJson(const Workbench& bench, const Story& story) {
    // The step is taken once, so that the look, the line and the values all describe the same one.
    const StepTaken step = ShownStep(bench, story);
    const wblayout::Lighting lighting = wblayout::LitFor(step);
    JsonWriter json;
    json.Open('{');
    json.Members(
        {{"look", wblayout::LookName(lighting.look)}, {"line", ToUtf8(StepLine(bench, step))}});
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
        // Collected here because "names" can't be written while "values" is open. It must stay
        // ahead of the test below: a block that shows no value still gets a name, and names[i] has
        // to match blocks[i].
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
    // The count is capped before it is added, so a huge one can't wrap the sum. With 8 rows, from
    // 5 and count 10, end is min(8, 15) = 8 and rows 5 to 7 are written; from 8 or beyond gives
    // [].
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
