/*
 * Reads expectations of the form NAME = VALUE and compares them with the result of a run.
 * ParseChecksFile cuts a text into lines and passes each one that is not blank to ParseCheck,
 * which resolves the name first because the name decides which values are allowed. The parsing
 * functions return either their result or a Russian reason, and the reason is handed up unchanged,
 * with file and line put in front for a checks file. Evaluate then works on the parsed Check alone
 * and needs no further validation.
 */
#include "checks.h"

#include "number_text.h"
#include "quoted.h"

#include "text.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace runner {

namespace {

struct NamedQuantity {
    std::string_view name;
    Quantity quantity;
    unsigned max; // the largest value the quantity can take
};

// Names are matched exactly, including case. The limit for steps is the largest unsigned, so its
// range test cannot fail; the 0 for outcome is not compared with anything, because ReadValue
// handles outcomes before it looks at the limit.
constexpr std::array<NamedQuantity, 8> kNames{{
    {"A", Quantity::A, 255},
    {"B", Quantity::B, 255},
    {"C", Quantity::C, 255},
    {"CT1", Quantity::Ct1, 31},
    {"CT2", Quantity::Ct2, 31},
    {"address", Quantity::Address, 255},
    {"steps", Quantity::Steps, std::numeric_limits<unsigned>::max()},
    {"outcome", Quantity::Outcome, 0},
}};

// Used in the message for an unknown name. It is written out by hand, so a new row in kNames has
// to be added here too.
constexpr std::string_view kKnownNames =
    "A, B, C, CT1, CT2, address, steps, outcome и mem[0]..mem[32]";
constexpr std::string_view kOutcomeWords =
    "end-address, stopped, endless-loop, invalid-command, ticks";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    // A carriage return is removed at the end only, where a CRLF line ending may leave one; the
    // result is a view into the same text.
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// What a name names: the quantity, and the name as reports print it.
struct Named {
    Quantity quantity = Quantity::A;
    unsigned cell = 0;
    unsigned max = 255;
    std::string text;
};

// mem[N]: spaces inside the brackets are allowed and left out of the printed name.
std::variant<Named, std::string> ReadMemoryName(std::string_view name) {
    // Relies on LooksLikeMemory having accepted the name, which guarantees at least 5 characters.
    // For "mem[12]" the size is 7, so 2 characters are taken from position 4: "12". For "mem[]"
    // the result is empty.
    const std::string_view inside = Trim(name.substr(4, name.size() - 5));
    const std::variant<unsigned, NumberFault> cell = ParseNumberText(inside);
    if (!std::holds_alternative<unsigned>(cell) ||
        std::get<unsigned>(cell) > wb::kLastMainAddress) {
        return Quoted(name) + ": в ОП ячейки от 0 до 32";
    }
    return Named{Quantity::Memory, std::get<unsigned>(cell), 255,
                 "mem[" + std::string(inside) + "]"};
}

std::optional<Named> KnownName(std::string_view name) {
    for (const NamedQuantity& row : kNames) {
        if (row.name == name) {
            return Named{row.quantity, 0, row.max, std::string(name)};
        }
    }
    return std::nullopt;
}

bool LooksLikeMemory(std::string_view name) {
    return name.size() >= 5 && name.substr(0, 4) == "mem[" && name.back() == ']';
}

// The Latin letter a Cyrillic one is mistaken for, or 0.
char LatinTwin(char32_t c) {
    constexpr std::pair<char32_t, char> kTwins[] = {
        {U'А', 'A'}, {U'В', 'B'}, {U'Е', 'E'}, {U'К', 'K'}, {U'М', 'M'}, {U'Н', 'H'},
        {U'О', 'O'}, {U'Р', 'P'}, {U'С', 'C'}, {U'Т', 'T'}, {U'Х', 'X'}, {U'а', 'a'},
        {U'е', 'e'}, {U'о', 'o'}, {U'р', 'p'}, {U'с', 'c'}, {U'у', 'y'}, {U'х', 'x'},
    };
    for (const auto& [cyrillic, latin] : kTwins) {
        if (cyrillic == c) {
            return latin;
        }
    }
    return 0;
}

// When a text written with Cyrillic look-alikes would be right in Latin letters: the Latin
// spelling and the Cyrillic letters used.
struct LatinSpelling {
    std::string latin;
    std::vector<std::string> cyrillic;
};

// Works on code points because a Cyrillic letter takes several bytes in UTF-8. Characters without
// a twin are copied unchanged, so the result is only a candidate that the caller still has to look
// up. Nothing is returned when no letter was replaced, since the spelling would equal the input.
std::optional<LatinSpelling> SpellInLatin(std::string_view text) {
    LatinSpelling spelling;
    for (char32_t c : wb::FromUtf8(text)) {
        if (const char latin = LatinTwin(c); latin != 0) {
            spelling.latin += latin;
            spelling.cyrillic.push_back(wb::ToUtf8(wb::Text(1, c)));
        } else {
            spelling.latin += wb::ToUtf8(wb::Text(1, c));
        }
    }
    if (spelling.cyrillic.empty()) {
        return std::nullopt;
    }
    return spelling;
}

// "«А» — кириллическая буква; имя пишется латинской A", or for a longer text the letters
// that are Cyrillic in it. what is "имя" or "исход".
std::string LookAlikeReason(std::string_view written, const LatinSpelling& spelling,
                            std::string_view what) {
    if (spelling.cyrillic.size() == 1 && spelling.cyrillic[0] == written) {
        return Quoted(written) + " — кириллическая буква; " + std::string(what) +
               " пишется латинской " + spelling.latin;
    }
    std::string letters;
    for (const std::string& letter : spelling.cyrillic) {
        // Searching for the quoted letter lists a repeated one once. The comma between entries
        // then tells singular from plural: a Cyrillic "СТ1" yields two letters and the plural
        // wording.
        if (letters.find(Quoted(letter)) == std::string::npos) {
            letters += (letters.empty() ? "" : ", ") + Quoted(letter);
        }
    }
    const bool one = letters.find(',') == std::string::npos;
    return "в " + Quoted(written) + (one ? " буква " : " буквы ") + letters +
           (one ? " кириллическая; " : " кириллические; ") + std::string(what) +
           " пишется латинскими буквами: " + spelling.latin;
}

std::variant<Named, std::string> ReadName(std::string_view name) {
    if (std::optional<Named> named = KnownName(name)) {
        return *std::move(named);
    }
    if (LooksLikeMemory(name)) {
        return ReadMemoryName(name);
    }
    if (const std::optional<LatinSpelling> spelling = SpellInLatin(name)) {
        // The hint is given only if the Latin spelling would be accepted, including the cell
        // number: a Cyrillic letter in "mem[40]" leads to the general message below, because cell
        // 40 does not exist. The look-alike name itself is still refused, not silently corrected.
        if (KnownName(spelling->latin) ||
            (LooksLikeMemory(spelling->latin) &&
             std::holds_alternative<Named>(ReadMemoryName(spelling->latin)))) {
            return LookAlikeReason(name, *spelling, "имя");
        }
    }
    return "неизвестное имя " + Quoted(name) + "; проверяются " + std::string(kKnownNames);
}

std::variant<CheckValue, std::string> ReadValue(const Named& named, std::string_view text) {
    if (named.quantity == Quantity::Outcome) {
        if (const std::optional<Outcome> outcome = OutcomeFromWord(text)) {
            return CheckValue{*outcome};
        }
        if (const std::optional<LatinSpelling> spelling = SpellInLatin(text)) {
            if (OutcomeFromWord(spelling->latin)) {
                return LookAlikeReason(text, *spelling, "исход");
            }
        }
        return Quoted(text) + " — не исход; исходы: " + std::string(kOutcomeWords);
    }
    const std::string range = named.text + " — от 0 до " + std::to_string(named.max);
    const std::variant<unsigned, NumberFault> value = ParseNumberText(text);
    if (const NumberFault* fault = std::get_if<NumberFault>(&value)) {
        return *fault == NumberFault::TooLarge
                   ? Quoted(text) + " — слишком большое число; " + range
                   : Quoted(text) + " — не число (десятичное или двоичное после 0b)";
    }
    // For "CT1 = 32" the limit is 31, and the message gives both the range and the number that was
    // read.
    if (std::get<unsigned>(value) > named.max) {
        return range + ", а не " + std::to_string(std::get<unsigned>(value));
    }
    return CheckValue{std::get<unsigned>(value)};
}

} // namespace

