#include "checks.h"

#include "number_text.h"

#include <array>
#include <limits>

namespace runner {

namespace {

struct NamedQuantity {
    std::string_view name;
    Quantity quantity;
    unsigned max; // the largest value the quantity can take
};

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

constexpr std::string_view kKnownNames =
    "A, B, C, CT1, CT2, address, steps, outcome or mem[0]..mem[32]";
constexpr std::string_view kOutcomeWords =
    "end-address, stopped, endless-loop, invalid-command or ticks";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

} // namespace

std::variant<Check, std::string> ParseCheck(std::string_view text) {
    text = Trim(text);
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        return Quoted(text) + " is not a check NAME = VALUE";
    }
    const std::string_view name = Trim(text.substr(0, eq));
    const std::string_view valueText = Trim(text.substr(eq + 1));

    Check check;
    check.text = std::string(name) + " = " + std::string(valueText);
    unsigned max = 255;
    bool known = false;
    for (const NamedQuantity& row : kNames) {
        if (row.name == name) {
            check.quantity = row.quantity;
            max = row.max;
            known = true;
        }
    }
    if (!known && name.size() > 5 && name.substr(0, 4) == "mem[" && name.back() == ']') {
        const std::optional<unsigned> cell = ParseNumberText(name.substr(4, name.size() - 5));
        if (!cell || *cell > wb::kLastMainAddress) {
            return Quoted(name) + ": main memory has cells 0..32";
        }
        check.quantity = Quantity::Memory;
        check.cell = *cell;
        known = true;
    }
    if (!known) {
        return "unknown name " + Quoted(name) + "; a check names " + std::string(kKnownNames);
    }

    if (check.quantity == Quantity::Outcome) {
        const std::optional<Outcome> outcome = OutcomeFromWord(valueText);
        if (!outcome) {
            return Quoted(valueText) + " is not an outcome: " + std::string(kOutcomeWords);
        }
        check.expected = *outcome;
        return check;
    }
    const std::optional<unsigned> value = ParseNumberText(valueText);
    if (!value) {
        return Quoted(valueText) + " is not a number (decimal, or binary after 0b)";
    }
    if (*value > max) {
        return std::string(name) + " holds 0.." + std::to_string(max) + ", not " +
               std::to_string(*value);
    }
    check.expected = *value;
    return check;
}

std::variant<std::vector<Check>, std::string> ParseChecksFile(std::string_view text,
                                                              std::string_view file) {
    std::vector<Check> checks;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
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
        got = wb::CellsValue(result.memory[check.cell]);
        break;
    }
    return {got == check.expected, got};
}

std::string ValueText(const CheckValue& value) {
    if (const Outcome* outcome = std::get_if<Outcome>(&value)) {
        return std::string(OutcomeWord(*outcome));
    }
    return std::to_string(std::get<unsigned>(value));
}

} // namespace runner
