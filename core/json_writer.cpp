/*
 * Builds JSON by appending to one string as the calls come, with no tree and no check of nesting.
 * Raw, String and Open call Comma before they write, so the flag first_ alone decides each
 * separator: it is true while the next item needs no comma before it. The caller must pair Open
 * with Close and put a Key before each member's value. Text given to String or Key goes through
 * AppendJsonString, which escapes it and replaces malformed UTF-8, while Raw text goes out
 * unchanged.
 */
#include "json_writer.h"

#include <type_traits>

namespace wb {

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    // The lead byte fixes the length. 0x80 to 0xC1 and 0xF5 upwards get 0: continuation bytes,
    // overlong two-byte forms and leads past U+10FFFF.
    std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                         : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text is malformed, and this keeps s[i + k] below within
    // the view.
    if (length > s.size() - i) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        // The second byte's range excludes overlong forms, surrogates and code points past
        // U+10FFFF.
        const bool second = k == 1;
        const unsigned char low = second && byte == 0xE0   ? 0xA0
                                  : second && byte == 0xF0 ? 0x90
                                                           : 0x80;
        const unsigned char high = second && byte == 0xED   ? 0x9F
                                   : second && byte == 0xF4 ? 0x8F
                                                            : 0xBF;
        if (next < low || next > high) {
            return 0;
        }
    }
    return length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view s, JsonControls controls) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte >= 0x80) {
            const std::size_t length = SequenceLength(s, i);
            if (length == 0) {
                // U+FFFD in UTF-8. One byte alone is skipped, so whatever follows is examined
                // afresh: E2 82 41 gives two U+FFFD and then A.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
            continue;
        }
        if (controls == JsonControls::AsJavaScriptWrites) {
            switch (byte) {
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
            }
        }
        if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += static_cast<char>(byte);
        }
    }
    out += '"';
}

std::string JsonString(std::string_view utf8) {
    std::string json;
    AppendJsonString(json, utf8);
    return json;
}

void JsonWriter::Raw(std::string_view text) {
    Comma();
    out_ += text;
}

void JsonWriter::String(std::string_view utf8) {
    Comma();
    AppendJsonString(out_, utf8);
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    // Undoes what String's Comma left, so that the value follows the colon without a comma.
    first_ = true;
}

void JsonWriter::Open(char bracket) {
    Comma();
    out_ += bracket;
    first_ = true;
}

void JsonWriter::Close(char bracket) {
    out_ += bracket;
    // The closed object or array is now a written item of the one around it, so the next sibling
    // gets a comma, even after an empty pair of brackets.
    first_ = false;
}

void JsonWriter::Members(std::initializer_list<JsonMember> members) {
    for (const JsonMember& member : members) {
        Key(member.key);
        std::visit(
            [this](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                // The branch is picked at compile time for each alternative of the variant; the
                // last one takes the string_view.
                if constexpr (std::same_as<Value, bool>) {
                    Bool(value);
                } else if constexpr (std::same_as<Value, std::int64_t>) {
                    Number(value);
                } else {
                    String(value);
                }
            },
            member.value);
    }
}

void JsonWriter::Object(std::initializer_list<JsonMember> members) {
    Open('{');
    Members(members);
    Close('}');
}

void JsonWriter::Comma() {
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
}

} // namespace wb