std::variant<Check, std::string> ParseCheck(std::string_view text) {
    text = Trim(text);
    // The first "=" separates name and value. Both sides are trimmed, so "A=5" and " A = 5 " give
    // the same check.
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        return Quoted(text) + " — не проверка вида ИМЯ = ЗНАЧЕНИЕ";
    }
    const std::string_view valueText = Trim(text.substr(eq + 1));
    std::variant<Named, std::string> name = ReadName(Trim(text.substr(0, eq)));
    if (const std::string* reason = std::get_if<std::string>(&name)) {
        return *reason;
    }
    const Named& named = std::get<Named>(name);
    std::variant<CheckValue, std::string> value = ReadValue(named, valueText);
    if (const std::string* reason = std::get_if<std::string>(&value)) {
        return *reason;
    }
    Check check;
    // Reports print this normalised form, but the value keeps the user's notation: "A=0b101"
    // becomes "A = 0b101", while expected holds 5.
    check.text = named.text + " = " + std::string(valueText);
    check.quantity = named.quantity;
    check.cell = named.cell;
    check.expected = std::get<CheckValue>(value);
    return check;
}

// Stops at the first bad line and returns its reason without the checks read so far. A text with
// nothing but blank lines and comments gives an empty list, not an error.
std::variant<std::vector<Check>, std::string> ParseChecksFile(std::string_view text,
                                                              std::string_view file) {
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    std::vector<Check> checks;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the one an editor shows.
        ++lineNumber;
        // A line ends in "\n", "\r\n" or a lone "\r".
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CRLF has to be removed as a pair; otherwise its "\n" would count as an empty line of
            // its own and shift the later line numbers.
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        // A "#" ends the check wherever it stands, so "B = 7 # sum" leaves "B = 7". Without one,
        // find returns npos and the whole line is kept.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::variant<Check, std::string> check = ParseCheck(line);
        if (const std::string* reason = std::get_if<std::string>(&check)) {
            return std::string(file) + ":" + std::to_string(lineNumber) + ": " + *reason;
        }
        checks.push_back(std::get<Check>(std::move(check)));
    }
    return checks;
}

