/*
 * Turns the command line into an Arguments value or a single refusal that says what is wrong.
 * ParseArguments looks for a help request first, then walks the arguments again, finds each
 * option's row in kOptions, settles its value and hands both to Apply, which checks and stores
 * them. The first error ends the parse, and nothing parsed so far is returned with it. Files named
 * here are not opened; their names are only collected. UsageText builds the help from fixed text
 * and from generated sentences wrapped by Filled.
 */
#include "arguments.h"

#include "number_text.h"
#include "quoted.h"

#include "machine_state.h"

#include <optional>

namespace runner {

namespace {

// What an option does, apart from how it is spelled: several rows of kOptions may share one value,
// as "-0" and "--files-from0" do. A new value needs a row there, a case in Apply and a line in
// UsageText.
enum class Option {
    Start,
    Ticks,
    Expect,
    Checks,
    FilesFrom,
    FilesFrom0,
    Task,
    HideWanted,
    Json,
    Help,
    Version,
    // Reports written to files.
    Junit,
    Csv,
    // The story of each run.
    Trace,
};

struct OptionRow {
    std::string_view name;
    Option option;
    // When true, the parser takes the text after "=" or else the whole next argument; when false,
    // an "=" in the argument is refused.
    bool takesValue;
};

constexpr OptionRow kOptions[] = {
    {"--start", Option::Start, true},
    {"--ticks", Option::Ticks, true},
    {"--expect", Option::Expect, true},
    {"--checks", Option::Checks, true},
    {"--files-from", Option::FilesFrom, true},
    {"--files-from0", Option::FilesFrom0, true},
    {"-0", Option::FilesFrom0, true},
    {"--task", Option::Task, true},
    {"--hide-wanted", Option::HideWanted, false},
    {"--json", Option::Json, false},
    {"--help", Option::Help, false},
    {"-h", Option::Help, false},
    {"--version", Option::Version, false},
    // Reports written to files.
    {"--junit", Option::Junit, true},
    {"--csv", Option::Csv, true},
    // The story of each run.
    {"--trace", Option::Trace, false},
};

constexpr std::string_view kSeeHelp = "; список параметров: microprogram-run --help";

// Matches the whole name, so an abbreviation such as "--tick" is not found. The pointer leads into
// the constant table and stays valid; null means an unknown option.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

ArgumentError Refuse(std::string message) {
    return ArgumentError{std::move(message)};
}

// A number from min to max, or why the value is none: "--ticks «0»: число тактов — от 1 до …".
std::variant<unsigned, ArgumentError> Number(std::string_view option, std::string_view value,
                                             std::string_view what, unsigned min, unsigned max) {
    // Built before parsing because each refusal below ends with the allowed range, whether the
    // text is no number, is too large or lies outside min to max.
    const std::string range =
        std::string(what) + " — от " + std::to_string(min) + " до " + std::to_string(max);
    const std::string named = std::string(option) + " " + Quoted(value) + ": ";
    const std::variant<unsigned, wb::NumberFault> number = wb::ParseNumberText(value);
    if (const wb::NumberFault* fault = std::get_if<wb::NumberFault>(&number)) {
        return Refuse(
            named +
            (*fault == wb::NumberFault::TooLarge ? "слишком большое число; " : "не число; ") +
            range);
    }
    const unsigned n = std::get<unsigned>(number);
    if (n < min || n > max) {
        return Refuse(named + range);
    }
    return n;
}

ArgumentError Twice(std::string_view option) {
    return Refuse("параметр " + Quoted(option) + " задан дважды");
}

// Applies one option with its value; an error message names the option and the value.
std::optional<ArgumentError> Apply(Arguments& a, const OptionRow& row, std::string_view value,
                                   bool& startSeen) {
    // Start, ticks and the two report files may be given once; checks and input files add up in
    // the order given; plain switches may be repeated without effect. For the single ones the
    // value is checked before the repetition, so a bad second "--ticks 0" is refused for its
    // value, not as a duplicate.
    switch (row.option) {
    case Option::Start: {
        const auto start = Number(row.name, value, "адрес микрокоманды", 0, wb::kLastMicroAddress);
        if (const ArgumentError* error = std::get_if<ArgumentError>(&start)) {
            return *error;
        }
        if (startSeen) {
            return Twice(row.name);
        }
        startSeen = true;
        // Records that the address was given at all, so that an explicit "--start 0" can be told
        // from no "--start".
        a.startGiven = true;
        // Number has already limited the value to wb::kLastMicroAddress, so the narrowing loses
        // nothing as long as that constant fits in 8 bits.
        a.plan.start = static_cast<std::uint8_t>(std::get<unsigned>(start));
        return std::nullopt;
    }
    case Option::Ticks: {
        const auto ticks = Number(row.name, value, "число тактов", 1, wb::kMaxTicks);
        if (const ArgumentError* error = std::get_if<ArgumentError>(&ticks)) {
            return *error;
        }
        // An empty ticks doubles as "not given yet", so no flag like startSeen is needed here.
        if (a.plan.ticks) {
            return Twice(row.name);
        }
        a.plan.ticks = std::get<unsigned>(ticks);
        return std::nullopt;
    }
    case Option::Expect: {
        std::variant<wb::Check, std::string> check = wb::ParseCheck(value);
        if (const std::string* reason = std::get_if<std::string>(&check)) {
            return Refuse(std::string(row.name) + " " + Quoted(value) + ": " + *reason);
        }
        a.expectations.push_back(std::get<wb::Check>(std::move(check)));
        return std::nullopt;
    }
    case Option::Checks:
    case Option::FilesFrom:
    case Option::FilesFrom0:
    case Option::Task:
        // An empty name comes from "--checks=" or from an empty argument after the option. The
        // conditional below picks the list to extend, and its last branch takes whatever the
        // others do not name: another option added to these labels would land in nulLists unless
        // it gets a branch of its own.
        if (value.empty()) {
            return Refuse("у параметра " + Quoted(row.name) + " пустое имя файла");
        }
        (row.option == Option::Checks      ? a.checkFiles
         : row.option == Option::FilesFrom ? a.fileLists
         : row.option == Option::Task      ? a.taskFiles
                                           : a.nulLists)
            .emplace_back(value);
        return std::nullopt;
    case Option::HideWanted:
        a.hideWanted = true;
        return std::nullopt;
    case Option::Json:
        a.json = true;
        return std::nullopt;
    case Option::Trace:
        a.plan.trace = true;
        return std::nullopt;
    case Option::Help:
        a.help = true;
        return std::nullopt;
    case Option::Version:
        a.version = true;
        return std::nullopt;
    case Option::Junit:
    case Option::Csv: {
        // A reference to the chosen field, so both reports share the checks below and the
        // assignment at the end fills the right one.
        std::optional<std::string>& report = row.option == Option::Junit ? a.junitFile : a.csvFile;
        if (value.empty()) {
            return Refuse("у параметра " + Quoted(row.name) + " пустое имя файла");
        }
        // Standard output carries the text or JSON report: another report there would mix
        // with it.
        if (value == "-") {
            return Refuse("у параметра " + Quoted(row.name) +
                          " имя «-» не принимается: стандартный вывод занят отчётом о работах; "
                          "назовите файл");
        }
        if (report) {
            return Twice(row.name);
        }
        report = std::string(value);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

std::variant<Arguments, ArgumentError> ParseArguments(std::span<const std::string> args) {
    Arguments a;
    // This pass comes first so that help wins over errors elsewhere: "--ticks 0 -h" gives help,
    // not a refusal. It does not know which arguments are values, so "--task -h" asks for help as
    // well. The result returned here has only help set.
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "-h" || arg == "--help") {
            a.help = true;
            return a;
        }
    }
    bool startSeen = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" and an empty argument count as file names, being shorter than two characters;
        // after "--" so does everything else, such as "-x.mpw".
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 1) != "-") {
            a.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" or "--name value".
        const std::size_t eq = arg.find('=');
        // Without "=", eq is npos and the name is the whole argument. The split is at the first
        // "=", so "--expect=A = 10" gives the name "--expect" and the value "A = 10".
        const std::string_view name = arg.substr(0, eq);
        const OptionRow* row = FindOption(name);
        if (row == nullptr) {
            return Refuse("неизвестный параметр " + Quoted(arg) + std::string(kSeeHelp));
        }
        std::string_view value;
        if (row->takesValue) {
            if (eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // Advancing i keeps the loop from reading the value again as an argument. It is
                // taken even when it starts with "-": "--files-from -" depends on that, and
                // "--ticks --json" makes "--json" the value, which Number then refuses.
                value = args[++i];
            } else {
                return Refuse("у параметра " + Quoted(name) + " нет значения" +
                              std::string(kSeeHelp));
            }
        } else if (eq != std::string_view::npos) {
            return Refuse("параметр " + Quoted(name) + " пишется без значения");
        }
        if (std::optional<ArgumentError> error = Apply(a, *row, value, startSeen)) {
            return *error;
        }
    }
    // Checked once the whole line is read, since files may stand anywhere on it. A list counts as
    // naming work even though its contents are not known yet; "--version" needs none.
    if (!a.version && a.files.empty() && a.fileLists.empty() && a.nulLists.empty()) {
        return Refuse("не названо ни одной работы" + std::string(kSeeHelp));
    }
    return a;
}

namespace {

// Words and spaces filled into lines of at most kUsageWidth characters, each ended by LF.
std::string Filled(std::string_view text) {
    // Counted in bytes, which equals characters only for ASCII text. With 75 on the line, a word
    // of 4 makes exactly 80 and stays; a word of 5 would make 81 and starts a new line. A word
    // longer than 80 is never split and gets a line to itself.
    constexpr std::size_t kUsageWidth = 80;
    std::string out;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // After the last word the rest becomes empty, which ends the loop.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > kUsageWidth) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
    }
    return out + '\n';
}

} // namespace

