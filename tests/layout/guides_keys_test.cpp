// The guides against the command table: the student guide's key tables, the keys every guide
// names, the About windows and the manual page name the keys the editions take, and only those.
#include "accessible_names.h"
#include "window_layout.h"

#include "commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(WORKBENCH_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text from the one that starts with `from` to the first blank line after it.
std::vector<std::string> Block(const std::string& text, const std::string& from) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside && line.rfind(from, 0) == 0) {
            inside = true;
        } else if (inside && line.empty()) {
            break;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The key names in a text: "Ctrl+T", "Shift+F2", "Ctrl+Shift+S", "F9".
std::set<std::string> KeysNamed(const std::string& text) {
    static const std::regex key(R"(((Ctrl|Shift|Alt)\+)+(F[0-9]{1,2}|[A-Z])(?![A-Za-z0-9])|)"
                                R"((^|[^A-Za-z0-9+])F[0-9]{1,2}(?![0-9]))");
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key);
         it != std::sregex_iterator(); ++it) {
        std::string found = it->str();
        found.erase(0, found.find_first_of("CSAF"));
        keys.insert(found);
    }
    return keys;
}

std::set<std::string> TableKeys() {
    std::set<std::string> keys;
    for (const wb::CommandRow& row : wb::kCommands) {
        for (const std::string_view k : {row.keys, row.alsoKeys}) {
            if (!k.empty()) {
                keys.insert(std::string(k));
            }
        }
    }
    return keys;
}

// The students' key table and the table of the page's bindings stand in the student guide.
constexpr const char* kStudentGuide = "docs/student-guide.md";

TEST(GuidesKeys, TheStudentGuidesKeyTableIsTheCommandTable) {
    std::set<std::pair<std::string, std::string>> expected;
    for (const wb::CommandRow& row : wb::kCommands) {
        std::string keys(row.keys);
        if (!row.alsoKeys.empty()) {
            keys += ", " + std::string(row.alsoKeys);
        }
        expected.emplace(keys, row.does);
    }
    std::set<std::pair<std::string, std::string>> written;
    const std::vector<std::string> table =
        Block(ReadSource(kStudentGuide), "| клавиша | действие |");
    ASSERT_GT(table.size(), 2u) << "no key table in the student guide";
    for (std::size_t i = 2; i < table.size(); ++i) {
        const std::vector<std::string> cells = Cells(table[i]);
        for (std::size_t c = 0; c + 1 < cells.size(); c += 2) {
            if (!cells[c].empty()) {
                written.emplace(cells[c], cells[c + 1]);
            }
        }
    }
    EXPECT_EQ(written, expected);
}

TEST(GuidesKeys, TheStudentGuidesBrowserBindingsAreTheTables) {
    std::set<std::vector<std::string>> expected;
    for (const wb::CommandRow& row : wb::kCommands) {
        if (!row.browserKeys.empty()) {
            expected.insert(
                {std::string(row.keys), std::string(row.browserKeys), std::string(row.caption)});
        }
    }
    std::set<std::vector<std::string>> written;
    const std::vector<std::string> table =
        Block(ReadSource(kStudentGuide), "| клавиша | в браузере также | команда |");
    ASSERT_GT(table.size(), 2u) << "no table of browser bindings in the student guide";
    for (std::size_t i = 2; i < table.size(); ++i) {
        std::vector<std::string> cells = Cells(table[i]);
        cells.resize(3);
        written.insert(cells);
    }
    EXPECT_EQ(written, expected);
}

// The student guide names every key, the page's bindings among them; no guide names a key
// that neither edition takes.
TEST(GuidesKeys, TheGuidesNameTheTablesKeysAndNoOther) {
    std::set<std::string> taken = TableKeys();
    for (const wb::CommandRow& row : wb::kCommands) {
        if (!row.browserKeys.empty()) {
            taken.insert(std::string(row.browserKeys));
        }
    }
    EXPECT_EQ(KeysNamed(ReadSource(kStudentGuide)), taken);
    for (const char* guide : {"README.md", "docs/instructor-guide.md", "docs/developer-guide.md",
                              "docs/performance.md"}) {
        const std::string text = ReadSource(guide);
        EXPECT_FALSE(text.empty()) << guide;
        for (const std::string& key : KeysNamed(text)) {
            EXPECT_TRUE(taken.contains(key)) << guide << " names " << key;
        }
    }
}

TEST(GuidesKeys, TheAboutWindowAndTheManualPageNameOnlyTheTablesKeys) {
    const std::set<std::string> table = TableKeys();
    std::string about;
    for (const wblayout::Control& row : wblayout::AboutWindowLayout().controls) {
        about += std::string(row.caption) + '\n';
    }
    for (const std::string& key : KeysNamed(about)) {
        EXPECT_TRUE(table.contains(key)) << "the About window names " << key;
    }
    const std::set<std::string> manual =
        KeysNamed(ReadSource("app/desktop/microprogram-workbench.1"));
    EXPECT_FALSE(manual.empty());
    for (const std::string& key : manual) {
        EXPECT_TRUE(table.contains(key)) << "the manual page names " << key;
    }
}

// The About window keeps its fixed size and its four lines; the keys, the browser's second
// bindings among them, are the command menu's to list (web.menu holds the page's to them).
TEST(GuidesKeys, TheAboutWindowKeepsItsSizeAndFourLinesAndPointsToTheMenu) {
    const wblayout::Window& about = wblayout::AboutWindowLayout();
    EXPECT_EQ(about.width, 335);
    EXPECT_EQ(about.height, 141);
    std::vector<std::string> lines;
    const wblayout::Control* button = nullptr;
    for (const wblayout::Control& row : about.controls) {
        if (row.kind == wblayout::Kind::Label) {
            lines.emplace_back(row.caption);
        } else if (row.kind == wblayout::Kind::PushButton) {
            button = &row;
        }
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "команды и клавиши: правая кнопка мыши на окне");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->place.left, 64);
    EXPECT_EQ(button->place.top, 112);
    EXPECT_EQ(button->place.width, 217);
    EXPECT_EQ(button->place.height, 25);
}

} // namespace
