/*
 * Turns texts of the form NAME = VALUE into checks and holds the result of a run against them.
 * ParseCheck splits the text, ReadName finds the row of kRows it names, and ReadValue uses that
 * row to decide which values are allowed. ReadName and ReadValue return either their result or a
 * Russian reason, which ParseCheck passes on unchanged and ParseChecksFile prefixes with file and
 * line. Evaluate later calls the row's read function on the run result. The same table feeds the
 * lists of names, so parsing and messages stay in step.
 */
#include "checks.h"

#include "look_alikes.h"
#include "number_text.h"

#include "text.h"
#include "trace.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace wb {

namespace {

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

unsigned Cells(const Register& r) {
    return CellsValue(r);
}

// As a row's max this switches the range test off, since no unsigned value is greater.
constexpr unsigned kAny = std::numeric_limits<unsigned>::max();

// In the order the messages and the usage text list them; an indexed name last.
constexpr std::array<CheckRow, 9> kRows{{
    {"A", "RG A", 255, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{Cells(r.a)}; }},
    {"B", "RG B", 255, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{Cells(r.b)}; }},
    {"C", "RG C", 255, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{Cells(r.c)}; }},
    {"CT1", "CT1", 31, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{CellsValue(r.ct1)}; }},
    {"CT2", "CT2", 31, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{CellsValue(r.ct2)}; }},
    {"address", "адрес микрокоманды", 255, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{r.address}; }},
    {"steps", "шагов", kAny, false, false,
     [](const RunResult& r, unsigned) { return CheckValue{r.steps}; }},
    {"outcome", "исход", 0, true, false,
     [](const RunResult& r, unsigned) { return CheckValue{r.outcome}; }},
    {"mem", "ОП", 255, false, true,
     [](const RunResult& r, unsigned cell) { return CheckValue{Cells(r.memory[cell])}; }},
}};

// The names joined by ", " and before the last by last, an indexed name as indexed(name).
template <class Indexed> std::string NamesText(std::string_view last, Indexed&& indexed) {
    std::string text;
    for (std::size_t k = 0; k < kRows.size(); ++k) {
        // The first name gets no separator and the final one gets last, so the indexed row, being
        // last in the table, follows " и " or " or ".
        text += k == 0 ? "" : k + 1 == kRows.size() ? std::string(last) : ", ";
        text += kRows[k].indexed ? indexed(kRows[k].name) : std::string(kRows[k].name);
    }
    return text;
}

