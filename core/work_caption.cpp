#include "work_caption.h"

#include "text.h"

namespace wb {

namespace {

constexpr std::string_view kMark = "[*]";

// A "[*]" of a name is written twice, so that it stays itself (as Qt reads a window title).
std::string Literal(std::string_view text) {
    std::string literal;
    for (std::size_t at = 0;;) {
        const std::size_t mark = text.find(kMark, at);
        literal += text.substr(at, mark - at);
        if (mark == std::string_view::npos) {
            return literal;
        }
        literal += kMark;
        literal += kMark;
        at = mark + kMark.size();
    }
}

} // namespace

std::string WorkCaption(std::string_view title, const WorkOrigin& origin) {
    if (origin.file.empty()) {
        return Literal(title) + std::string(kMark);
    }
    std::string caption = origin.example ? "Новая работа по примеру " : "";
    caption += Literal(EscapeControls(origin.file));
    caption += kMark;
    caption += " — ";
    caption += Literal(title);
    return caption;
}

std::string MarkChanged(std::string_view caption, bool differs) {
    // A run of marks: each pair is one "[*]" written out, an odd one left over is the mark.
    std::string shown;
    for (std::size_t at = 0;;) {
        const std::size_t mark = caption.find(kMark, at);
        shown += caption.substr(at, mark - at);
        if (mark == std::string_view::npos) {
            return shown;
        }
        std::size_t run = 0;
        at = mark;
        while (caption.substr(at, kMark.size()) == kMark) {
            ++run;
            at += kMark.size();
        }
        for (std::size_t pair = 0; pair < run / 2; ++pair) {
            shown += kMark;
        }
        if (run % 2 == 1 && differs) {
            shown += '*';
        }
    }
}

bool SaveAsksName(const WorkOrigin& origin) {
    return origin.file.empty() || origin.example;
}

std::string OpenRefusal(std::string_view fileName) {
    return "Файл «" + EscapeControls(fileName) + "» не открыт, работа не изменилась.";
}

} // namespace wb
