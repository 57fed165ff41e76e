// Entry texts as characters: UTF-8 in and out, decimal texts of the views.
#include "panel.h"
#include "text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <string>

namespace {

// The \U escape takes exactly eight hex digits, so "1\U0001F6001" is the digit 1, U+1F600 and
// another 1: three characters, but six bytes in UTF-8.
TEST(Text, Utf8RoundTripCountsCharactersNotBytes) {
    struct Case {
        const char* name;
        std::string utf8;
        wb::Text text;
    } const cases[] = {
        {"digits", "0101", U"0101"},
        {"Cyrillic letters are one character each", "\u041E/\u0423", U"\u041E/\u0423"},
        {"an emoji is one character", "1\U0001F6001", U"1\U0001F6001"},
        {"the empty text", "", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::FromUtf8(c.utf8), c.text) << c.name;
        EXPECT_EQ(wb::ToUtf8(c.text), c.utf8) << c.name;
        // Valid after ASCII runs of every length around the eight bytes taken at once, and after
        // Cyrillic letters with no ASCII between.
        std::string letters;
        // Lengths 0 to 19 start the case's text at each offset within a block of eight bytes, and
        // the ten digits after it leave a further eight bytes of plain ASCII to follow.
        for (std::size_t ascii = 0; ascii < 20; ++ascii) {
            EXPECT_TRUE(wb::IsUtf8(std::string(ascii, 'a') + c.utf8 + "0123456789")) << c.name;
            EXPECT_TRUE(wb::IsUtf8(letters + c.utf8)) << c.name << " after " << ascii << " letters";
            // Appended after the check, so pass n has n letters, 2n bytes, in front, and the first
            // pass tests the bare text.
            letters += "\u0416";
        }
    }
}

// Decoding resumes at the byte right after a bad one. ED A0 80 therefore gives three U+FFFD, while
// in D0 D0 96 the first D0 alone is replaced and the second still joins 96 to make U+0416.
TEST(Text, MalformedUtf8GivesOneReplacementPerBadByte) {
    // A \x escape swallows every hex digit after it, so literals are split where a digit follows
    // the byte.
    struct Case {
        const char* name;
        std::string utf8;
        wb::Text text;
    } const cases[] = {
        {"a lone continuation byte",
         "1\x80"
         "1",
         U"1\uFFFD1"},
        {"a lead byte cut off at the end", "1\xD0", U"1\uFFFD"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"a two-byte lead before ASCII",
         "\xD0"
         "1",
         U"\uFFFD1"},
        {"a two-byte lead before another lead", "\xD0\xD0\x96", U"\uFFFD\u0416"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::FromUtf8(c.utf8), c.text) << c.name;
        std::string letters; // Cyrillic, two bytes each, with no ASCII byte between
        for (std::size_t ascii = 0; ascii < 20; ++ascii) {
            EXPECT_FALSE(wb::IsUtf8(std::string(ascii, 'a') + c.utf8 + "0123456789"))
                << c.name << " after " << ascii << " ASCII bytes";
            // With no digits behind it, a lead byte cut off at the end stays at the end of the
            // string; above, it stands before ASCII.
            EXPECT_FALSE(wb::IsUtf8(letters + c.utf8))
                << c.name << " after " << ascii << " letters";
            letters += "\u0416";
        }
    }
}

TEST(Text, DecimalTextsHaveNoLeadingZeros) {
    wb::Panel panel;
    for (const auto& [value, text] : std::initializer_list<std::pair<unsigned, std::u32string>>{
             {0, U"0"}, {7, U"7"}, {255, U"255"}, {4294967295u, U"4294967295"}}) {
        panel.ShowNumber(wb::Entry::Edit3, value);
        EXPECT_EQ(panel.TextOf(wb::Entry::Edit3), text) << value;
    }
    // A shorter number replaces the whole earlier text, and zero is shown as "0", not as an empty
    // view.
    panel.ShowNumber(wb::Entry::Edit2, 100);
    EXPECT_EQ(panel.TextOf(wb::Entry::Edit2), U"100");
    panel.ShowNumber(wb::Entry::Edit2, 0);
    EXPECT_EQ(panel.TextOf(wb::Entry::Edit2), U"0");
}

} // namespace

namespace {

TEST(Text, EscapeControlsKeepsEveryReportOnItsOwnLine) {
    // The ESC, NUL and DEL case passes its length, 6, because a string built from the bare literal
    // would stop at the NUL.
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } const cases[] = {
        {"a plain Cyrillic name is kept", "петров.mpw", "петров.mpw"},
        {"a newline cannot start a forged line", "a.mpw\nFAIL b.mpw", "a.mpw\\nFAIL b.mpw"},
        {"tab and carriage return", "a\tb\rc", "a\\tb\\rc"},
        {"ESC, NUL and DEL", std::string("\x1b[2J\0\x7f", 6), "\\x1B[2J\\x00\\x7F"},
        {"a C1 control", "a\u0085b", "a\\u0085b"},
        {"the line separator", "a\u2028b", "a\\u2028b"},
        {"a byte that is not UTF-8",
         "a\xff"
         "b",
         "a\\xFFb"},
        {"a cut sequence", "\xd0", "\\xD0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::EscapeControls(c.in), c.out) << c.name;
    }
}

} // namespace