CheckResult Evaluate(const Check& check, const RunResult& result) {
    CheckValue got;
    switch (check.quantity) {
    case Quantity::A:
        got = wb::CellsValue(result.a);
        break;
    case Quantity::B:
        got = wb::CellsValue(result.b);
        break;
    case Quantity::C:
        got = wb::CellsValue(result.c);
        break;
    case Quantity::Ct1:
        got = wb::CellsValue(result.ct1);
        break;
    case Quantity::Ct2:
        got = wb::CellsValue(result.ct2);
        break;
    case Quantity::Address:
        got = result.address;
        break;
    case Quantity::Steps:
        got = result.steps;
        break;
    case Quantity::Outcome:
        got = result.outcome;
        break;
    case Quantity::Memory:
        // The index was limited to wb::kLastMainAddress when the name was parsed; a Check built in
        // another way must keep to that limit.
        got = wb::CellsValue(result.memory[check.cell]);
        break;
    }
    // Variants are equal only if they hold the same alternative, which ReadValue ensures by giving
    // an outcome for Quantity::Outcome and a number for the rest. The actual value is returned as
    // well, for a failed check to be explained.
    return {got == check.expected, got};
}

std::string ValueText(const CheckValue& value) {
    if (const Outcome* outcome = std::get_if<Outcome>(&value)) {
        return std::string(OutcomeWord(*outcome));
    }
    // Numbers come out in decimal even if the check was written in binary, so an expected 0b101 is
    // shown as 5.
    return std::to_string(std::get<unsigned>(value));
}

} // namespace runner
