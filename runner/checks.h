#pragma once

#include "outcome.h"
#include "run_result.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runner {

// What a check reads from a run.
enum class Quantity { A, B, C, Ct1, Ct2, Address, Steps, Outcome, Memory };

// A checked value: a number, or an outcome for the quantity "outcome".
using CheckValue = std::variant<unsigned, Outcome>;

// One expected result, "NAME = VALUE".
struct Check {
    std::string text; // as reports name it: "A = 10", "mem[5] = 0b1111"
    Quantity quantity = Quantity::A;
    unsigned cell = 0; // the main-memory cell of a Memory check
    CheckValue expected;
};

struct CheckResult {
    bool ok = false;
    CheckValue got;
};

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

} // namespace runner
