/*
 * Converts between UTF-8 bytes and sequences of code points, checks bytes for being well-formed,
 * and escapes characters that would break a printed line. Utf8SequenceLength is the one full check
 * of a sequence; the byte-reading functions advance by its answer and treat 0 as a malformed byte.
 * IsUtf8 gives up there, while the converting functions put something in place of that single byte
 * and go on with the next.
 */
#include "text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace wb {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

std::size_t Utf8SequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    char32_t c = 0;
    // C0 and C1 are left out because they could lead only overlong forms of ASCII, and the
    // four-byte range ends at F4 because a higher lead is past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        c = lead & 0x07u;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    // Each continuation byte adds six bits: D0 96 starts with 0x10 and becomes 0x10 << 6 | 0x16 =
    // 0x416.
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    // The lead ranges let some bad sequences through to here: E0 80 80 decodes to 0, below the
    // minimum 0x800 for three bytes, and ED A0 80 decodes to the surrogate 0xD800.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        // ASCII, the most of any file, eight bytes at a time, up to the first byte that is not.
        std::uint64_t eight = 0;
        if (bytes.size() >= sizeof eight) {
            // memcpy reads the eight bytes without asking for alignment; the size test above keeps
            // the read inside the view.
            std::memcpy(&eight, bytes.data(), sizeof eight);
            const std::uint64_t high = eight & 0x8080808080808080u;
            if (high == 0) {
                bytes.remove_prefix(sizeof eight);
                continue;
            }
            // In little-endian order the lowest set bit belongs to the earliest non-ASCII byte:
            // three ASCII bytes and then D0 give bit 31, and 31 / 8 skips 3. At least that byte
            // remains, so bytes[0] below exists. In other byte orders nothing is skipped and the
            // loop below takes the ASCII bytes singly.
            if constexpr (std::endian::native == std::endian::little) {
                bytes.remove_prefix(static_cast<std::size_t>(std::countr_zero(high)) / 8);
            }
        }
        // Then sequence by sequence up to the next ASCII byte; a Cyrillic letter, the most of
        // them, is two bytes that need no further check.
        do {
            const auto lead = static_cast<unsigned char>(bytes[0]);
            std::size_t length = 2;
            // Anything but a complete two-byte sequence takes the full check, including the ASCII
            // bytes of a tail shorter than eight.
            if (lead < 0xC2 || lead > 0xDF || bytes.size() < 2 ||
                (static_cast<unsigned char>(bytes[1]) & 0xC0u) != 0x80u) {
                length = Utf8SequenceLength(bytes);
                if (length == 0) {
                    return false;
                }
            }
            bytes.remove_prefix(length);
        } while (!bytes.empty() && static_cast<unsigned char>(bytes[0]) >= 0x80);
    }
    return true;
}

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto hex = [&out](const char* format, unsigned value) {
        char digits[8];
        std::snprintf(digits, sizeof digits, format, value);
        out += digits;
    };
    while (!utf8.empty()) {
        const std::size_t length = Utf8SequenceLength(utf8);
        if (length == 0) {
            // Only one byte is consumed, so a good character after a cut sequence survives: D0 41
            // gives \xD0 and then A.
            hex("\\x%02X", static_cast<unsigned char>(utf8[0]));
            utf8.remove_prefix(1);
            continue;
        }
        const auto lead = static_cast<unsigned char>(utf8[0]);
        // Bytes the sequence lacks read as 0. After the lead C2 the second byte equals the code
        // point (C2 85 is U+0085), so it is printed directly; for E2 80 A8 the low six bits, 0x28,
        // are added to 0x2000.
        const auto second = length > 1 ? static_cast<unsigned char>(utf8[1]) : 0u;
        const auto third = length > 2 ? static_cast<unsigned char>(utf8[2]) : 0u;
        if (lead == '\t') {
            out += "\\t";
        } else if (lead == '\n') {
            out += "\\n";
        } else if (lead == '\r') {
            out += "\\r";
        } else if (lead < 0x20 || lead == 0x7F) {
            hex("\\x%02X", lead);
        } else if (lead == 0xC2 && second <= 0x9F) {
            // U+0080..U+009F, the C1 controls.
            hex("\\u%04X", second);
        } else if (lead == 0xE2 && second == 0x80 && (third == 0xA8 || third == 0xA9)) {
            // U+2028 and U+2029, which some viewers take for line ends.
            hex("\\u%04X", 0x2000u + (third & 0x3Fu));
        } else {
            out.append(utf8.substr(0, length));
        }
        utf8.remove_prefix(length);
    }
    return out;
}

Text FromUtf8(std::string_view utf8) {
    Text text;
    // A character takes at least one byte, so the byte count is enough room for the whole result.
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = Utf8SequenceLength(utf8);
        if (length == 0) {
            text += kReplacement;
            utf8.remove_prefix(1);
            continue;
        }
        // Indexed by sequence length, the mask keeps the payload bits of the lead byte; length 0
        // has been handled above.
        constexpr std::array<unsigned, 5> kLeadBits{0, 0x7Fu, 0x1Fu, 0x0Fu, 0x07u};
        char32_t c = static_cast<unsigned char>(utf8[0]) & kLeadBits[length];
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3Fu);
        }
        text += c;
        utf8.remove_prefix(length);
    }
    return text;
}

std::string ToUtf8(TextView text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char32_t c : text) {
        // The replacement comes before the length is chosen, so it is encoded like any other
        // character, as the three bytes EF BF BD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = kReplacement;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+0416 is split into 0x10 and 0x16, giving D0 96.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

} // namespace wb