// The text is assembled on the first call and kept until the program ends, so the returned view
// stays valid. The generated sentences go through Filled because their length depends on the names
// the core supplies, while the raw text is wrapped by hand. The limits in the raw text, 0..255 and
// 1..1000000, are typed in, whereas Apply uses wb::kLastMicroAddress and wb::kMaxTicks: change
// them together.
std::string_view UsageText() {
    // The names and the outcome words come from the checks' rows.
    static const std::string text =
        std::string(R"usage(Usage: microprogram-run [OPTION]... FILE|FOLDER...
Runs each workbench file (.mpw) as the workbench would after opening it: ticks
"Выполнение" and "МК", steps to the start address and presses "Автомат" once, then
reports the outcome, the registers, the counters and main memory, and checks them.
Проверяет сохранённые работы стенда (.mpw) без окна; сообщения — по-русски.

A FOLDER stands for the .mpw files in it, in the byte order of their names.

Options:
  --start ADDR     start at microinstruction address ADDR (0..255; default 0)
  --ticks N        press "Такт" N times instead of "Автомат" once (1..1000000);
                   stops early at an error window or when "(СТОП)" disables "Такт"
  --expect CHECK   check a result of every file; may be repeated
  --checks FILE    read checks from FILE, one a line, "#" starts a comment
                   (without --expect and --checks each file is graded by its own
                   "check" statements; with either, by these alone)
  --task TASK      grade by the test cases of the instructor's task file TASK:
                   its data, run and checks replace the file's; may be repeated
  --files-from LIST
                   grade the files and folders named in LIST, one a line, after
                   those of the command line; "-" reads LIST from standard input
  --files-from0 LIST, -0 LIST
                   the same, the names ended by NUL bytes (find -print0)
  --json           print one JSON object per file per line (JSON Lines)
  --junit FILE     also write a JUnit XML report to FILE: one test case a file
  --csv FILE       also write a CSV table to FILE: one row a file, a header row
  --hide-wanted    leave the values the checks want out of every report
  --trace          report every microinstruction performed, one line each (with
                   --json: a "trace" array of one object per step)
  --               end the options: every argument after it is a file or folder
  -h, --help       print this help and exit, whatever else is given
  --version        print the version and exit

)usage") +
        Filled("A CHECK is NAME = VALUE. NAME is " + wb::UsageNames() +
               "; VALUE is decimal, binary after 0b, or for outcome one of " + wb::OutcomeWords() +
               ".") +
        Filled("A file's own \"run start ADDR\" and \"run ticks N\" statements say how it is "
               "run unless --start or --ticks is given.") +
        R"usage(
The report ends with the line "N passed, M failed" (on standard error under
--json). A file that cannot be read gets a line "FAIL file: reason", as a failed
check does; a file graded by no check fails. A failure line shows the wanted
value unless --hide-wanted is given. A report never replaces an input.

Exit status:
  0  every file was graded and passed every check
  1  at least one file failed a check or could not be read
  2  nothing was graded or the report could not be written: wrong arguments,
     a checks file or a list that cannot be read, a write error

Example: microprogram-run --checks sum.checks submissions/
)usage";
    return text;
}

} // namespace runner
