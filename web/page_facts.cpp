// What the page needs to know about the core and the layout besides the panel state: the layout
// tables, each entry's editing facts, the fixed texts of the reference list and the designer, and
// the keys. The page draws from these and decides nothing itself.
#include "accessible_names.h"
#include "bridge.h"
#include "commands.h"
#include "conditions.h"
#include "json_writer.h"
#include "panel_json.h"
#include "reference_list.h"
#include "window_layout.h"
#include "window_place.h"
#include "workbench.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace {

// What the page does with a command of the table: "shortcut" goes to the core; "open", "save"
// and "saveAs" are the page's own file commands, "check" its self-check (check.js); "undo",
// "redo", "trace" and "marking" are the story's (web/story.js), "diagram" opens "Схема"
// (web/diagram.js); "click" clicks a control.
std::string_view PageCommand(const wb::CommandAction& action) {
    return std::visit(wb::EachKind{
                          [](wb::Shortcut) { return std::string_view("shortcut"); },
                          [](wb::Control) { return std::string_view("click"); },
                          [](wb::FileCommand command) {
                              switch (command) {
                              case wb::FileCommand::Open:
                                  return std::string_view("open");
                              case wb::FileCommand::Save:
                                  return std::string_view("save");
                              case wb::FileCommand::SaveAs:
                                  return std::string_view("saveAs");
                              case wb::FileCommand::Check:
                                  return std::string_view("check");
                              case wb::FileCommand::Task:
                                  return std::string_view("task");
                              }
                              return std::string_view();
                          },
                          [](wb::StoryCommand command) {
                              switch (command) {
                              case wb::StoryCommand::Undo:
                                  return std::string_view("undo");
                              case wb::StoryCommand::Redo:
                                  return std::string_view("redo");
                              case wb::StoryCommand::Trace:
                                  return std::string_view("trace");
                              case wb::StoryCommand::Marking:
                                  return std::string_view("marking");
                              case wb::StoryCommand::Diagram:
                                  return std::string_view("diagram");
                              }
                              return std::string_view();
                          },
                      },
                      action);
}

void Entries(wb::JsonWriter& json) {
    json.Open('{');
    for (int i = 0; i < wb::kEntryCount; ++i) {
        const wb::EntryInfo& info = wb::InfoOf(static_cast<wb::Entry>(i));
        json.Key(info.name);
        json.Object({{"editable", info.userEditable}, {"maxLength", info.maxLength}});
    }
    json.Close('}');
}

void Reference(wb::JsonWriter& json) {
    json.Open('[');
    for (const wb::ReferenceLine& line : wb::ReferenceLines()) {
        json.Object({{"text", wb::ToUtf8(line.text)}, {"column", line.column}, {"row", line.row}});
    }
    json.Close(']');
}

void DesignerRows(wb::JsonWriter& json) {
    json.Open('[');
    for (const wb::GridRow& row : wb::kGridRows) {
        json.Object({{"label", row.label},
                     {"boxName", row.boxName},
                     {"cells", row.cells},
                     {"inverted", row.inverted}});
    }
    json.Close(']');
}

void Key(wb::JsonWriter& json, std::string_view key, std::string_view second,
         std::string_view caption, std::string_view command, std::string_view control) {
    json.Object({{"key", key},
                 {"second", second},
                 {"caption", caption},
                 {"command", command},
                 {"control", control}});
}

// The command table's keys, a binding each: a row's second key is a binding of its own. Where a
// browser keeps a key for itself (Ctrl+T opens a tab in Chromium and Firefox, Ctrl+Q quits
// Firefox on Linux), the row's browser binding reaches the page in its place: it takes both.
void Keys(wb::JsonWriter& json) {
    json.Open('[');
    for (const wb::CommandRow& row : wb::kCommands) {
        const auto* control = std::get_if<wb::Control>(&row.action);
        const std::string_view controlName = control ? wb::InfoOf(*control).name : "";
        const std::string_view command = PageCommand(row.action);
        Key(json, row.keys, row.browserKeys, row.caption, command, controlName);
        if (!row.alsoKeys.empty()) {
            Key(json, row.alsoKeys, "", row.caption, command, controlName);
        }
    }
    json.Close(']');
}

// The keys that press a secondary window's button, as on the desktop (the layouts' buttonKeys;
// the trace window's Enter returns to the selected line, web/story.js).
void WindowKeys(wb::JsonWriter& json) {
    json.Open('{');
    for (const wb::WindowRow& row : wb::kWindows) {
        json.Key(row.name);
        json.Open('[');
        for (const std::string_view key :
             wblayout::KeyNamesOf(wblayout::LayoutOf(row.window).buttonKeys)) {
            json.String(key);
        }
        json.Close(']');
    }
    json.Close('}');
}

std::string PageFactsJson() {
    wb::JsonWriter json;
    json.Open('{');
    json.Key("entries");
    Entries(json);
    json.Key("reference");
    Reference(json);
    json.Key("designerRows");
    DesignerRows(json);
    json.Key("keys");
    Keys(json);
    json.Key("windowKeys");
    WindowKeys(json);
    json.Close('}');
    return json.Take();
}

} // namespace

extern "C" {

const BridgeText* BridgeLayout() {
    static const std::string layout = wblayout::LayoutJson();
    static const BridgeText text{layout.data(), layout.size()};
    return &text;
}

const BridgeText* BridgePageFacts() {
    static const std::string facts = PageFactsJson();
    static const BridgeText text{facts.data(), facts.size()};
    return &text;
}

const BridgeText* BridgeAccessibleNames() {
    static const std::string names = wblayout::AccessibleNamesJson();
    static const BridgeText text{names.data(), names.size()};
    return &text;
}

int BridgeDesignerBoxBeside(int condition, int position, int step) {
    if (condition < 0 || condition >= wb::kConditionCount || position < 0 ||
        position >= wb::kGridPositions || step < 0 || step > 3) {
        return -1;
    }
    const wblayout::BoxAt to =
        wblayout::DesignerBoxBeside({condition, position}, static_cast<wblayout::Step>(step));
    return to.condition * wb::kGridPositions + to.position;
}

const BridgeText* BridgeClearCorner(int areaWidth, int areaHeight, int width, int height,
                                    int mainLeft, int mainTop, int mainWidth, int mainHeight,
                                    int leastWidth, int leastHeight) {
    constexpr int kLimit = 32768;
    // One window asks at a time, and reads the answer before it asks again.
    static std::string answer;
    static BridgeText text{};
    answer.clear();
    text = {answer.data(), answer.size()};
    for (const int size : {areaWidth, areaHeight, width, height, leastWidth, leastHeight}) {
        if (size < 0 || size >= kLimit) {
            return &text;
        }
    }
    const wblayout::Rect at = wblayout::ClearCorner({0, 0, areaWidth, areaHeight}, width, height,
                                                    {mainLeft, mainTop, mainWidth, mainHeight},
                                                    {leastWidth, leastHeight});
    wb::JsonWriter json;
    json.Open('[');
    for (const int number : {at.left, at.top, at.width, at.height}) {
        json.Number(number);
    }
    json.Close(']');
    answer = json.Take();
    text = {answer.data(), answer.size()};
    return &text;
}

} // extern "C"
