/*
 * Turns the text of a workbench file into a Work and an Assignment, or into the first error. Read
 * splits the text into lines; ReadLine cuts off the comment, looks the keyword up in the statement
 * table and calls the reader its row names. That reader fills work_ or assignment_, or the
 * TestCase at case_ once a case line has been read, and sets kept_ to the place where ReadLine
 * then stores the line. A failed line goes through Error, which leaves the message in error_ for
 * Read. The seen flags are not reset, so a Reader serves one file.
 */
#include "work_file_reader.h"

#include "checks.h"
#include "look_alikes.h"
#include "micro_instruction.h"
#include "panel.h"
#include "run_result.h"
#include "text.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

namespace wb {

namespace work_file {

namespace {

// The blank-separated words of line, into tokens (cleared first, its storage reused).
void Tokens(std::string_view line, std::vector<std::string_view>& tokens) {
    // The tokens are views into line and copy nothing, so the file's text must outlive them. The
    // next line overwrites the vector, and with it the Args span a statement's reader was given.
    tokens.clear();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* const end = line.data() + line.size();
    const char* at = line.data();
    while (at != end) {
        while (at != end && blank(*at)) {
            ++at;
        }
        const char* const start = at;
        // Only a byte up to the space can be a blank: one test for each letter and digit.
        while (at != end && (static_cast<unsigned char>(*at) > ' ' || !blank(*at))) {
            ++at;
        }
        if (at != start) {
            tokens.emplace_back(start, static_cast<std::size_t>(at - start));
        }
    }
}

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

std::vector<std::string> ConstantNames() {
    std::vector<std::string> names;
    for (const ConstantInfo& row : kConstants) {
        names.emplace_back(row.name);
    }
    return names;
}

std::vector<std::string> Names(const auto& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// The arguments as one text, one blank between each two: an addressing, a check or a case's
// name, whose words the tokens split.
std::string Joined(const Args& args) {
    std::string text;
    for (const std::string_view arg : args) {
        text += text.empty() ? "" : " ";
        text += arg;
    }
    return text;
}

// Where a reader that keeps no comments points its statements: taken the address of, never
// written, so that such a reader has no comments of its own to make and free.
WorkComments& Discarded() {
    static WorkComments discarded;
    return discarded;
}

} // namespace

// file is kept as a view, so the name must live until Read has returned; an error takes a copy of
// it. comments may be null: keep_ is then false, and that flag is what holds back the writes to
// the shared discarded object.
Reader::Reader(std::string_view file, WorkComments* comments)
    : file_(file), keep_(comments != nullptr),
      comments_(comments != nullptr ? *comments : Discarded()) {}

std::optional<WorkFileError> Reader::Read(std::string_view text) {
    if (text.size() > kMaxWorkFileBytes) {
        return Fail(0, WorkFileFault::TooLarge, "файл больше 1 МБ");
    }
    const bool bom = text.substr(0, kBom.size()) == kBom;
    if (bom) {
        text.remove_prefix(kBom.size());
    }
    // Lines end in LF or CRLF; a file without any LF is taken to end its lines in CR.
    const std::size_t firstLf = text.find('\n');
    // The first LF alone decides. "a\r\nb" has it at 2 with a CR at 1, so crlf_ is set; "a\rb" has
    // none and is split at CR; a text with neither is a single line. Testing firstLf > 0 keeps the
    // index in range when the text begins with an LF.
    const char end = firstLf == text.npos && text.find('\r') != text.npos ? '\r' : '\n';
    crlf_ = end == '\n' && firstLf != text.npos && firstLf > 0 && text[firstLf - 1] == '\r';
    if (keep_) {
        comments_.byteOrderMark = bom;
        comments_.lineEnd = end == '\r' ? "\r" : crlf_ ? "\r\n" : "\n";
        comments_.head.clear();
    }
    // CR and LF never stand inside a UTF-8 sequence, so a valid file has valid lines only.
    utf8_ = IsUtf8(text);
    int number = 0;
    while (!text.empty()) {
        const std::size_t at = text.find(end);
        std::string_view line = text.substr(0, at);
        // The last line may lack its line end: find then gives npos and the rest is taken whole. A
        // text that does end in a line end yields no extra empty line after it.
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
        ++number;
        // A CR before the LF is read as part of the line end; it is kept with the line
        // unless the file's lines end in CRLF, so that saving gives it back.
        std::string_view kept = line;
        if (end == '\n' && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            kept = crlf_ ? line : kept;
        }
        if (!ReadLine(number, line, kept)) {
            return std::move(error_);
        }
    }
    if (!formatSeen_) {
        return Fail(1, WorkFileFault::NoFormatLine, NoFormatReason());
    }
    // A case line checks the case before it. The last case has no case line after it, so it is
    // checked here.
    if (!CaseChecked()) {
        return std::move(error_);
    }
    if (keep_) {
        // Lines below the last statement have none to stand above, so they become the tail. If the
        // file has cases, such lines have gone into the last case's text and above_ is empty.
        comments_.tail = std::move(above_);
    }
    return std::nullopt;
}

std::string Reader::NoFormatReason() {
    return "первой должна идти строка «format " + std::string(kFormatName) + " " +
           std::string(kFormatVersion) + "»";
}

std::optional<WorkFileError> Reader::Fail(int line, WorkFileFault fault, std::string reason) {
    return WorkFileError{std::string(file_), line, fault, std::move(reason)};
}

// Returns false so that a statement's reader can return the call itself. The error is placed at
// line_, which CaseChecked moves beforehand to name an earlier line.
bool Reader::Error(WorkFileFault fault, std::string reason) {
    error_ = WorkFileError{std::string(file_), line_, fault, std::move(reason)};
    return false;
}

// The message comes from statement_, so ReadLine must set it before calling a reader. Readers that
// take an open number of arguments call this with count 1 on an empty list, where it fails for
// certain and gives the message.
bool Reader::ArgumentCount(const Args& args, std::size_t count) {
    if (args.size() == count) {
        return true;
    }
    return Error(WorkFileFault::WrongArgumentCount, "строка " + std::string(statement_->keyword) +
                                                        " записывается как " +
                                                        Quoted(statement_->shape));
}

template <typename Message> std::string Reader::Made(const Message& message) {
    if constexpr (std::is_invocable_v<const Message&>) {
        return message();
    } else {
        return std::string(message);
    }
}

// Tests and sets the flag in one step, so it is called once per statement. The flag stays set if a
// later test of the same line fails, but the first error ends the reading anyway.
template <typename Message> bool Reader::Repeat(bool& seen, const Message& reason) {
    if (seen) {
        return Error(WorkFileFault::Repeated, Made(reason));
    }
    seen = true;
    return true;
}

// The first digit is the highest: with width 3, "101" makes value 1, 2, then 5. Digits are tested
// before the length, so "12" is reported for its 2 whatever the width. In a text longer than an
// unsigned the high bits are shifted out, which is defined for unsigned types, and the width test
// then refuses it.
template <typename Message>
bool Reader::Bits(std::string_view text, int width, const Message& what, unsigned& value) {
    value = 0;
    for (const char c : text) {
        if (c != '0' && c != '1') {
            return Error(WorkFileFault::WrongDigit,
                         Made(what) + ": " + Quoted(text) + " — не двоичное число");
        }
        value = value << 1 | static_cast<unsigned>(c - '0');
    }
    if (text.size() != static_cast<std::size_t>(width)) {
        return Error(WorkFileFault::WrongWidth, Made(what) + ": нужно двоичных цифр " +
                                                    std::to_string(width) + ", записано " +
                                                    std::to_string(text.size()));
    }
    return true;
}

// Reads a decimal number from 0 to last, both included. Leading zeros are skipped, so "007" is 7.
// In "000" the search finds no other digit, min turns npos into the length 3, and the empty rest
// leaves address at 0.
bool Reader::Address(std::string_view text, unsigned last, unsigned& address) {
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos) {
        return Error(WorkFileFault::BadAddress, "адрес " + Quoted(text) + " — не десятичное число");
    }
    const std::size_t significant = std::min(text.find_first_not_of('0'), text.size());
    address = 0;
    for (const char c : text.substr(significant)) {
        address = address * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, not after the loop: address is at most last before it is
        // multiplied, so a long row of digits is refused before it can overflow. With last 32,
        // "3300" stops at 33.
        if (address > last) {
            return Error(WorkFileFault::AddressOutOfRange,
                         "адрес " + Quoted(text) + " вне пределов 0.." + std::to_string(last));
        }
    }
    return true;
}

// Passes when no case is open, or when the open case or the task has a check. Check lines after
// the first case line go to a case, so the task's own are all known by then and count for every
// case. On failure line_ goes back to the case line, since the reader already stands at the next
// case or at the end of the file.
bool Reader::CaseChecked() {
    if (case_ == nullptr || !case_->checks.empty() || !assignment_.checks.empty()) {
        return true;
    }
    line_ = caseLine_;
    return Error(WorkFileFault::EmptyCase,
                 "в наборе " + Quoted(case_->name) + " нет ни одной проверки");
}
// The statements' readers, in the order of their rows; their writers stand in the same order in
// work_file_writer.cpp.

bool Reader::Format(const Args& args) {
    if (formatSeen_) {
        return Error(WorkFileFault::Repeated, "строка format уже была");
    }
    if (!ArgumentCount(args, 2)) {
        return false;
    }
    if (args[0] != kFormatName) {
        const auto hint = LookAlikeHint(args[0], {std::string(kFormatName)});
        return Error(WorkFileFault::OtherFormat, "это не файл микропрограммы: формат " +
                                                     Quoted(args[0]) + (hint ? "; " + *hint : ""));
    }
    // Versions are compared as text, so "01" is not "1".
    if (args[1] != kFormatVersion) {
        return Error(WorkFileFault::OtherVersion, "версия формата " + Quoted(args[1]) +
                                                      " не поддерживается, поддерживается версия " +
                                                      std::string(kFormatVersion));
    }
    formatSeen_ = true;
    kept_ = &comments_.format;
    return true;
}

bool Reader::Addressing(const Args& args) {
    // Joining makes the number of blanks between the words irrelevant: "forced   two" matches the
    // row "forced two". Whole texts are compared, so plain "forced" does not match the longer
    // rows.
    const std::string words = Joined(args);
    for (const AddressingRow& row : kAddressingRows) {
        if (row.words == words) {
            if (!Repeat(addressingSeen_, "тип адресации уже задан выше")) {
                return false;
            }
            work_.addressing = row.addressing;
            kept_ = &comments_.addressing;
            return true;
        }
    }
    std::vector<std::string> known;
    for (const AddressingRow& row : kAddressingRows) {
        known.emplace_back(row.words);
    }
    const auto hint = LookAlikeHint(words, known);
    return Error(WorkFileFault::UnknownName,
                 "тип адресации " + Quoted(words) + " неизвестен: " +
                     (hint ? *hint : "natural, forced two, forced one, forced или forced none"));
}

bool Reader::Constant(const Args& args) {
    if (!ArgumentCount(args, 2)) {
        return false;
    }
    for (std::size_t i = 0; i < kConstantCount; ++i) {
        const ConstantInfo& row = kConstants[i];
        if (args[0] != row.name) {
            continue;
        }
        unsigned value = 0;
        const auto what = [&args] { return "константа " + std::string(args[0]); };
        // A case has its own flags, so it may set a constant the task has set, but not the same
        // one twice. Repeat runs before Bits, so a second line is reported as repeated even if its
        // digits are wrong too.
        if (!Repeat(case_ != nullptr ? caseConstantSeen_[i] : constantSeen_[i],
                    [&what] { return what() + " уже задана выше"; }) ||
            !Bits(args[1], row.work.Width(), what, value)) {
            return false;
        }
        if (case_ != nullptr) {
            // work_ keeps the task's value, and kept_ stays null because ReadLine puts the whole
            // line into the case's text.
            case_->constants[i] = value;
            return true;
        }
        StoreIn(work_, row.work, value);
        kept_ = &comments_.constants[i];
        return true;
    }
    return Error(WorkFileFault::UnknownName,
                 "нет константы " + Quoted(args[0]) + ": " +
                     LookAlikeHint(args[0], ConstantNames()).value_or("A, B, C, CT1 или CT2"));
}

bool Reader::ConditionLine(const Args& args) {
    if (args.empty()) {
        return ArgumentCount(args, 1);
    }
    std::size_t x = 0;
    while (x < kConditionNames.size() && args[0] != kConditionNames[x]) {
        ++x;
    }
    if (x == kConditionNames.size()) {
        return Error(WorkFileFault::UnknownName,
                     "нет условия " + Quoted(args[0]) + ": " +
                         LookAlikeHint(args[0], Names(kConditionNames)).value_or("X1, X2 или X3"));
    }
    if (!Repeat(conditionSeen_[x],
                [&args] { return "условие " + std::string(args[0]) + " уже задано выше"; })) {
        return false;
    }
    // The terms are put together without blanks, so "A[0] & B[1]" reads like "A[0]&B[1]". With the
    // sign left out they become "A[0]B[1]", which matches no term. A line with the name alone
    // gives no terms and ticks no box.
    std::string terms;
    for (std::size_t i = 1; i < args.size(); ++i) {
        terms += args[i];
    }
    SelectionGrid& grid = work_.conditions[x];
    std::string_view rest = terms;
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view term = rest.substr(0, end);
        rest = end == rest.npos ? std::string_view{} : rest.substr(end + 1);
        // A closing "&" leaves rest empty, which would end the loop as if the line were complete,
        // so it is caught here. A leading or doubled "&" yields an empty term instead, which the
        // search below does not find.
        if (end != std::string_view::npos && rest.empty()) {
            return Error(WorkFileFault::UnknownTerm, "после «&» нет терма");
        }
        int position = 0;
        while (position < kGridPositions && TermUtf8(position) != term) {
            ++position;
        }
        if (position == kGridPositions) {
            std::vector<std::string> known(kGridPositions);
            for (int p = 0; p < kGridPositions; ++p) {
                known[static_cast<std::size_t>(p)] = TermUtf8(p);
            }
            return Error(WorkFileFault::UnknownTerm,
                         "нет терма " + Quoted(term) + ": " +
                             LookAlikeHint(term, known)
                                 .value_or("A[0..7], B[0..7], C[0..7], CT1[0..4], неCT1[0..4], "
                                           "CT2[0..4], неCT2[0..4]"));
        }
        bool& box = grid[static_cast<std::size_t>(position)];
        if (box) {
            return Error(WorkFileFault::Repeated, "терм " + Quoted(term) + " повторяется");
        }
        box = true;
    }
    kept_ = &comments_.conditions[x];
    return true;
}

bool Reader::Memory(const Args& args) {
    // The order of the tests matters: Address must pass before address may index the seen flags.
    unsigned address = 0;
    unsigned value = 0;
    if (!ArgumentCount(args, 2) || !Address(args[0], kLastMainAddress, address) ||
        !Repeat(
            (case_ != nullptr ? caseMemorySeen_ : memorySeen_)[address],
            [address] { return "ячейка ОП " + std::to_string(address) + " уже задана выше"; }) ||
        !Bits(args[1], Register::kSize, "ячейка ОП", value)) {
        return false;
    }
    // The last cell may be named, but only with the value zero. The test stands before the case
    // and the task part ways, so it holds for both.
    if (address == kLastMainAddress && value != 0) {
        return Error(WorkFileFault::CellNeverWritten,
                     "ячейка ОП 32 никогда не записывается и может быть только нулевой");
    }
    if (case_ != nullptr) {
        case_->memory[address] = value;
        return true;
    }
    StoreValue(value, work_.mainMemory[address]);
    kept_ = &comments_.memory[address];
    return true;
}

bool Reader::WordLine(const Args& args) {
    // Words go from 0 to kLastMicroAddress - 1, the range WriteWordLine covers, while "run start"
    // also takes kLastMicroAddress itself. The six arguments are the address and one for each
    // entry of kWordFields.
    unsigned address = 0;
    if (!ArgumentCount(args, 6) || !Address(args[0], kLastMicroAddress - 1u, address) ||
        !Repeat(wordSeen_[address], [address] {
            return "микрокоманда " + std::to_string(address) + " уже задана выше";
        })) {
        return false;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kWordFields.size(); ++i) {
        const FieldLayout layout = LayoutOf(kWordFields[i]);
        unsigned value = 0;
        if (!Bits(args[i + 1], layout.width, InfoOf(kWordFields[i]).caption, value)) {
            return false;
        }
        // Bits has held value to layout.width digits, so the shift puts it into the field's own
        // cells. With a lowCell of 4, for example, the digits "10" would add 2 << 4 = 32.
        bits |= value << layout.lowCell;
    }
    work_.microMemory[address] = MicroInstruction::FromBits(bits);
    kept_ = &comments_.words[address];
    return true;
}

// An assignment's run: "run start ADDR" steps to ADDR first, "run ticks N" presses "Такт" N
// times in place of "Автомат"; each at most once.
bool Reader::Run(const Args& args) {
    if (!ArgumentCount(args, 2)) {
        return false;
    }
    // A case's run statements make a run of its own, started at 0 by "Автомат" unless they say
    // otherwise.
    RunPlan& run =
        case_ != nullptr ? case_->run.emplace(case_->run.value_or(RunPlan{})) : assignment_.run;
    // For a case, run is rebuilt above from a copy of its plan so far, so its two statements add
    // up: after "run start 5", "run ticks 3" finds a plan that starts at 5 and adds the ticks. The
    // first of them gives the case its plan.
    if (args[0] == "start") {
        unsigned address = 0;
        if (!Repeat(case_ != nullptr ? caseStartSeen_ : runStartSeen_,
                    "адрес запуска уже задан выше") ||
            !Address(args[1], kLastMicroAddress, address)) {
            return false;
        }
        run.start = static_cast<std::uint8_t>(address);
        // Left pointing at runStart in a case, kept_ would have the case's line overwrite what the
        // task's own statement keeps there.
        kept_ = case_ != nullptr ? nullptr : &comments_.runStart;
        return true;
    }
    if (args[0] == "ticks") {
        const std::string range =
            "число тактов " + Quoted(args[1]) + " — от 1 до " + std::to_string(kMaxTicks);
        if (!Repeat(case_ != nullptr ? caseTicksSeen_ : runTicksSeen_,
                    "число тактов уже задано выше")) {
            return false;
        }
        const std::string_view digits = args[1];
        if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos) {
            return Error(WorkFileFault::BadAddress, range);
        }
        unsigned ticks = 0;
        for (const char c : digits) {
            ticks = ticks * 10 + static_cast<unsigned>(c - '0');
            // Leaving at the first excess keeps a long row of digits from overflowing ticks. Zero
            // gets through the loop and is refused after it.
            if (ticks > kMaxTicks) {
                return Error(WorkFileFault::AddressOutOfRange, range);
            }
        }
        if (ticks == 0) {
            return Error(WorkFileFault::AddressOutOfRange, range);
        }
        run.ticks = ticks;
        kept_ = case_ != nullptr ? nullptr : &comments_.runTicks;
        return true;
    }
    const auto hint = LookAlikeHint(args[0], {"start", "ticks"});
    return Error(WorkFileFault::UnknownName,
                 "запуск " + Quoted(args[0]) + " неизвестен: " + hint.value_or("start или ticks"));
}

