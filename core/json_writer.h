#pragma once

// JSON as every part of the workbench writes it: the page's panel state and facts, the layout
// tables and the grader's reports.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace wb {

// A UTF-8 text as a JSON string, quotes included, escaped as JSON.stringify escapes (", \, and
// the controls: \b \f \n \r \t by name, the others as \u00XX), so that a text the page writes
// itself compares equal. Bytes that are not UTF-8 become U+FFFD: a name or a comment from a file
// never makes the text invalid.
//
// The grader's reports write every control as \u00XX, as they always have (their readers and
// tests hold them to those bytes); the same JSON either way.
enum class JsonControls { AsJavaScriptWrites, AllAsUnicode };
std::string JsonString(std::string_view utf8);
void AppendJsonString(std::string& out, std::string_view utf8,
                      JsonControls controls = JsonControls::AsJavaScriptWrites);

// A member of an object with a value that is a boolean, a number or a text: {"ticked", true}.
// A text stays with its caller: the member is written within the expression that makes it.
struct JsonMember {
    JsonMember(std::string_view name, bool flag) : key(name), value(flag) {}
    JsonMember(std::string_view name, std::string_view utf8) : key(name), value(utf8) {}
    // A quoted text is a text, never the boolean its pointer would convert to.
    JsonMember(std::string_view name, const char* utf8)
        : key(name), value(std::string_view(utf8)) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) JsonMember(std::string_view name, Number number)
        : key(name), value(static_cast<std::int64_t>(number)) {}

    std::string_view key;
    std::variant<bool, std::int64_t, std::string_view> value;
};

// Writes as it goes, putting the commas between the members and elements.
class JsonWriter {
public:
    // Each value comes after its key or, in an array, after a comma unless it is the first.
    void Raw(std::string_view text);
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Number(std::int64_t value) { Raw(std::to_string(value)); }
    void String(std::string_view utf8);
    void Key(std::string_view key);
    void Open(char bracket);
    void Close(char bracket);
    // Members of the object open now, in their order; Object writes an object of them.
    void Members(std::initializer_list<JsonMember> members);
    void Object(std::initializer_list<JsonMember> members);
    std::string Take() { return std::move(out_); }

private:
    void Comma();

    std::string out_;
    bool first_ = true;
};

} // namespace wb
