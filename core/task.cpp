/*
 * Turns the head comment in the session's basis into display lines and opens or closes the task
 * window on the bench's panel. ShowTask rebuilds the lines from the session before each opening,
 * so the window shows the file at hand.
 */
#include "task.h"

#include "text.h"
#include "workbench.h"

#include <string_view>

namespace wb {

// An Assignment equal to the default one counts as no assignment.
bool IsTask(const WorkFile& file) {
    return !(file.assignment == Assignment{});
}

std::vector<std::string> TaskLines(const FileSession& session) {
    if (session.origin.file.empty()) {
        return {"Задания нет: это новая работа, не из файла."};
    }
    std::vector<std::string> lines;
    std::size_t kept = 0; // the lines up to the last one with text
    std::string_view head = session.basis.comments.head;
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::size_t hash = line.find('#');
        // A line with no "#" counts as blank, and whatever stands before the "#" is dropped.
        line = hash == std::string_view::npos ? std::string_view() : line.substr(hash + 1);
        if (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
        if (lines.empty() && line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        lines.push_back(EscapeControls(line));
        // Blank lines are stored at once but count only when text follows: "#", "# A", "#", "# B",
        // "#" stores "A", "", "B", "" with kept at 3, so the resize drops the last.
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            kept = lines.size();
        }
    }
    lines.resize(kept);
    if (lines.empty()) {
        return {"Задания нет: в начале файла нет комментария."};
    }
    return lines;
}

bool ShowTask(Workbench& bench, const FileSession& session) {
    if (!bench.panel.mainEnabled) {
        return false;
    }
    bench.panel.taskLines = TaskLines(session);
    bench.panel.Open(Window::TForm10);
    return true;
}

void ShowTaskOfOpenedFile(Workbench& bench, const FileSession& session) {
    if (IsTask(session.basis)) {
        ShowTask(bench, session);
    } else {
        bench.panel.Close(Window::TForm10);
    }
}

} // namespace wb