// "check NAME = VALUE", the names and values of the grader's checks; any number, in order.
bool Reader::CheckLine(const Args& args) {
    if (args.empty()) {
        return ArgumentCount(args, 1);
    }
    const std::string text = Joined(args);
    std::variant<Check, std::string> check = ParseCheck(text);
    if (const std::string* reason = std::get_if<std::string>(&check)) {
        return Error(WorkFileFault::BadCheck, "проверка: " + *reason);
    }
    if (case_ != nullptr) {
        case_->checks.push_back(std::get<Check>(std::move(check)));
        kept_ = keep_ ? &comments_.cases.back().checks.emplace_back() : nullptr;
        return true;
    }
    // When comments are kept, one entry is added with each check, so entry i belongs to check i;
    // WriteCheckLine pairs them by index.
    assignment_.checks.push_back(std::get<Check>(std::move(check)));
    // Without comments to fill, nothing is kept: the discarded ones never grow.
    kept_ = keep_ ? &comments_.checks.emplace_back() : nullptr;
    return true;
}

// "case NAME": a test case, with the statements up to the next case line.
bool Reader::Case(const Args& args) {
    if (args.empty()) {
        return ArgumentCount(args, 1);
    }
    std::string name = Joined(args);
    if (!CaseChecked()) {
        return false;
    }
    line_ = lineRead_;
    for (const TestCase& other : assignment_.cases) {
        if (other.name == name) {
            return Error(WorkFileFault::Repeated, "набор " + Quoted(name) + " уже задан выше");
        }
    }
    if (assignment_.cases.size() == kMaxTestCases) {
        return Error(WorkFileFault::Repeated, "наборов больше " + std::to_string(kMaxTestCases));
    }
    // Adding a case may move the earlier ones in memory, so case_ is taken anew here, and
    // CaseChecked had to look at the previous case before this line.
    case_ = &assignment_.cases.emplace_back();
    case_->name = std::move(name);
    caseLine_ = line_;
    caseConstantSeen_ = {};
    caseMemorySeen_ = {};
    caseStartSeen_ = false;
    caseTicksSeen_ = false;
    if (keep_) {
        comments_.cases.emplace_back();
    }
    return true;
}

