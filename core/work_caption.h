#pragma once

// What the main window's caption says about the work, and how a refused file is named: one rule
// for the desktop windows and the browser edition.

#include <string>
#include <string_view>

namespace wb {

// Where the work in the windows comes from.
struct WorkOrigin {
    std::string file;     // the file's name without its folder, as its bytes; empty: a new work
    bool example = false; // the file is a worked example: the work is a new one based on it
};

// The name a new work is first offered under.
inline constexpr std::string_view kNewWorkFileName = "микропрограмма.mpw";

// "sum.mpw[*] — TITLE", "Новая работа по примеру sum.mpw[*] — TITLE" or "TITLE[*]": "[*]"
// stands where the mark of changed work goes (as a Qt window title takes it). The name is
// shown with its control characters escaped.
std::string WorkCaption(std::string_view title, const WorkOrigin& origin);

// The caption as shown: its "[*]" becomes "*" while the work differs from its file, else nothing.
std::string MarkChanged(std::string_view caption, bool differs);

// Whether "Сохранить" asks for a name: a new work, or one based on an example (which is never
// written over).
bool SaveAsksName(const WorkOrigin& origin);

// "Файл «NAME» не открыт, работа не изменилась.": the first line of the message refusing a file.
std::string OpenRefusal(std::string_view fileName);

} // namespace wb
