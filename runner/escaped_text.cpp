/*
 * Turns names and texts into printable escapes, and escaped names back into bytes. The functions
 * that escape all go through AppendEscaped, differing in whether they append or return and whether
 * a colon is escaped too. It cuts the input into runs, sends those that are not plain ASCII
 * through wb::EscapeControls, and writes its own escapes between them. UnescapedName reads such a
 * result from left to right, with HexDigit and Utf8Of for the numeric forms, so a change to an
 * escape's form has to be made on both sides.
 */
#include "escaped_text.h"

#include "text.h"

#include <cstdio>

namespace runner {

namespace {

// The code point of a three-byte sequence at text's start escaped by itself, or 0.
unsigned EscapedCodePoint(std::string_view text) {
    if (text.size() < 3) {
        return 0;
    }
    // Where char is signed, a byte such as 0xE2 would be negative without the cast and match none
    // of the tests below.
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    const auto b2 = static_cast<unsigned char>(text[2]);
    if (b0 == 0xE2 && b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) {
        // The last byte's low six bits complete the code point: 0xAA gives 0x2A, so E2 80 AA
        // becomes U+202A.
        return 0x2000u + (b2 & 0x3Fu);
    }
    if (b0 == 0xE2 && b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) {
        return 0x2040u + (b2 & 0x3Fu);
    }
    if (b0 == 0xEF && b1 == 0xBF && (b2 == 0xBE || b2 == 0xBF)) {
        return 0xFFC0u + (b2 & 0x3Fu);
    }
    return 0;
}

// Appends text escaped: a run of printable ASCII as it is, any other run through
// EscapeControls, and the characters escaped here between the runs.
void AppendEscaped(std::string& out, std::string_view text, bool colon) {
    std::size_t plain = 0; // where the run of text left to EscapeControls starts
    bool ascii = true;     // the run holds printable ASCII alone, which EscapeControls keeps
    const auto flush = [&](std::size_t end) {
        if (ascii) {
            out.append(text.substr(plain, end - plain));
        } else {
            // The run is passed whole, so that a multi-byte character in it is not split.
            out += wb::EscapeControls(text.substr(plain, end - plain));
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        // Printable ASCII other than the escaped characters, the most of any text, passes at once.
        while (i < text.size() && KeptByEscaping(text[i]) && !(colon && text[i] == ':')) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool printable = byte >= 0x20 && byte < 0x7F;
        const unsigned code = printable ? 0 : EscapedCodePoint(text.substr(i));
        if (c != '\\' && !(colon && c == ':') && code == 0) {
            ascii = ascii && printable;
            ++i;
            continue;
        }
        // The pending run goes out before the escape to keep the order: with colon set, "a:b"
        // gives a, then \x3A here, then b from the last flush.
        flush(i);
        if (code != 0) {
            char digits[16];
            // The mask holds the number to four digits, so six characters and the terminator fit.
            std::snprintf(digits, sizeof digits, "\\u%04X", code & 0xFFFFu);
            out += digits;
            i += 3;
        } else {
            out += c == '\\' ? "\\\\" : "\\x3A";
            i += 1;
        }
        plain = i;
        ascii = true;
    }
    flush(text.size());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The UTF-8 bytes of a code point below U+10000.
std::string Utf8Of(unsigned code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, false);
}

void AppendEscapedName(std::string& out, std::string_view name) {
    AppendEscaped(out, name, true);
}

std::string EscapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text, false);
    return out;
}

std::string EscapedName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    AppendEscaped(out, name, true);
    return out;
}

std::string UnescapedName(std::string_view escaped) {
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\' || i + 1 == escaped.size()) {
            out += escaped[i];
            continue;
        }
        const char kind = escaped[++i];
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 0;
        unsigned code = 0;
        bool hex = digits != 0;
        for (std::size_t k = 1; hex && k <= digits; ++k) {
            // A missing or non-hex digit gives -1, which ends the loop with hex false, and the
            // spoiled code goes unused.
            const int d = i + k < escaped.size() ? HexDigit(escaped[i + k]) : -1;
            hex = d >= 0;
            code = code * 16 + static_cast<unsigned>(d);
        }
        if (hex) {
            out += kind == 'x' ? std::string(1, static_cast<char>(code)) : Utf8Of(code);
            i += digits;
        } else {
            // Malformed escapes land here too and lose only the backslash: \xZ1 gives xZ1.
            out += kind == 't' ? '\t' : kind == 'n' ? '\n' : kind == 'r' ? '\r' : kind;
        }
    }
    return out;
}

} // namespace runner