bool Reader::ReadLine(int number, std::string_view line, std::string_view kept) {
    line_ = number;
    if (line.size() > kMaxWorkLineBytes) {
        return Error(WorkFileFault::LineTooLong, "строка длиннее 1000 байт");
    }
    // Single lines are tested only when the whole text has failed the test in Read; this finds the
    // line the error should name.
    if (!utf8_ && !IsUtf8(line)) {
        return Error(WorkFileFault::InvalidUtf8, "строка не в кодировке UTF-8");
    }
    Tokens(line.substr(0, line.find('#')), tokens_);
    if (tokens_.empty()) {
        // A blank or comment line goes to the open case's text; without a case it waits in above_
        // for the next statement, or joins the head if the format line is still to come.
        if (keep_) {
            (case_ != nullptr ? comments_.cases.back().text
             : formatSeen_    ? above_
                              : comments_.head)
                .append(kept)
                .append("\n");
        }
        return true;
    }
    const std::string_view keyword = tokens_[0];
    const Args args = Args(tokens_).subspan(1);
    if (!formatSeen_ && keyword != "format") {
        if (const auto hint = LookAlikeHint(keyword, {"format"})) {
            return Error(WorkFileFault::NoFormatLine, NoFormatReason() + "; " + *hint);
        }
        return Error(WorkFileFault::NoFormatLine, NoFormatReason());
    }
    const Statement* statement = StatementOf(keyword);
    if (statement == nullptr) {
        const auto hint = LookAlikeHint(keyword, Keywords());
        return Error(WorkFileFault::UnknownKeyword,
                     "неизвестное слово " + Quoted(keyword) + (hint ? ": " + *hint : ""));
    }
    // Statements allowed in a case are recognized by their reader method, not by keyword. A new
    // one that cases may hold has to be added to this condition as well.
    if (case_ != nullptr && statement->read != &Reader::Constant &&
        statement->read != &Reader::Memory && statement->read != &Reader::Run &&
        statement->read != &Reader::CheckLine && statement->read != &Reader::Case) {
        return Error(WorkFileFault::CaseStatement,
                     "строка " + std::string(keyword) + " стоит в наборе " + Quoted(case_->name) +
                         ": в наборе — только constant, memory, run и check, а всё остальное "
                         "пишется до первой строки case");
    }
    kept_ = nullptr;
    statement_ = statement;
    lineRead_ = number;
    const bool read = (this->*statement->read)(args);
    if (read && keep_ && case_ != nullptr) {
        // A case's lines are kept whole, the comment above its case line with them.
        WorkComments::KeptCase& keptCase = comments_.cases.back();
        // Within a case only a check sets kept_. Its entry gets the line without the comments
        // above it, as those are in the case's text already.
        if (kept_ != nullptr) {
            *kept_ = KeptStatement{{}, std::string(kept)};
        }
        // above_ can hold something only at the first case line; once a case is open, comment
        // lines go straight into its text.
        keptCase.text += above_;
        keptCase.text.append(kept).append("\n");
        above_.clear();
        return true;
    }
    if (read && keep_ && kept_ != nullptr) {
        *kept_ = KeptStatement{std::move(above_), std::string(kept), ++statements_};
        above_.clear();
    }
    return read;
}

} // namespace work_file

std::string Describe(const WorkFileError& error) {
    if (error.line <= 0) {
        return error.file + ": " + error.reason;
    }
    return error.file + ":" + std::to_string(error.line) + ": " + error.reason;
}

std::variant<WorkFile, WorkFileError> ReadWorkFile(std::string_view text, std::string_view file) {
    WorkFile read;
    work_file::Reader reader(file, &read.comments);
    if (auto error = reader.Read(text)) {
        return std::move(*error);
    }
    // The comments are in place already, as the reader filled read.comments by reference. The work
    // is copied, but the assignment is moved out of the reader, so it can be taken once only.
    read.work = reader.work();
    read.assignment = reader.TakeAssignment();
    return read;
}

std::variant<AssignedWork, WorkFileError> ReadAssignedWork(std::string_view text,
                                                           std::string_view file) {
    work_file::Reader reader(file, nullptr);
    if (auto error = reader.Read(text)) {
        return std::move(*error);
    }
    return AssignedWork{reader.work(), reader.TakeAssignment()};
}

} // namespace wb
