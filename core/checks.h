#pragma once

#include "run_result.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wb {

// A checked value: a number, or an outcome for the name "outcome".
using CheckValue = std::variant<unsigned, RunOutcome>;

// What a check can name, one row each: adding a name is adding a row (checks.cpp), which the
// parsing, the messages, the usage text and the evaluation all read.
struct CheckRow {
    std::string_view name;
    std::string_view shown; // in the workbench's own words, for its windows: "RG A", "ОП"
    unsigned max;           // the largest value the quantity can take
    bool outcome;           // the value is an outcome word, not a number
    bool indexed;           // the name takes a main-memory cell, NAME[N] with N 0..32
    CheckValue (*read)(const RunResult& result, unsigned cell);
};

// One expected result, "NAME = VALUE".
struct Check {
    std::string name;      // what it names, as reports print it: "A", "mem[5]"
    std::string text;      // as reports name it: "A = 10", "mem[5] = 0b1111"
    std::string shownText; // text with control characters escaped, for the text report
    const CheckRow* row = nullptr;
    unsigned cell = 0; // the main-memory cell of an indexed name
    CheckValue expected;

    friend bool operator==(const Check&, const Check&) = default;
};

struct CheckResult {
    bool ok = false;
    CheckValue got;
};

// The names for the usage text, "A, B, …, outcome or mem[N] (N 0..32)", and the outcome words,
// "end-address, stopped, …".
std::string UsageNames();
std::string OutcomeWords();

// A check from its text, or why it is no check (in Russian). Names: A, B, C, CT1, CT2, address,
// steps, outcome, mem[N] with N 0..32; values decimal, 0b binary, or an outcome word. A name or
// an outcome written with Cyrillic letters that look like the Latin ones is refused as such.
std::variant<Check, std::string> ParseCheck(std::string_view text);

// A checks file: one check a line (lines end in LF, CR LF or CR alone), "#" comments, blank
// lines and a leading byte-order mark ignored. Either every check or the first error as
// "file:line: reason".
std::variant<std::vector<Check>, std::string> ParseChecksFile(std::string_view text,
                                                              std::string_view file);

CheckResult Evaluate(const Check& check, const RunResult& result);

// A value as reports print it: a number in decimal, an outcome by its word.
std::string ValueText(const CheckValue& value);

// What a check names and a value, as the workbench's window "Проверка" says them, in Russian:
// "RG A", "ОП[8]", "исход"; a number in decimal, an outcome as the trace names it, in quotes.
std::string ShownName(const Check& check);
std::string ShownValue(const CheckValue& value);

} // namespace wb
