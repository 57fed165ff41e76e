// What the page needs to know about the core and the layout besides the panel state: the layout
// tables, each entry's editing facts, the fixed texts of the reference list and the designer, and
// the keys. The page draws from these and decides nothing itself.
#include "accessible_names.h"
#include "bridge.h"
#include "conditions.h"
#include "panel_json.h"
#include "reference_list.h"
#include "window_layout.h"
#include "window_place.h"
#include "workbench.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The desktop's menu keys as the page takes them. A browser keeps some of them for itself
// (Ctrl+T opens a tab in Chromium and Firefox, Ctrl+Q quits Firefox on Linux): the second
// binding reaches the page in their place, and the page takes both. "open", "save" and
// "saveAs" are the page's own file commands, "check" its self-check (check.js); "shortcut" goes
// to the core; "undo", "redo", "trace" and "marking" are the story's (web/story.js).
struct PageKey {
    std::string_view key;
    std::string_view second;
    std::string_view caption; // the desktop's menu item
    std::string_view command;
};

constexpr std::array<PageKey, 23> kPageKeys{{
    {"Ctrl+T", "Alt+T", "Такт", "shortcut"},
    {"Ctrl+U", "", "Вперед", "shortcut"},
    {"Ctrl+D", "", "Назад", "shortcut"},
    {"Ctrl+A", "", "Автомат", "shortcut"},
    {"Ctrl+R", "", "Сброс", "shortcut"},
    {"F1", "", "Список микрокоманд", "shortcut"},
    {"Ctrl+M", "", "Листинг памяти", "shortcut"},
    {"Ctrl+L", "", "Формирование логических условий", "shortcut"},
    {"Shift+F1", "", "Естественная адресация", "shortcut"},
    {"Shift+F2", "", "Принудительна адресация", "shortcut"},
    {"Shift+F3", "", "Принудительная с одним адресом", "shortcut"},
    {"Shift+F4", "", "Принудительная с двумя адресами", "shortcut"},
    {"Ctrl+Q", "Alt+Q", "Выход", "shortcut"},
    {"Ctrl+O", "", "Открыть…", "open"},
    {"Ctrl+S", "", "Сохранить", "save"},
    {"Ctrl+Shift+S", "", "Сохранить как…", "saveAs"},
    // The story of the run.
    {"Ctrl+Z", "", "Отменить", "undo"},
    {"Ctrl+Shift+Z", "", "Повторить", "redo"},
    {"Ctrl+Y", "", "Повторить", "redo"},
    {"Ctrl+J", "", "Журнал выполнения", "trace"},
    {"F6", "", "Отметка изменений", "marking"},
    {"F9", "", "Проверить", "check"},
    // The diagram of the two units (web/diagram.js); F8 is kept by no browser.
    {"F8", "", "Схема", "diagram"},
}};

// The keys that press a secondary window's button, as on the desktop.
struct WindowKeys {
    std::string_view window;
    std::string_view keys; // a JSON array
};
constexpr std::array<WindowKeys, 9> kWindowKeys{{
    {"TForm2", R"(["Enter","Escape"])"},
    {"TForm3", R"(["Enter","Escape"])"},
    {"TForm4", R"(["Enter"])"},
    {"TForm5", R"(["Enter","Escape"])"},
    {"TForm6", R"(["Enter","Escape"])"},
    {"TForm7", R"(["Enter","Escape"])"},
    // The trace window: Escape closes it; Enter returns to the selected line (web/story.js).
    {"TForm8", R"(["Escape"])"},
    {"TForm9", R"(["Enter","Escape"])"},
    {"TForm11", R"(["Escape"])"},
}};

