// The task's text: the head comment of an assignment's file, shown in "Задание" (TForm10) when
// the task is opened and again by F4.
#include "task.h"

#include "file_session.h"
#include "user_events.h"
#include "workbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wb::Window;

constexpr const char* kTask = "\n"
                              "# Task: add two cells.\n"
                              "#\n"
                              "#   Cells 0 and 1\x01 into 2.\r\n"
                              "#\n"
                              "\n"
                              "format microprogram-workbench 1\n"
                              "check mem[2] = 0\n";
constexpr const char* kPlain = "# Just a work.\nformat microprogram-workbench 1\n";

struct Opened {
    wb::Workbench bench;
    wb::FileSession session;
    Opened() { wb::StartUp(bench); }
    void Open(const char* text, const char* name) {
        ASSERT_TRUE(wb::OpenFileText(bench, session, text, name, false).opened);
    }
};

TEST(Task, ItsTextIsTheHeadCommentEscaped) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a task", kTask, {"Task: add two cells.", "", "  Cells 0 and 1\\x01 into 2."}},
        {"no head comment",
         "format microprogram-workbench 1\ncheck A = 0\n",
         {"Задания нет: в начале файла нет комментария."}},
        {"a plain work", kPlain, {"Just a work."}},
    };
    for (const Case& c : cases) {
        Opened opened;
        opened.Open(c.text, "t.mpw");
        EXPECT_EQ(wb::TaskLines(opened.session), c.lines) << c.name;
    }
    EXPECT_EQ(wb::TaskLines(wb::FileSession{}),
              std::vector<std::string>{"Задания нет: это новая работа, не из файла."});
}

TEST(Task, OpeningATaskShowsItAndAnotherFileClosesIt) {
    Opened opened;
    wb::Panel& panel = opened.bench.panel;
    opened.Open(kTask, "task.mpw");
    EXPECT_TRUE(panel.IsOpen(Window::TForm10));
    EXPECT_EQ(panel.taskLines.front(), "Task: add two cells.");
    const unsigned count = panel.openCount[wb::Index(Window::TForm10)];
    EXPECT_TRUE(panel.mainEnabled) << "modeless";
    // F4 while open brings it to the front.
    EXPECT_TRUE(wb::ShowTask(opened.bench, opened.session));
    EXPECT_EQ(panel.openCount[wb::Index(Window::TForm10)], count + 1);
    // Closed by its button; a plain work opened leaves it closed, and it stays closed.
    wb::WindowButtonClick(opened.bench, Window::TForm10);
    EXPECT_FALSE(panel.IsOpen(Window::TForm10));
    opened.Open(kTask, "task.mpw");
    EXPECT_TRUE(panel.IsOpen(Window::TForm10));
    opened.Open(kPlain, "plain.mpw");
    EXPECT_FALSE(panel.IsOpen(Window::TForm10));
    // F4 shows any file's head comment; refused while the designer holds the main window.
    wb::UserClick(opened.bench, wb::Control::SpeedButton3);
    EXPECT_FALSE(wb::ShowTask(opened.bench, opened.session));
    EXPECT_FALSE(panel.IsOpen(Window::TForm10));
    wb::WindowButtonClick(opened.bench, Window::TForm4);
    EXPECT_TRUE(wb::ShowTask(opened.bench, opened.session));
    EXPECT_EQ(panel.taskLines, std::vector<std::string>{"Just a work."});
}

} // namespace