std::string KnownNames() {
    return NamesText(" и ", [](std::string_view name) {
        return std::string(name) + "[0].." + std::string(name) + "[" +
               std::to_string(kLastMainAddress) + "]";
    });
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    // A carriage return is dropped only at the end; at the front it stays and makes the text fail
    // to match.
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// What a name names: the row, the cell, and the name as reports print it.
struct Named {
    // Points into kRows, which has static storage, so a Check may keep the pointer, and two checks
    // of the same quantity compare equal on it.
    const CheckRow* row = nullptr;
    unsigned cell = 0;
    std::string text;
};

// The indexed row whose NAME[…] the name looks like.
const CheckRow* IndexedRow(std::string_view name) {
    for (const CheckRow& row : kRows) {
        // The size test comes first because it guarantees a character after the row's name, which
        // the '[' test reads. "mem[" is too short to pass; "mem[]" passes and is left to
        // ReadIndexedName.
        if (row.indexed && name.size() >= row.name.size() + 2 &&
            name.substr(0, row.name.size()) == row.name && name[row.name.size()] == '[' &&
            name.back() == ']') {
            return &row;
        }
    }
    return nullptr;
}

// NAME[N]: spaces inside the brackets are allowed and left out of the printed name.
std::variant<Named, std::string> ReadIndexedName(const CheckRow& row, std::string_view name) {
    // open is the index just after '['. For "mem[ 5 ]", 8 characters long, open is 4 and the 3
    // characters " 5 " are cut out, which Trim reduces to "5".
    const std::size_t open = row.name.size() + 1;
    const std::string_view inside = Trim(name.substr(open, name.size() - open - 1));
    const std::variant<unsigned, NumberFault> cell = ParseNumberText(inside);
    // Text that is no number and a number past the last cell get the same reason. A cell that gets
    // through is a valid index for the row's read function, which does no test of its own.
    if (!std::holds_alternative<unsigned>(cell) || std::get<unsigned>(cell) > kLastMainAddress) {
        return Quoted(name) + ": в ОП ячейки от 0 до " + std::to_string(kLastMainAddress);
    }
    // The number stays as it was written, so "mem[0b101]" keeps that name while its cell is 5.
    return Named{&row, std::get<unsigned>(cell),
                 std::string(row.name) + "[" + std::string(inside) + "]"};
}

std::optional<Named> KnownName(std::string_view name) {
    for (const CheckRow& row : kRows) {
        // The match is exact and case-sensitive. Indexed rows are skipped, so a bare "mem" is not
        // a known name.
        if (!row.indexed && row.name == name) {
            return Named{&row, 0, std::string(name)};
        }
    }
    return std::nullopt;
}

// When a text written with Cyrillic look-alikes would be right in Latin letters: the Latin
// spelling and the Cyrillic letters used.
struct LatinSpelling {
    std::string latin;
    std::vector<std::string> cyrillic;
};

std::optional<LatinSpelling> SpellInLatin(std::string_view text) {
    LatinSpelling spelling;
    for (char32_t c : FromUtf8(text)) {
        if (const char latin = LatinTwin(c); latin != 0) {
            spelling.latin += latin;
            spelling.cyrillic.push_back(ToUtf8(Text(1, c)));
        } else {
            spelling.latin += ToUtf8(Text(1, c));
        }
    }
    // A returned spelling therefore has at least one Cyrillic letter, which LookAlikeReason needs
    // for its list.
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
        // A letter that occurs twice is listed once, so the choice between singular and plural
        // below counts distinct letters.
        if (letters.find(Quoted(letter)) == std::string::npos) {
            letters += (letters.empty() ? "" : ", ") + Quoted(letter);
        }
    }
    // Commas enter the list only between two letters, so their absence means exactly one.
    const bool one = letters.find(',') == std::string::npos;
    return "в " + Quoted(written) + (one ? " буква " : " буквы ") + letters +
           (one ? " кириллическая; " : " кириллические; ") + std::string(what) +
           " пишется латинскими буквами: " + spelling.latin;
}

std::variant<Named, std::string> ReadName(std::string_view name) {
    if (std::optional<Named> named = KnownName(name)) {
        return *std::move(named);
    }
    if (const CheckRow* row = IndexedRow(name)) {
        return ReadIndexedName(*row, name);
    }
    if (const std::optional<LatinSpelling> spelling = SpellInLatin(name)) {
        const CheckRow* row = IndexedRow(spelling->latin);
        // The Latin spelling is offered only if it would be accepted itself. A look-alike of
        // "mem[40]" is reported as an unknown name, because cell 40 does not exist and the advice
        // would lead to another error.
        if (KnownName(spelling->latin) ||
            (row && std::holds_alternative<Named>(ReadIndexedName(*row, spelling->latin)))) {
            return LookAlikeReason(name, *spelling, "имя");
        }
    }
    return "неизвестное имя " + Quoted(name) + "; проверяются " + KnownNames();
}

std::variant<CheckValue, std::string> ReadValue(const Named& named, std::string_view text) {
    // Outcome rows return inside this branch, so the max of 0 in their row is never used as a
    // limit.
    if (named.row->outcome) {
        if (const std::optional<RunOutcome> outcome = RunOutcomeFromWord(text)) {
            return CheckValue{*outcome};
        }
        if (const std::optional<LatinSpelling> spelling = SpellInLatin(text)) {
            if (RunOutcomeFromWord(spelling->latin)) {
                return LookAlikeReason(text, *spelling, "исход");
            }
        }
        return Quoted(text) + " — не исход; исходы: " + OutcomeWords();
    }
    const unsigned max = named.row->max;
    const std::string range = named.text + " — от 0 до " + std::to_string(max);
    const std::variant<unsigned, NumberFault> value = ParseNumberText(text);
    // ParseNumberText's own limit and the row's max are separate tests: a number it finds too
    // large is quoted as written, while one that merely exceeds max, such as 300 for A, is
    // reported by value.
    if (const NumberFault* fault = std::get_if<NumberFault>(&value)) {
        return *fault == NumberFault::TooLarge
                   ? Quoted(text) + " — слишком большое число; " + range
                   : Quoted(text) + " — не число (десятичное или двоичное после 0b)";
    }
    if (std::get<unsigned>(value) > max) {
        return range + ", а не " + std::to_string(std::get<unsigned>(value));
    }
    return CheckValue{std::get<unsigned>(value)};
}

} // namespace

