/*
 * Finds a letter's twin in the other script and explains a name mistyped with such letters. TwinOf
 * and LatinTwin search kLookAlikes from the top, and a compile-time check of that table makes each
 * answer the only possible one. LookAlikeHint compares code points, not bytes, and accepts a name
 * only if TwinOf accounts for each difference.
 */
#include "look_alikes.h"

#include "text.h"

#include <algorithm>

namespace wb {

namespace {

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Each letter in one pair only, a Latin letter beside a Cyrillic one.
constexpr bool OnePairEach() {
    for (std::size_t i = 0; i < kLookAlikes.size(); ++i) {
        const LookAlike& row = kLookAlikes[i];
        const bool latin =
            (row.latin >= 'A' && row.latin <= 'Z') || (row.latin >= 'a' && row.latin <= 'z');
        if (!latin || row.cyrillic < U'\u0400' || row.cyrillic > U'\u04FF') {
            return false;
        }
        // Comparing with the earlier rows is enough to meet each pair of rows once.
        for (std::size_t j = 0; j < i; ++j) {
            if (kLookAlikes[j].latin == row.latin || kLookAlikes[j].cyrillic == row.cyrillic) {
                return false;
            }
        }
    }
    return true;
}
static_assert(OnePairEach(), "a look-alike letter stands in two pairs, or a pair mixes scripts");

} // namespace

char32_t TwinOf(char32_t letter) {
    for (const LookAlike& twin : kLookAlikes) {
        if (static_cast<char32_t>(twin.latin) == letter) {
            return twin.cyrillic;
        }
        if (twin.cyrillic == letter) {
            return static_cast<char32_t>(twin.latin);
        }
    }
    return 0;
}

char LatinTwin(char32_t cyrillic) {
    for (const LookAlike& twin : kLookAlikes) {
        if (twin.cyrillic == cyrillic) {
            return twin.latin;
        }
    }
    return 0;
}

std::optional<std::string> LookAlikeHint(std::string_view written,
                                         const std::vector<std::string>& names) {
    const Text typed = FromUtf8(written);
    for (const std::string& name : names) {
        const Text wanted = FromUtf8(name);
        // A twin replaces one letter by one, so lengths must agree; an exact match has nothing to
        // explain.
        if (wanted.size() != typed.size() || wanted == typed) {
            continue;
        }
        // typed.size() stands for no usable difference.
        std::size_t first = typed.size();
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (typed[i] == wanted[i]) {
                continue;
            }
            // One difference that is not a twin rules the name out, even after a twin was found:
            // Cyrillic Х2 against X1 sets first to 0, then 2 against 1 puts it back to 2.
            if (TwinOf(typed[i]) != wanted[i]) {
                first = typed.size();
                break;
            }
            first = std::min(first, i);
        }
        if (first == typed.size()) {
            continue;
        }
        // The script of the typed letter settles both halves of the message, since its twin is in
        // the other script.
        const bool cyrillic = typed[first] >= 0x400 && typed[first] <= 0x4FF;
        const std::string letter = ToUtf8(Text(1, typed[first]));
        const std::string meant = ToUtf8(Text(1, wanted[first]));
        return Quoted(letter) + (cyrillic ? " — кириллическая буква" : " — латинская буква") +
               ", а в имени " + name + (cyrillic ? " — латинская " : " — кириллическая ") + meant;
    }
    return std::nullopt;
}

} // namespace wb