std::string Member(std::string_view key, const std::string& json) {
    return wb::JsonString(key) + ':' + json;
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string EntriesJson() {
    std::string out = "{";
    for (int i = 0; i < wb::kEntryCount; ++i) {
        const wb::EntryInfo& info = wb::InfoOf(static_cast<wb::Entry>(i));
        out += (i == 0 ? "" : ",") + wb::JsonString(info.name) + ":{" +
               Member("editable", Bool(info.userEditable)) + ',' +
               Member("maxLength", std::to_string(info.maxLength)) + '}';
    }
    return out + '}';
}

std::string ReferenceJson() {
    std::string out = "[";
    for (const wb::ReferenceLine& line : wb::ReferenceLines()) {
        out += (out.size() == 1 ? "{" : ",{") +
               Member("text", wb::JsonString(wb::ToUtf8(line.text))) + ',' +
               Member("column", std::to_string(line.column)) + ',' +
               Member("row", std::to_string(line.row)) + '}';
    }
    return out + ']';
}

std::string DesignerRowsJson() {
    std::string out = "[";
    for (const wb::GridRow& row : wb::kGridRows) {
        out += (out.size() == 1 ? "{" : ",{") + Member("label", wb::JsonString(row.label)) + ',' +
               Member("boxName", wb::JsonString(row.boxName)) + ',' +
               Member("cells", std::to_string(row.cells)) + ',' +
               Member("inverted", Bool(row.inverted)) + '}';
    }
    return out + ']';
}

std::string KeyJson(std::string_view key, std::string_view second, std::string_view caption,
                    std::string_view command, std::string_view control) {
    return '{' + Member("key", wb::JsonString(key)) + ',' +
           Member("second", wb::JsonString(second)) + ',' +
           Member("caption", wb::JsonString(caption)) + ',' +
           Member("command", wb::JsonString(command)) + ',' +
           Member("control", wb::JsonString(control)) + '}';
}

// The menu keys, then the keys of the main window's controls that no menu item stands for
// (the layout table's key column: Ctrl+I for the About window's strip), which click them.
std::string KeysJson() {
    std::string out = "[";
    for (const PageKey& key : kPageKeys) {
        out += (out.size() == 1 ? "" : ",") +
               KeyJson(key.key, key.second, key.caption, key.command, "");
    }
    for (const wblayout::Control& row : wblayout::MainWindowLayout().controls) {
        if (!row.key.empty()) {
            out += ',' + KeyJson(row.key, "", wblayout::AccessibleNameOf(row), "click", row.name);
        }
    }
    return out + ']';
}

std::string WindowKeysJson() {
    std::string out = "{";
    for (const WindowKeys& window : kWindowKeys) {
        out += (out.size() == 1 ? "" : ",") + Member(window.window, std::string(window.keys));
    }
    return out + '}';
}

} // namespace

extern "C" {

const char* BridgeLayout() {
    static const std::string layout = wblayout::WebLayoutJson();
    return layout.c_str();
}

const char* BridgePageFacts() {
    static const std::string facts =
        '{' + Member("entries", EntriesJson()) + ',' + Member("reference", ReferenceJson()) + ',' +
        Member("designerRows", DesignerRowsJson()) + ',' + Member("keys", KeysJson()) + ',' +
        Member("windowKeys", WindowKeysJson()) + '}';
    return facts.c_str();
}

const char* BridgeAccessibleNames() {
    static const std::string names = wblayout::AccessibleNamesJson();
    return names.c_str();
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

int BridgeClearCorner(int areaWidth, int areaHeight, int width, int height, int mainLeft,
                      int mainTop, int mainWidth, int mainHeight) {
    constexpr int kLimit = 32768;
    for (const int size : {areaWidth, areaHeight, width, height}) {
        if (size < 0 || size >= kLimit) {
            return -1;
        }
    }
    // Within an area from 0, 0 the corner's left and top are 0..32767: the sum fits an int.
    const wblayout::Rect at = wblayout::ClearCorner({0, 0, areaWidth, areaHeight}, width, height,
                                                    {mainLeft, mainTop, mainWidth, mainHeight});
    return at.left * kLimit + at.top;
}

} // extern "C"
