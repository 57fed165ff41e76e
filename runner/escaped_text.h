#pragma once

// Names and texts from files as the grader's reports print them: escaped so that no name can end
// a line, reorder the line around it on the screen, or pass for another name.

#include <cstddef>
#include <string>
#include <string_view>

namespace runner {

// A text from a file or a name, for a report: "\" as "\\", the bidi controls U+202A..U+202E and
// U+2066..U+2069 and the non-characters U+FFFE, U+FFFF as \uHHHH, and controls and bytes that
// are not UTF-8 as EscapeControls writes them. Two different texts never print alike.
std::string EscapedText(std::string_view text);

// A file name for the start of a report line: EscapedText, and ":" as \x3A as well, so that the
// first ":" of a line "FAIL name: reason" ends the name.
std::string EscapedName(std::string_view name);

// Whether EscapedText keeps the byte as it is wherever it stands: printable ASCII but "\\".
// A text is escaped alike with or without a start of such bytes.
constexpr bool KeptByEscaping(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\';
}

// The same, appended to out.
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedName(std::string& out, std::string_view name);

// The name an EscapedName stands for, as the bytes it was made from.
std::string UnescapedName(std::string_view escaped);

} // namespace runner
