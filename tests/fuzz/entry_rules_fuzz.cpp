// Arbitrary bytes as entry texts, read both as UTF-8 and as raw 32-bit code points: the
// conversions keep to Unicode scalar values, and every entry's rule reads any text, typed by
// the user (limited, filtered) or written by the program (unbounded), under both addressing
// types.
#include "cascade.h"
#include "invariants.h"
#include "model_check.h"
#include "panel_event.h"
#include "shell.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace wb;
using namespace wb::robust;

// An abort counts as a crash to the fuzzer, so the input that broke the rule is reported and can
// be replayed.
[[noreturn]] void Broken(std::string_view rule, const Text& text) {
    // A string_view need not end in a zero byte, so the rule is printed by its length, which
    // "%.*s" takes as an int.
    std::fprintf(stderr, "broken: %.*s\ntext (%zu characters): %s\n", static_cast<int>(rule.size()),
                 rule.data(), text.size(), ToUtf8(text).c_str());
    std::abort();
}

bool IsScalar(char32_t c) {
    // char32_t is unsigned, so no lower bound is needed; the surrogates D800..DFFF are the one gap
    // below 10FFFF.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Well-formed UTF-8 by the table of well-formed byte sequences: the second byte's range
// depends on the first, every later byte is 80..BF.
bool WellFormed(std::string_view bytes) {
    struct Lead {
        unsigned char first, last; // lead bytes
        unsigned char low, high;   // allowed second byte
        int length;
    };
    // The narrowed second bytes carry the rules: E0 from A0 and F0 from 90 shut out overlong
    // forms, ED up to 9F shuts out surrogates, and F4 up to 8F stops at 10FFFF. Bytes 80..C1 and
    // F5..FF are in no row, so they cannot lead.
    constexpr std::array<Lead, 9> kLeads{{
        {0x00, 0x7F, 0x00, 0x00, 1},
        {0xC2, 0xDF, 0x80, 0xBF, 2},
        {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3},
        {0xED, 0xED, 0x80, 0x9F, 3},
        {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4},
        {0xF1, 0xF3, 0x80, 0xBF, 4},
        {0xF4, 0xF4, 0x80, 0x8F, 4},
    }};
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const Lead* lead = nullptr;
        for (const Lead& l : kLeads) {
            if (b >= l.first && b <= l.last) {
                lead = &l;
            }
        }
        // The length is tested before the later bytes are read, which keeps the loop below inside
        // the text. E2 82 at the end asks for three bytes, has two, and is refused.
        if (lead == nullptr || i + static_cast<std::size_t>(lead->length) > bytes.size()) {
            return false;
        }
        for (int k = 1; k < lead->length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            const unsigned char low = k == 1 ? lead->low : 0x80;
            const unsigned char high = k == 1 ? lead->high : 0xBF;
            if (c < low || c > high) {
                return false;
            }
        }
        i += static_cast<std::size_t>(lead->length);
    }
    return true;
}

void CheckConversions(std::string_view bytes, const Text& raw) {
    const Text decoded = FromUtf8(bytes);
    for (char32_t c : decoded) {
        if (!IsScalar(c)) {
            Broken("decoding gives Unicode scalar values only", decoded);
        }
    }
    const std::string encoded = ToUtf8(decoded);
    // This holds for malformed input too: whatever decoding made of it must survive a round trip.
    if (!WellFormed(encoded) || FromUtf8(encoded) != decoded) {
        Broken("a decoded text encodes to well-formed UTF-8 and decodes back", decoded);
    }
    if (WellFormed(bytes)) {
        // Characters are counted without the decoder, as the bytes that are not 80..BF: D0 90 41
        // has two, led by D0 and 41.
        std::size_t characters = 0;
        for (char b : bytes) {
            characters += (static_cast<unsigned char>(b) & 0xC0u) != 0x80u ? 1 : 0;
        }
        if (encoded != bytes || decoded.size() != characters) {
            Broken("well-formed UTF-8 decodes one character per sequence and round trips", decoded);
        }
    }
    // The expected result is built by hand: each value that is no scalar becomes one U+FFFD, so
    // the length stays the same. D800 0041 becomes FFFD 0041.
    Text scalars = raw;
    for (char32_t& c : scalars) {
        c = IsScalar(c) ? c : char32_t{0xFFFD};
    }
    const std::string rawEncoded = ToUtf8(raw);
    if (!WellFormed(rawEncoded) || FromUtf8(rawEncoded) != scalars) {
        Broken("encoding replaces what is no character and keeps the rest", raw);
    }
}

// The workbench after start-up, and under forced addressing if asked, with its model.
Workbench Started(bool forced, ModelTwin& model) {
    Workbench bench;
    Panel1Click(bench);
    if (forced) {
        // The model steps through the same event as the bench; otherwise the two would already
        // differ when the caller's first edit is checked.
        const PanelEvent shiftF2 = ShortcutEvent{Shortcut::ShiftF2};
        Apply(bench, shiftF2);
        if (const std::string f = model.Step(shiftF2, bench); !f.empty()) {
            Broken(f, {});
        }
    }
    return bench;
}

void TypeIntoEveryEntry(const Text& text, bool forced) {
    ModelTwin model;
    Workbench bench = Started(forced, model);
    Observed before = Observe(bench);
    // One bench serves all the entries, so each edit also meets the state that the edits before it
    // left behind.
    for (int i = 0; i < kEntryCount; ++i) {
        const PanelEvent event = EditEvent{static_cast<Entry>(i), text};
        // The snapshot must be taken again before each Apply, since CheckEvent compares it with
        // the bench after the event.
        Observe(bench, before);
        Apply(bench, event);
        if (const std::string f = CheckEvent(before, event, bench); !f.empty()) {
            Broken(f, text);
        }
        if (const std::string f = model.Step(event, bench); !f.empty()) {
            Broken(f, text);
        }
    }
}

// What the program writes is not bounded by the limits: the rules read the first characters.
void WriteIntoEveryEntry(const Text& text, bool forced) {
    ModelTwin model;
    Workbench bench = Started(forced, model);
    for (int i = 0; i < kEntryCount; ++i) {
        const auto entry = static_cast<Entry>(i);
        // This write is no panel event, so there is no earlier state to compare: the entry's
        // reading is checked by itself, and the model is told through Write instead of Step.
        SetEntryText(bench, entry, text);
        if (const std::string f = CheckEntryReading(bench, entry); !f.empty()) {
            Broken(f, text);
        }
        if (entry == Entry::Edit30 && text.empty() && bench.panel.TextOf(entry) != U"0") {
            Broken("an emptied data entry shows 0", text);
        }
        if (const std::string f = model.Write(entry, text, bench); !f.empty()) {
            Broken(f, text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Text raw;
    // Four bytes make one code point, lowest byte first: 00 D8 00 00 gives the surrogate D800. One
    // to three bytes left at the end are dropped here but still count in the UTF-8 reading.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t c = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            c |= std::uint32_t{data[i + k]} << (8 * k);
        }
        raw += static_cast<char32_t>(c);
    }
    CheckConversions(bytes, raw);
    for (const Text& text : {FromUtf8(bytes), raw}) {
        for (bool forced : {false, true}) {
            TypeIntoEveryEntry(text, forced);
            WriteIntoEveryEntry(text, forced);
        }
    }
    return 0;
}
