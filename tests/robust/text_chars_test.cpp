// Entry texts are characters, not bytes: limits, padding and reading count code points, so a
// Cyrillic letter or an emoji is one character, whatever its UTF-8 or UTF-16 length.
#include "shell.h"
#include "user_events.h"

#include <gtest/gtest.h>

namespace {

using wb::Entry;
using wb::Text;

// Selects a case's setup: Forced makes the loop press Shift+F2 before typing, Natural leaves the
// bench as the panel click left it. In the table, Edit31, Edit32 and Edit33 are the entries typed
// under Forced.
enum class Addressing { Natural, Forced };

// The value the entry's rule gave its row: a field of CurrentWord or a constant or data row.
unsigned ValueOf(const wb::Workbench& bench, Entry entry) {
    const wb::MachineState& m = bench.machine;
    switch (entry) {
    case Entry::Edit34:
        return FieldValue(m.CurrentWord, wb::WordField::Ou);
    case Entry::Edit24:
        return FieldValue(m.CurrentWord, wb::WordField::Mo);
    case Entry::Edit31:
        return FieldValue(m.CurrentWord, wb::WordField::Lu);
    case Entry::Edit32:
        return FieldValue(m.CurrentWord, wb::WordField::Address1);
    case Entry::Edit33:
        return FieldValue(m.CurrentWord, wb::WordField::Address2);
    case Entry::Edit25:
        return CellsValue(m.ConstA);
    case Entry::Edit28:
        return CellsValue(m.ConstCt1);
    case Entry::Edit30:
        return CellsValue(m.DataInput);
    default:
        // ADD_FAILURE does not stop the test, so the 0 returned here only lets it go on. A case
        // whose expected value is 0 still fails, since the failure is already recorded.
        ADD_FAILURE() << "no row for this entry";
        return 0;
    }
}

// One text typed into one entry. The kept text and the value are separate expectations because a
// letter can stay visible in the entry while its place counts as 0.
struct EntryCase {
    const char* name;
    Addressing addressing;
    Entry entry;
    Text typed;
    Text kept; // the entry's text afterwards
    // The number read back from the machine's state through ValueOf, not from the entry's text.
    unsigned value;
};

TEST(RobustTextChars, EntriesCountCharacters) {
    // A \U escape takes exactly eight hex digits, so \U0001F6001 is an emoji followed by the digit
    // 1. In the limit case, 11111, an emoji and 1 make seven characters; the last is cut and
    // 111110 reads as 62. Edit33 gets eight characters, 1 and an emoji in turn, giving 10101010.
    // The data entry differs from the others: it rewrites its text, so a letter is kept as 1, and
    // an emoji before 0 becomes 10, which is 2.
    const EntryCase cases[] = {
        {"a Cyrillic letter in Edit24 is one character and counts as 0", Addressing::Natural,
         Entry::Edit24, U"\u0439", U"\u0439", 0},
        {"an emoji in Edit24 is one character and counts as 0", Addressing::Natural, Entry::Edit24,
         U"\U0001F600", U"\U0001F600", 0},
        {"1 and a Cyrillic letter read right-aligned as 000010", Addressing::Natural, Entry::Edit24,
         U"1\u0439", U"1\u0439", 2},
        {"1 and an emoji read right-aligned as 000010", Addressing::Natural, Entry::Edit24,
         U"1\U0001F600", U"1\U0001F600", 2},
        {"six Cyrillic letters fill Edit24", Addressing::Natural, Entry::Edit24,
         U"\u0439\u0446\u0443\u043A\u0435\u043D", U"\u0439\u0446\u0443\u043A\u0435\u043D", 0},
        {"a seventh character after six Cyrillic letters is cut", Addressing::Natural,
         Entry::Edit24, U"\u0439\u0446\u0443\u043A\u0435\u043D1",
         U"\u0439\u0446\u0443\u043A\u0435\u043D", 0},
        {"an emoji counts once toward the limit", Addressing::Natural, Entry::Edit24,
         U"11111\U0001F6001", U"11111\U0001F600", 62},
        {"a Cyrillic I that looks like 1 counts as 0 in Edit31", Addressing::Forced, Entry::Edit31,
         U"1\u0406", U"1\u0406", 2},
        {"an emoji before 1 in Edit32", Addressing::Forced, Entry::Edit32, U"\U0001F6001",
         U"\U0001F6001", 1},
        {"emoji beyond the BMP fill Edit33 one each", Addressing::Forced, Entry::Edit33,
         U"1\U0010FFFF1\U0001F6001\U0001F6001\U0001F600",
         U"1\U0010FFFF1\U0001F6001\U0001F6001\U0001F600", 0b10101010},
        {"a Cyrillic O that looks like 0 reads as 0 in Edit34", Addressing::Natural, Entry::Edit34,
         U"\u041E", U"\u041E", 0},
        {"1 and a Cyrillic letter in the RG A constant", Addressing::Natural, Entry::Edit25,
         U"1\u0436", U"1\u0436", 2},
        {"five emoji fill the CT1 constant and a 1 after them is cut", Addressing::Natural,
         Entry::Edit28, U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F6001",
         U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", 0},
        {"a Cyrillic letter typed into the data entry is one 1", Addressing::Natural, Entry::Edit30,
         U"\u0436", U"1", 1},
        {"an emoji and 0 typed into the data entry are 10", Addressing::Natural, Entry::Edit30,
         U"\U0001F6000", U"10", 2},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each case keeps typed text and the addressing type from leaking into the
        // next one.
        wb::Workbench bench;
        wb::Panel1Click(bench);
        // The shortcut must come before the edit, so that the text is typed with the forced type
        // already chosen.
        if (c.addressing == Addressing::Forced) {
            wb::PressShortcut(bench, wb::Shortcut::ShiftF2);
        }
        wb::UserEdit(bench, c.entry, c.typed);
        EXPECT_EQ(bench.panel.TextOf(c.entry), c.kept);
        EXPECT_EQ(ValueOf(bench, c.entry), c.value);
        // Checked in each case, also when another entry was edited: the decimal text must follow
        // the Mo field of CurrentWord. After 1 and a letter in Edit24 it has to be the text of 2.
        EXPECT_EQ(bench.machine.MoValueText(),
                  wb::DecimalText(FieldValue(bench.machine.CurrentWord, wb::WordField::Mo)));
    }
}

TEST(RobustTextChars, Utf8RoundTripsByCharacter) {
    struct Case {
        const char* name;
        Text text;
        std::size_t bytes;
    };
    // The NUL case builds its text by count, since a text made from a literal would end at the NUL
    // and be empty. The mixed case has four characters of 1, 2, 4 and 1 bytes, so 8 bytes in all.
    const Case cases[] = {
        {"empty", U"", 0},
        {"digits", U"0101", 4},
        {"Cyrillic letters take two bytes each", U"\u0439\u0446\u0443", 6},
        {"an emoji takes four bytes", U"\U0001F600", 4},
        {"the last code point", U"\U0010FFFF", 4},
        {"a NUL character survives", Text(1, U'\0'), 1},
        {"mixed scripts", U"a\u0439\U0001F6001", 1 + 2 + 4 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string utf8 = wb::ToUtf8(c.text);
        EXPECT_EQ(utf8.size(), c.bytes);
        EXPECT_EQ(wb::FromUtf8(utf8), c.text);
    }
}

TEST(RobustTextChars, InvalidUtf8BecomesReplacementCharacters) {
    constexpr char32_t kReplacement = 0xFFFD;
    struct Case {
        const char* name;
        std::string bytes;
        Text valid; // what is left once the replacement characters are taken out
    };
    // The literals are split after an escape when a hex digit follows: \xFF directly before b
    // would be read as one longer escape.
    const Case cases[] = {
        {"a byte that cannot start a character",
         "a\xFF"
         "b",
         U"ab"},
        {"a lone continuation byte",
         "\x80"
         "1",
         U"1"},
        {"a sequence cut off at the end", "1\xD0", U"1"},
        {"a three-byte sequence cut short before a letter",
         "\xE2\x82"
         "a",
         U"a"},
        {"an overlong NUL", "\xC0\x80", U""},
        {"an overlong slash", "\xE0\x80\xAF", U""},
        {"an encoded surrogate",
         "\xED\xA0\x80"
         "0",
         U"0"},
        {"a code point above U+10FFFF", "\xF4\x90\x80\x80", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Text text = wb::FromUtf8(c.bytes);
        Text kept;
        bool replaced = false;
        for (char32_t ch : text) {
            // Each decoded character must be a real code point. ED A0 80 would otherwise come out
            // as the surrogate D800, and F4 90 80 80 as 110000, one past the last code point.
            EXPECT_TRUE(ch < 0xD800 || (ch > 0xDFFF && ch <= 0x10FFFF));
            if (ch == kReplacement) {
                replaced = true;
            } else {
                kept += ch;
            }
        }
        // One replacement is enough here; how many a broken sequence yields is left open. Only the
        // exact compare after the loop fixes a count: one bad byte gives one replacement, in its
        // place.
        EXPECT_TRUE(replaced);
        EXPECT_EQ(kept, c.valid);
    }
    EXPECT_EQ(wb::FromUtf8("a\xFF"
                           "b"),
              (Text{U'a', kReplacement, U'b'}));
}

TEST(RobustTextChars, ToUtf8ReplacesCodePointsThatAreNoCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The first and last surrogates, the first value past 10FFFF and the largest 32-bit value. The
    // 1 in front must survive, so the replacement covers just the bad character.
    for (char32_t c :
         {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        // The cast makes the trace print a number instead of a character type.
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(wb::ToUtf8(Text{U'1', c}), "1" + replacement);
    }
}

} // namespace
