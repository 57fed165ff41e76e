/*
 * Checks, by exact comparison of the output, how text is turned into JSON strings and how a writer
 * puts a document together call by call. The string tests feed in quotes, control characters and
 * broken UTF-8. The writer tests keep state between calls: Key goes before its value, each Open is
 * matched by a Close, and Take hands over the text once the outermost object is closed.
 */
#include "json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonWriter, StringsAreEscapedAsThePageEscapesThemAndAlwaysValid) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Each byte that belongs to no valid sequence becomes one U+FFFD, so C0 80 gives two and F4 90
    // 80 80 gives four. The NUL case passes a length of 3, because a string built from the bare
    // literal would end at the NUL.
    const Case cases[] = {
        {"quotes and backslashes", "a\"b\\c", R"("a\"b\\c")"},
        {"controls by name", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"other controls as \\u00XX, lower case", std::string("\x01\x1b\x1f", 3),
         R"("\u0001\u001b\u001f")"},
        {"a NUL byte", std::string("a\0b", 3), R"("a\u0000b")"},
        {"Cyrillic and a four-byte letter pass", "Такт \xF0\x9D\x90\x80",
         "\"Такт \xF0\x9D\x90\x80\""},
        {"a lone continuation byte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"an overlong form", "\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a sequence cut at the end", "ok\xE2\x82", "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::JsonString(c.in), c.out) << c.name;
    }
}

TEST(JsonWriter, TheGradersReportsWriteEveryControlAsUnicode) {
    std::string out;
    wb::AppendJsonString(out, "a\tb\n\x01\"\xFF", wb::JsonControls::AllAsUnicode);
    EXPECT_EQ(out, "\"a\\u0009b\\u000a\\u0001\\\"\xEF\xBF\xBD\"");
}

TEST(JsonWriter, PutsCommasBetweenMembersAndElements) {
    wb::JsonWriter json;
    json.Open('{');
    json.Key("a");
    json.Open('[');
    json.Number(1);
    json.Bool(false);
    json.String("x");
    json.Close(']');
    json.Key("b");
    json.Open('{');
    json.Close('}');
    json.Key("c");
    json.Raw("null");
    json.Close('}');
    EXPECT_EQ(json.Take(), R"({"a":[1,false,"x"],"b":{},"c":null})");
}

// A member keeps its value's kind: a quoted text is no boolean, a small unsigned or negative
// number no text; members follow a key already written, and an object sits in an array.
TEST(JsonWriter, MembersKeepTheirKindsAndCommas) {
    const std::string owned = "Такт";
    wb::JsonWriter json;
    json.Open('{');
    json.Key("first");
    // A member written before Members makes the first listed member need a comma in front of it.
    json.Number(0);
    json.Members({{"text", "on"},
                  {"owned", owned},
                  {"flag", true},
                  {"small", static_cast<unsigned char>(7)},
                  {"negative", -3},
                  {"empty", ""}});
    json.Key("list");
    json.Open('[');
    json.Object({{"a", false}});
    json.Object({});
    json.Close(']');
    json.Close('}');
    EXPECT_EQ(json.Take(), R"({"first":0,"text":"on","owned":"Такт","flag":true,"small":7,)"
                           R"("negative":-3,"empty":"","list":[{"a":false},{}]})");
}

} // namespace
