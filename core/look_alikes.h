#pragma once

// Letters that look alike in the two scripts a student types in: a name written with a Cyrillic
// letter where the workbench wants the Latin one (or the other way round) is refused with the
// letter named, by the work file's reader and by the checks alike.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

struct LookAlike {
    char latin;
    char32_t cyrillic;
};

inline constexpr auto kLookAlikes = std::to_array<LookAlike>({
    {'A', U'\u0410'}, {'B', U'\u0412'}, {'C', U'\u0421'}, {'E', U'\u0415'}, {'H', U'\u041D'},
    {'K', U'\u041A'}, {'M', U'\u041C'}, {'O', U'\u041E'}, {'P', U'\u0420'}, {'T', U'\u0422'},
    {'X', U'\u0425'}, {'Y', U'\u0423'}, {'a', U'\u0430'}, {'c', U'\u0441'}, {'e', U'\u0435'},
    {'o', U'\u043E'}, {'p', U'\u0440'}, {'x', U'\u0445'}, {'y', U'\u0443'}, {'h', U'\u043D'},
});

// The letter of the other script that looks like `letter`, or 0.
char32_t TwinOf(char32_t letter);

// The Latin letter a Cyrillic one is mistaken for, or 0.
char LatinTwin(char32_t cyrillic);

// When written is one of the names but for letters of the other script that look the same,
// names the first of them: "«Х» — кириллическая буква, а в имени X1 — латинская X".
std::optional<std::string> LookAlikeHint(std::string_view written,
                                         const std::vector<std::string>& names);

} // namespace wb
