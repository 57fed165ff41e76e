#pragma once

#include <string>
#include <string_view>

namespace wb {

// Entry texts are sequences of characters (code points), so that every rule that counts or
// pads counts characters: a Cyrillic letter or an emoji is one character.
using Text = std::u32string;
using TextView = std::u32string_view;

Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);

} // namespace wb