std::variant<Check, std::string> ParseCheck(std::string_view text) {
    text = Trim(text);
    // The split is at the first '=', so a second one becomes part of the value and is judged by
    // ReadValue.
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        return Quoted(text) + " — не проверка вида ИМЯ = ЗНАЧЕНИЕ";
    }
    const std::string_view valueText = Trim(text.substr(eq + 1));
    // The name has to be read before the value, because its row says whether a number or an
    // outcome word is expected. With both wrong, the name's reason is the one returned.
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
    check.name = named.text;
    // Keeps the value as typed with the spacing normalised: "A=0b101" gives the text "A = 0b101",
    // while expected holds 5.
    check.text = named.text + " = " + std::string(valueText);
    check.shownText = EscapeControls(check.text);
    check.row = named.row;
    check.cell = named.cell;
    check.expected = std::get<CheckValue>(value);
    return check;
}

std::variant<std::vector<Check>, std::string> ParseChecksFile(std::string_view text,
                                                              std::string_view file) {
    // The mark is removed only here, at the start of the file; ParseCheck on its own would take it
    // as part of the name.
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    std::vector<Check> checks;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // A line ends in "\n", "\r\n" or a lone "\r".
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CR LF is consumed as one ending. Taken as two, it would add an empty line each time
            // and make the line numbers in the reasons too high.
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        // The comment is cut before trimming, so a line holding only a comment ends up empty and
        // is skipped, though it has already been counted. Without a '#', find gives npos and
        // substr keeps the whole line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::variant<Check, std::string> check = ParseCheck(line);
        if (const std::string* reason = std::get_if<std::string>(&check)) {
            // The first bad line ends the reading, and the checks gathered so far are discarded.
            return std::string(file) + ":" + std::to_string(lineNumber) + ": " + *reason;
        }
        checks.push_back(std::get<Check>(std::move(check)));
    }
    return checks;
}

CheckResult Evaluate(const Check& check, const RunResult& result) {
    // Needs a check with its row set, as ParseCheck leaves it; a default-constructed one has none.
    // ReadValue chose the expected alternative from the same row, so both sides hold a number or
    // both an outcome.
    const CheckValue got = check.row->read(result, check.cell);
    return {got == check.expected, got};
}

std::string UsageNames() {
    return NamesText(" or ", [](std::string_view name) {
        return std::string(name) + "[N] (N 0.." + std::to_string(kLastMainAddress) + ")";
    });
}

std::string OutcomeWords() {
    std::string words;
    for (const RunOutcomeRow& row : kRunOutcomes) {
        if (!words.empty()) {
            words += ", ";
        }
        words += row.word;
    }
    return words;
}

std::string ValueText(const CheckValue& value) {
    if (const RunOutcome* outcome = std::get_if<RunOutcome>(&value)) {
        return std::string(RunOutcomeWord(*outcome));
    }
    // CheckValue has two alternatives, so once the outcome is ruled out this get cannot throw.
    return std::to_string(std::get<unsigned>(value));
}

std::string ShownName(const Check& check) {
    // A check without a row has no window wording, so its plain name stands in.
    if (check.row == nullptr) {
        return check.name;
    }
    const std::string name(check.row->shown);
    // The cell is printed from its value, not as typed: "mem[0b101]" is shown as "ОП[5]".
    return check.row->indexed ? name + "[" + std::to_string(check.cell) + "]" : name;
}

std::string ShownValue(const CheckValue& value) {
    if (const RunOutcome* outcome = std::get_if<RunOutcome>(&value)) {
        return "«" + ToUtf8(RunOutcomeText(*outcome)) + "»";
    }
    return std::to_string(std::get<unsigned>(value));
}

} // namespace wb
