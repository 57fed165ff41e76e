// The layout tables checked against the core they are joined to by name, and against themselves.
#include "window_layout.h"

#include "panel.h"
#include "save_question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using wblayout::Control;
using wblayout::Kind;

std::map<std::string, int> NamedRows(const wblayout::Window& window) {
    std::map<std::string, int> count;
    for (const Control& row : window.controls) {
        if (!row.name.empty()) {
            ++count[std::string(row.name)];
        }
    }
    return count;
}

// A field's caption on the main window is the name the core gives the field in a file's
// messages, so that a message names the field as the student sees it.
TEST(MainWindowLayout, FieldCaptionsAreTheCoresFieldNames) {
    for (const wb::WordField field : wb::kWordFields) {
        const wb::FieldInfo& info = wb::InfoOf(field);
        const std::string_view entry = wb::InfoOf(info.entry).name;
        int captions = 0;
        for (const Control& row : wblayout::MainWindowLayout().controls) {
            if (row.kind == Kind::Label && row.shownWith == entry) {
                EXPECT_EQ(row.caption, info.caption) << entry;
                ++captions;
            }
        }
        EXPECT_EQ(captions, 1) << entry;
    }
}

// Every entry and control the core knows has exactly one place in the main window, and every
// control placed there is one the core knows: a control missing from either side is caught.
TEST(MainWindowLayout, PlacesEveryCoreControlOnceAndNothingElse) {
    const std::map<std::string, int> rows = NamedRows(wblayout::MainWindowLayout());
    std::set<std::string> core;
    for (std::size_t i = 0; i < wb::kEntryCount; ++i) {
        core.insert(std::string(wb::InfoOf(static_cast<wb::Entry>(i)).name));
    }
    for (std::size_t i = 0; i < wb::kControlCount; ++i) {
        core.insert(std::string(wb::InfoOf(static_cast<wb::Control>(i)).name));
    }
    for (const std::string& name : core) {
        const auto found = rows.find(name);
        EXPECT_TRUE(found != rows.end() && found->second == 1) << name << " placed not once";
    }
    for (const auto& [name, count] : rows) {
        EXPECT_TRUE(core.contains(name)) << name << " is no control of the core";
    }
}

TEST(MainWindowLayout, DecorationsGoWithAnEntryOfTheWindow) {
    const std::map<std::string, int> rows = NamedRows(wblayout::MainWindowLayout());
    int decorations = 0;
    for (const Control& row : wblayout::MainWindowLayout().controls) {
        if (!row.shownWith.empty()) {
            ++decorations;
            EXPECT_TRUE(rows.contains(std::string(row.shownWith))) << row.shownWith;
        }
    }
    // A frame and a caption for each of the five fields of the microinstruction row.
    EXPECT_EQ(decorations, 10);
}

TEST(WindowLayouts, AreTheCoresWindowsInOrder) {
    const auto windows = wblayout::AllWindows();
    EXPECT_EQ(windows[0]->name, "TForm1");
    // The main window, then every secondary window of the core, the trace's and the
    // self-check's included, and nothing more.
    ASSERT_EQ(windows.size(), wb::kWindowCount + 1u);
    for (std::size_t i = 1; i <= wb::kWindowCount; ++i) {
        EXPECT_EQ(windows[i]->name, wb::NameOf(static_cast<wb::Window>(i - 1)));
    }
}

// The keys that press each window's button, as a student meets them: Enter and Escape answer
// every secondary window but the designer (Escape must not take half-set conditions) and the
// trace (Enter returns to its selected line).
TEST(WindowLayouts, ButtonKeysArePerWindow) {
    using wblayout::ButtonKeys;
    const std::vector<std::pair<wb::Window, ButtonKeys>> expected{
        {wb::Window::TForm2, ButtonKeys::EnterAndEscape},
        {wb::Window::TForm3, ButtonKeys::EnterAndEscape},
        {wb::Window::TForm4, ButtonKeys::Enter},
        {wb::Window::TForm5, ButtonKeys::EnterAndEscape},
        {wb::Window::TForm6, ButtonKeys::EnterAndEscape},
        {wb::Window::TForm7, ButtonKeys::EnterAndEscape},
        {wb::Window::TForm8, ButtonKeys::Escape},
        {wb::Window::TForm9, ButtonKeys::EnterAndEscape},
    };
    for (const auto& [window, keys] : expected) {
        EXPECT_EQ(wblayout::LayoutOf(window).buttonKeys, keys) << wb::NameOf(window);
    }
    EXPECT_EQ(wblayout::MainWindowLayout().buttonKeys, ButtonKeys::None);
}

// Tab places run 1, 2, … without a gap or a repeat, and a control Tab passes over takes the
// focus by a click only if it is an entry.
TEST(WindowLayouts, TabOrderIsOneUnbrokenSequence) {
    for (const wblayout::Window* window : wblayout::AllWindows()) {
        std::vector<int> tabs;
        for (const Control& row : window->controls) {
            if (row.tab > 0) {
                tabs.push_back(row.tab);
            }
            EXPECT_FALSE(row.clickFocus && row.kind != Kind::Entry) << row.name;
        }
        std::sort(tabs.begin(), tabs.end());
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_EQ(tabs[i], static_cast<int>(i) + 1) << window->name;
        }
    }
}

TEST(WindowLayouts, EveryControlLiesInsideItsWindow) {
    std::vector<const wblayout::Window*> windows;
    for (const wblayout::Window* window : wblayout::AllWindows()) {
        windows.push_back(window);
    }
    for (const wblayout::Window* window : windows) {
        for (const Control& row : window->controls) {
            if (row.kind == Kind::Lines || row.kind == Kind::Boxes) {
                continue;
            }
            const wblayout::Rect& r = row.place;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 &&
                        r.left + r.width <= window->width && r.top + r.height <= window->height)
                << window->name << " " << row.name << " " << row.caption;
        }
    }
}

// A JSON parser reads the text in the window tests (layout_json_test).
TEST(LayoutJson, HoldsEveryWindowAndControlName) {
    const std::string json = wblayout::LayoutJson();
    for (const wblayout::Window* window : wblayout::AllWindows()) {
        EXPECT_NE(json.find("\"name\":\"" + std::string(window->name) + "\""), std::string::npos);
        for (const Control& row : window->controls) {
            if (!row.name.empty()) {
                EXPECT_NE(json.find("\"name\":\"" + std::string(row.name) + "\""),
                          std::string::npos)
                    << row.name;
            }
        }
    }
}

} // namespace

// The save question's buttons are the core's answers, in their order.
TEST(WindowLayouts, SaveQuestionButtonsAreTheCoresAnswers) {
    std::vector<std::string_view> buttons;
    for (const Control& row : wblayout::SaveQuestionLayout().controls) {
        if (row.kind == Kind::PushButton) {
            buttons.push_back(row.name);
            EXPECT_EQ(row.tab, static_cast<int>(buttons.size())) << row.name;
        }
    }
    ASSERT_EQ(buttons.size(), wb::kSaveAnswers.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i], wb::kSaveAnswers[i].button);
    }
}
