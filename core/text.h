#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wb {

// Every text of the core (entries, the microoperation table, formulas, the listing) is a
// sequence of characters (code points), so that every rule that counts, pads or compares
// counts characters: a Cyrillic letter or an emoji is one character.
using Text = std::u32string;
using TextView = std::u32string_view;

// For bytes that come in or go out as UTF-8: a malformed sequence reads as U+FFFD, and a code
// point that is no character is written as U+FFFD.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);

// Length of the well-formed UTF-8 sequence at the start of bytes (not empty), or 0 if there is
// none: a byte that cannot lead, a cut or overlong sequence, a surrogate or a code point past
// U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes);
bool IsUtf8(std::string_view bytes);

// Text from a file or a file name, made safe to print on one line of a message or a report:
// tab, newline and CR as \t, \n, \r; every other C0 and C1 control, DEL and the line and
// paragraph separators as \xHH or \uHHHH; a byte that is not part of well-formed UTF-8 as \xHH.
// Everything else, Cyrillic included, is kept as it is.
std::string EscapeControls(std::string_view utf8);

} // namespace wb
