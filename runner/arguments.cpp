#include "arguments.h"

#include "number_text.h"

#include <optional>

namespace runner {

namespace {

enum class Option { Start, Ticks, Expect, Checks, Json, Help, Version };

struct OptionRow {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr OptionRow kOptions[] = {
    {"--start", Option::Start, true},      {"--ticks", Option::Ticks, true},
    {"--expect", Option::Expect, true},    {"--checks", Option::Checks, true},
    {"--json", Option::Json, false},       {"--help", Option::Help, false},
    {"--version", Option::Version, false},
};

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Applies one option with its value; an error message names the option and the value.
std::optional<ArgumentError> Apply(Arguments& a, const OptionRow& row, std::string_view value,
                                   bool& startSeen) {
    const std::string name(row.name);
    switch (row.option) {
    case Option::Start: {
        const std::optional<unsigned> start = ParseNumberText(value);
        if (!start || *start > 255) {
            return ArgumentError{name + ": " + Quoted(value) +
                                 " is not a microinstruction address 0..255"};
        }
        if (startSeen) {
            return ArgumentError{name + " is given twice"};
        }
        startSeen = true;
        a.plan.start = static_cast<std::uint8_t>(*start);
        return std::nullopt;
    }
    case Option::Ticks: {
        const std::optional<unsigned> ticks = ParseNumberText(value);
        if (!ticks || *ticks < 1 || *ticks > kMaxTicks) {
            return ArgumentError{name + ": " + Quoted(value) + " is not a number of ticks 1.." +
                                 std::to_string(kMaxTicks)};
        }
        if (a.plan.ticks) {
            return ArgumentError{name + " is given twice"};
        }
        a.plan.ticks = *ticks;
        return std::nullopt;
    }
    case Option::Expect: {
        std::variant<Check, std::string> check = ParseCheck(value);
        if (const std::string* reason = std::get_if<std::string>(&check)) {
            return ArgumentError{name + " " + Quoted(value) + ": " + *reason};
        }
        a.expectations.push_back(std::get<Check>(std::move(check)));
        return std::nullopt;
    }
    case Option::Checks:
        if (value.empty()) {
            return ArgumentError{name + " needs a file name"};
        }
        a.checkFiles.emplace_back(value);
        return std::nullopt;
    case Option::Json:
        a.json = true;
        return std::nullopt;
    case Option::Help:
        a.help = true;
        return std::nullopt;
    case Option::Version:
        a.version = true;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::variant<Arguments, ArgumentError> ParseArguments(std::span<const std::string> args) {
    Arguments a;
    bool startSeen = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 1) != "-" || arg == "-") {
            a.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" or "--name value".
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const OptionRow* row = FindOption(name);
        if (row == nullptr) {
            return ArgumentError{"unknown option " + Quoted(arg) + " (see --help)"};
        }
        std::string_view value;
        if (row->takesValue) {
            if (eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return ArgumentError{std::string(name) + " needs a value (see --help)"};
            }
        } else if (eq != std::string_view::npos) {
            return ArgumentError{std::string(name) + " takes no value"};
        }
        if (std::optional<ArgumentError> error = Apply(a, *row, value, startSeen)) {
            return *error;
        }
    }
    if (!a.help && !a.version && a.files.empty()) {
        return ArgumentError{"no file given (see --help)"};
    }
    return a;
}

std::string_view UsageText() {
    return R"usage(Usage: microprogram-run [OPTION]... FILE...
Runs each workbench file (.mpw) as the workbench would after opening it: ticks
"Выполнение" and "МК", steps to the start address and presses "Автомат" once, then
reports the outcome, the registers, the counters and main memory, and checks them.

Options:
  --start ADDR     start at microinstruction address ADDR (0..255; default 0)
  --ticks N        press "Такт" N times instead of "Автомат" once (1..1000000);
                   stops early at an error window or when "(СТОП)" disables "Такт"
  --expect CHECK   check a result of every file; may be repeated
  --checks FILE    read checks from FILE, one a line, "#" starts a comment
  --json           print one JSON object per file per line (JSON Lines)
  --help           print this help and exit
  --version        print the version and exit

A CHECK is NAME = VALUE. NAME is A, B, C, CT1, CT2, address, steps, outcome or
mem[N] (N 0..32); VALUE is decimal, binary after 0b, or for outcome one of
end-address, stopped, endless-loop, invalid-command, ticks.

Exit status: 0 when every file ran and every check held, 1 when a check failed,
2 when a file could not be read or the arguments are wrong.

Example: microprogram-run --checks sum.checks submissions/*.mpw
)usage";
}

} // namespace runner
