#include "work_file.h"

#include "constants.h"
#include "listing.h"
#include "look_alikes.h"
#include "micro_ops.h"
#include "text.h"
#include "tick.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace wb {

namespace {

// The name and the version are also spelled out in the shape of the format row in kStatements, so
// a change here needs the same change there.
constexpr std::string_view kFormatName = "microprogram-workbench";
constexpr std::string_view kFormatVersion = "1";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One row per addressing: its words in the file and the value it stands for.
struct AddressingRow {
    // Words are separated by exactly one space, as Reader::Addressing joins its arguments that way
    // before comparing.
    std::string_view words;
    WorkAddressing addressing;
};
constexpr std::array<AddressingRow, 5> kAddressingRows{{
    {"natural", WorkAddressing::Natural},
    {"forced two", WorkAddressing::ForcedTwo},
    {"forced one", WorkAddressing::ForcedOne},
    {"forced", WorkAddressing::Forced},
    {"forced none", WorkAddressing::ForcedNone},
}};

std::string_view WordsOf(WorkAddressing addressing) {
    for (const AddressingRow& row : kAddressingRows) {
        if (row.addressing == addressing) {
            return row.words;
        }
    }
    // A value outside the table is written as the first row, natural, which is also the default of
    // Work.
    return kAddressingRows[0].words;
}

// Stands at the index of the condition, one less than the number in ЛУ: ЛУ 1 gives
// kConditionNames[0], "X1".
constexpr std::array<std::string_view, kConditionCount> kConditionNames{"X1", "X2", "X3"};

// The 44 grid positions by the text of their term, "A[0]" to "неCT2[4]"; made once, as every
// condition line looks its terms up among them.
const std::string& TermUtf8(int position) {
    static const std::array<std::string, kGridPositions> terms = [] {
        std::array<std::string, kGridPositions> made;
        for (int p = 0; p < kGridPositions; ++p) {
            made[static_cast<std::size_t>(p)] = ToUtf8(TermText(p));
        }
        return made;
    }();
    return terms[static_cast<std::size_t>(position)];
}

// The blank-separated words of line, into tokens (cleared first, its storage reused).
void Tokens(std::string_view line, std::vector<std::string_view>& tokens) {
    // The tokens are views into the caller's line and copy nothing, so they hold good only as long
    // as that text does.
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
        // Blanks at the end of the line bring the loop here with nothing collected; without this
        // test they would add an empty word.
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

using Args = std::span<const std::string_view>;

// Declared ahead because a Statement holds a pointer to a member of Reader and a function taking a
// Writer, while both classes are defined further down.
class Reader;
class Writer;

// One row per statement: its keyword, how it is written (the message on a wrong count of
// arguments shows it), its reader and its writer. A writer puts down all statements of its
// keyword; the rows stand in the order a file is written. Adding a statement is a row here, a
// reader and a writer beside each other below, and a place in WorkComments.
struct Statement {
    std::string_view keyword;
    std::string_view shape;
    bool (Reader::*read)(const Args& args);
    void (*write)(Writer& writer, const Work& work, const WorkFile& basis);
};

const Statement* StatementOf(std::string_view keyword);
std::vector<std::string> Keywords();

// Where a reader that keeps no comments points its statements: taken the address of, never
// written, so that such a reader has no comments of its own to make and free.
WorkComments& Discarded() {
    static WorkComments discarded;
    return discarded;
}

// Reads the statements of one file, line by line, stopping at the first error. Given no
// comments to fill, it keeps neither the lines around the statements nor the statements' own
// lines: the work alone is read.
class Reader {
public:
    // The file name is kept as a view and the comments as a reference, so both must outlive the
    // reader. An error copies the name and may outlive it.
    Reader(std::string_view file, WorkComments* comments)
        : file_(file), keep_(comments != nullptr),
          comments_(comments != nullptr ? *comments : Discarded()) {}

    std::optional<WorkFileError> Read(std::string_view text) {
        if (text.size() > kMaxWorkFileBytes) {
            return Fail(0, WorkFileFault::TooLarge, "файл больше 1 МБ");
        }
        const bool bom = text.substr(0, kBom.size()) == kBom;
        if (bom) {
            text.remove_prefix(kBom.size());
        }
        // Lines end in LF or CRLF; a file without any LF is taken to end its lines in CR.
        const std::size_t firstLf = text.find('\n');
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
        if (!CaseChecked()) {
            return std::move(error_);
        }
        if (keep_) {
            comments_.tail = std::move(above_);
        }
        return std::nullopt;
    }

    const Work& work() const { return work_; }

private:
    static std::string NoFormatReason() {
        return "первой должна идти строка «format " + std::string(kFormatName) + " " +
               std::string(kFormatVersion) + "»";
    }

    // For errors found outside a line's reader, with the line number given by the caller. Error
    // below takes the current line, stores the result in error_ and returns false, so that a
    // reader can return it directly.
    std::optional<WorkFileError> Fail(int line, WorkFileFault fault, std::string reason) {
        return WorkFileError{std::string(file_), line, fault, std::move(reason)};
    }

    bool Error(WorkFileFault fault, std::string reason) {
        error_ = WorkFileError{std::string(file_), line_, fault, std::move(reason)};
        return false;
    }

    bool ReadLine(int number, std::string_view line, std::string_view kept);

    // The statement being read has count arguments; its row says how it is written.
    bool ArgumentCount(const Args& args, std::size_t count) {
        // Needs statement_ to be set, which ReadLine does before it calls a reader.
        if (args.size() == count) {
            return true;
        }
        return Error(WorkFileFault::WrongArgumentCount,
                     "строка " + std::string(statement_->keyword) + " записывается как " +
                         Quoted(statement_->shape));
    }

    // A message's text, or what makes it: made only when the message is given, as most lines
    // are read without one.
    template <typename Message> static std::string Made(const Message& message) {
        if constexpr (std::is_invocable_v<const Message&>) {
            return message();
        } else {
            return std::string(message);
        }
    }

    template <typename Message> bool Repeat(bool& seen, const Message& reason) {
        if (seen) {
            return Error(WorkFileFault::Repeated, Made(reason));
        }
        // Marks the name as seen at once, before its value is checked. That does no harm, since a
        // wrong value ends the reading anyway.
        seen = true;
        return true;
    }

    // Binary digits of a given width into value.
    template <typename Message>
    bool Bits(std::string_view text, int width, const Message& what, unsigned& value) {
        // Digits are taken from the highest down: "101" makes 1, 2, 5. A wrong digit is reported
        // before a wrong width. Too long a text may push high bits out of the unsigned value, but
        // the width test then rejects it.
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

    bool Address(std::string_view text, unsigned last, unsigned& address) {
        if (text.empty() || text.find_first_not_of("0123456789") != text.npos) {
            return Error(WorkFileFault::BadAddress,
                         "адрес " + Quoted(text) + " — не десятичное число");
        }
        // For a text of zeros alone find_first_not_of gives npos, and min turns that into the full
        // length, so nothing is left to add up and the address is 0. "007" is read as 7.
        const std::size_t significant = std::min(text.find_first_not_of('0'), text.size());
        address = 0;
        for (const char c : text.substr(significant)) {
            address = address * 10 + static_cast<unsigned>(c - '0');
            // Tested after each digit, so the number cannot overflow however long the text is.
            // With last 32, "999" fails at its second digit, when the address is 99.
            if (address > last) {
                return Error(WorkFileFault::AddressOutOfRange,
                             "адрес " + Quoted(text) + " вне пределов 0.." + std::to_string(last));
            }
        }
        return true;
    }

public:
    // The statements' readers, one a keyword; each reader stands beside its writer below.
    bool Format(const Args& args);
    bool Addressing(const Args& args);
    bool Constant(const Args& args);
    bool ConditionLine(const Args& args);
    bool Memory(const Args& args);
    bool WordLine(const Args& args);
    bool Run(const Args& args);
    bool CheckLine(const Args& args);
    bool Case(const Args& args);

    // Moves the assignment out, so it is to be called once, after Read has succeeded.
    Assignment TakeAssignment() { return std::move(assignment_); }

private:
    std::string_view file_;
    int line_ = 0;
    std::optional<WorkFileError> error_;
    bool keep_;
    WorkComments& comments_;
    Work work_;
    bool crlf_ = false;                    // the file's lines end in CRLF
    bool utf8_ = false;                    // the whole file is valid UTF-8
    std::vector<std::string_view> tokens_; // the line being read, word by word
    std::string above_;                    // comment and blank lines waiting for their statement
    KeptStatement* kept_ = nullptr;        // where the line just read is kept
    const Statement* statement_ = nullptr; // the row of the line being read
    int statements_ = 0;                   // the statements kept so far
    bool formatSeen_ = false;
    bool addressingSeen_ = false;
    std::array<bool, kConstantCount> constantSeen_{};
    std::array<bool, kConditionCount> conditionSeen_{};
    std::array<bool, kMainMemoryCells> memorySeen_{};
    std::array<bool, kMicroMemoryWords> wordSeen_{};
    Assignment assignment_;
    bool runStartSeen_ = false;
    bool runTicksSeen_ = false;
    // The case being read, its line, and what it has set so far.
    TestCase* case_ = nullptr;
    int caseLine_ = 0;
    std::array<bool, kConstantCount> caseConstantSeen_{};
    std::array<bool, kMainMemoryCells> caseMemorySeen_{};
    bool caseStartSeen_ = false;
    bool caseTicksSeen_ = false;
    int lineRead_ = 0;

public:
    // The case just read holds a check, its own or the task's; false with the error if not.
    bool CaseChecked() {
        if (case_ == nullptr || !case_->checks.empty() || !assignment_.checks.empty()) {
            return true;
        }
        line_ = caseLine_;
        return Error(WorkFileFault::EmptyCase,
                     "в наборе " + Quoted(case_->name) + " нет ни одной проверки");
    }
};

// The next-address rules in force for a kept addressing.
AddressRules KeptRules(WorkAddressing addressing) {
    // The three flags are, in order, the natural rule, the one-address rule and the two-address
    // rule.
    switch (addressing) {
    case WorkAddressing::Natural:
        return {true, false, false};
    case WorkAddressing::ForcedTwo:
        return {false, false, true};
    case WorkAddressing::ForcedOne:
        return {false, true, false};
    case WorkAddressing::Forced:
        return {false, true, true};
    case WorkAddressing::ForcedNone:
        return {false, false, false};
    }
    return {};
}

// Where the word performed at address goes next, by the tick's rule, with the condition of its
// ЛУ true or false.
unsigned NextOf(MicroInstruction word, unsigned address, WorkAddressing addressing, bool x) {
    // The same truth value answers for whichever condition the word asks, so calling this with
    // true and with false gives both ways out of the word.
    return NextAddressOf(word, static_cast<std::uint8_t>(address), KeptRules(addressing),
                         [x](int) { return x; });
}

// What a word does: its microoperation and, unless it simply goes on to the next address under
// natural addressing, where it goes.
std::string WordComment(MicroInstruction word, unsigned address, WorkAddressing addressing) {
    const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
    std::string comment = ToUtf8(row != nullptr ? row->Mnemonic : kNoMnemonicText);
    const unsigned lu = FieldValue(word, WordField::Lu);
    const unsigned ifTrue = NextOf(word, address, addressing, true);
    const unsigned ifFalse = NextOf(word, address, addressing, false);
    // Both ways are named only if they differ. Under "forced two" with ЛУ 1, А1 5 and А2 9 the
    // comment ends "если X1 — на 9, иначе на 5". Past this test ifTrue stands for both.
    if (lu >= 1 && lu <= 3 && ifTrue != ifFalse) {
        return comment + "; если " + std::string(kConditionNames[lu - 1]) + " — на " +
               std::to_string(ifTrue) + ", иначе на " + std::to_string(ifFalse);
    }
    // A word that stays where it is would repeat itself, so this is said under every addressing.
    // With neither forced rule in force it is the usual case.
    if (ifTrue == address) {
        return comment + "; переход на себя (" + std::to_string(address) + ")";
    }
    // Going on to the next address is left unsaid only under natural addressing; a forced jump
    // there is still written out, as the word names it explicitly.
    if (addressing == WorkAddressing::Natural && ifTrue == (address + 1) % kMicroMemoryWords) {
        return comment;
    }
    return comment + "; переход на " + std::to_string(ifTrue);
}

// Terms are joined in grid order, such as "A[0]&неCT2[4]", whatever order the author typed them
// in. An empty grid gives an empty text, which WriteConditionLine takes as the zero value.
std::string ConditionText(const SelectionGrid& grid) {
    std::string text;
    for (int p = 0; p < kGridPositions; ++p) {
        if (grid[static_cast<std::size_t>(p)]) {
            text += text.empty() ? "" : "&";
            text += TermUtf8(p);
        }
    }
    return text;
}

// Puts the statements down in the basis's order, each as its author wrote it or generated. A
// statement the basis lacks stands after the one the writers put down before it.
class Writer {
public:
    explicit Writer(const WorkFile& basis)
        : kept_(basis.comments), fromFile_(!basis.comments.format.line.empty()) {}

    // A statement that is always written (when a file leaves it out, only while it is zero).
    void Always(const KeptStatement& kept, bool same, bool zero, const std::string& generated) {
        // A file without a line for constant B stays without one while B is zero and gains it once
        // B is set. In a new work the line is written even for zero. If the author's own line has
        // been changed to zero, a generated line replaces it.
        Put(kept, same, zero && fromFile_ && kept.line.empty(), generated);
    }
    // A statement written only when it holds something or its author wrote it.
    void WhenSet(const KeptStatement& kept, bool same, bool zero, const std::string& generated) {
        // Here zero is enough to leave a changed statement out, even if the author had a line for
        // it. An unchanged line of the author's stays, zero or not.
        Put(kept, same, zero, generated);
    }

    // Lines written as they stand, each ended by "\n", after every statement: a task's cases,
    // which come last in a file.
    void Last(const std::string& lines) {
        pieces_.push_back({std::numeric_limits<int>::max(), lines});
    }

    std::string Finish() {
        std::stable_sort(pieces_.begin(), pieces_.end(),
                         [](const Piece& a, const Piece& b) { return a.place < b.place; });
        std::string out = kept_.head;
        for (const Piece& piece : pieces_) {
            out += piece.text;
        }
        out += kept_.tail;
        if (kept_.lineEnd != "\n") {
            std::string ended;
            for (const char c : out) {
                ended += c == '\n' ? kept_.lineEnd : std::string(1, c);
            }
            out = std::move(ended);
        }
        return kept_.byteOrderMark ? std::string(kBom) + out : out;
    }

private:
    // A statement's lines, with the lines above it, and where the basis had them.
    struct Piece {
        int place;
        std::string text;
    };

    void Put(const KeptStatement& kept, bool same, bool leftOut, const std::string& generated) {
        if (!kept.line.empty()) {
            place_ = kept.place;
        }
        // The lines above a statement left out stay where they were, over the next one.
        std::string text = kept.above;
        if (!kept.line.empty() && same) {
            text += kept.line + "\n";
        } else if (!leftOut) {
            text += generated + "\n";
        }
        if (!text.empty()) {
            pieces_.push_back({place_, std::move(text)});
        }
    }

    const WorkComments& kept_;
    bool fromFile_;
    int place_ = 0; // of the basis's statement put down last
    std::vector<Piece> pieces_;
};

// The statements, each reader beside its writer.

bool Reader::Format(const Args& args) {
    if (formatSeen_) {
        return Error(WorkFileFault::Repeated, "строка format уже была");
    }
    if (!ArgumentCount(args, 2)) {
        return false;
    }
    // The name is checked before the version, so a file of another kind is reported as such and
    // not as a wrong version.
    if (args[0] != kFormatName) {
        const auto hint = LookAlikeHint(args[0], {std::string(kFormatName)});
        return Error(WorkFileFault::OtherFormat, "это не файл микропрограммы: формат " +
                                                     Quoted(args[0]) + (hint ? "; " + *hint : ""));
    }
    if (args[1] != kFormatVersion) {
        return Error(WorkFileFault::OtherVersion, "версия формата " + Quoted(args[1]) +
                                                      " не поддерживается, поддерживается версия " +
                                                      std::string(kFormatVersion));
    }
    // From here on ReadLine collects blank and comment lines for the next statement instead of
    // adding them to the head of the file.
    formatSeen_ = true;
    kept_ = &comments_.format;
    return true;
}

void WriteFormat(Writer& writer, const Work&, const WorkFile& basis) {
    const WorkComments& kept = basis.comments;
    // The work holds nothing that could change this line, so the author's stands if there is one.
    writer.Always(kept.format, true, false,
                  "format " + std::string(kFormatName) + " " + std::string(kFormatVersion));
}

bool Reader::Addressing(const Args& args) {
    // Joining with one space lets "forced   two" match its row. Without arguments the text is
    // empty, matches no row and ends as an unknown name.
    std::string words;
    for (const std::string_view arg : args) {
        words += words.empty() ? "" : " ";
        words += arg;
    }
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

void WriteAddressing(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    // Natural counts as the zero value because a file that leaves the statement out is read with
    // that default.
    writer.Always(kept.addressing, work.addressing == was.addressing,
                  work.addressing == WorkAddressing::Natural,
                  "addressing " + std::string(WordsOf(work.addressing)));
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
        if (!Repeat(case_ != nullptr ? caseConstantSeen_[i] : constantSeen_[i],
                    [&what] { return what() + " уже задана выше"; }) ||
            !Bits(args[1], row.work.Width(), what, value)) {
            return false;
        }
        if (case_ != nullptr) {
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

void WriteConstant(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (std::size_t i = 0; i < kConstantCount; ++i) {
        const ConstantInfo& row = kConstants[i];
        // Values are compared as numbers, so the author's line stays when a constant has been
        // changed and then set back.
        const unsigned value = ValueIn(work, row.work);
        writer.Always(kept.constants[i], value == ValueIn(was, row.work), value == 0,
                      "constant " + std::string(row.name) + " " +
                          ToUtf8(BinaryTextIn(work, row.work)));
    }
}

bool Reader::ConditionLine(const Args& args) {
    if (args.empty()) {
        // With no arguments this cannot succeed; it is called for its message, which shows how the
        // statement is written.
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
    // The words are glued together without blanks, so "A[0] & B[1]" becomes "A[0]&B[1]". Two terms
    // with only a blank between them become one unknown term and are refused.
    std::string terms;
    for (std::size_t i = 1; i < args.size(); ++i) {
        terms += args[i];
    }
    SelectionGrid& grid = work_.conditions[x];
    std::string_view rest = terms;
    // With no terms the loop does not run and the condition stays empty, which is allowed.
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view term = rest.substr(0, end);
        rest = end == rest.npos ? std::string_view{} : rest.substr(end + 1);
        // An "&" with nothing after it has to be caught here, as the loop would simply end. A
        // leading or doubled "&" gives an empty term instead, which the search below rejects.
        if (end != std::string_view::npos && rest.empty()) {
            return Error(WorkFileFault::UnknownTerm, "после «&» нет терма");
        }
        int position = 0;
        // The position found is also the index of the box in the grid.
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
        // The grid starts empty and a condition is read at most once, so a box already set means
        // the term was repeated on this same line.
        if (box) {
            return Error(WorkFileFault::Repeated, "терм " + Quoted(term) + " повторяется");
        }
        box = true;
    }
    kept_ = &comments_.conditions[x];
    return true;
}

void WriteConditionLine(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (std::size_t x = 0; x < kConditionNames.size(); ++x) {
        const std::string terms = ConditionText(work.conditions[x]);
        writer.Always(kept.conditions[x], work.conditions[x] == was.conditions[x], terms.empty(),
                      "condition " + std::string(kConditionNames[x]) +
                          (terms.empty() ? "" : " " + terms));
    }
}

bool Reader::Memory(const Args& args) {
    unsigned address = 0;
    unsigned value = 0;
    if (!ArgumentCount(args, 2) || !Address(args[0], kLastMainAddress, address) ||
        !Repeat(
            (case_ != nullptr ? caseMemorySeen_ : memorySeen_)[address],
            [address] { return "ячейка ОП " + std::to_string(address) + " уже задана выше"; }) ||
        !Bits(args[1], Register::kSize, "ячейка ОП", value)) {
        return false;
    }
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

void WriteMemory(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (unsigned a = 0; a < kMainMemoryCells; ++a) {
        const Register cell = work.mainMemory[a];
        writer.WhenSet(kept.memory[a], CellsValue(cell) == CellsValue(was.mainMemory[a]),
                       CellsValue(cell) == 0,
                       "memory " + std::to_string(a) + " " + ToUtf8(BinaryText(cell)));
    }
}

bool Reader::WordLine(const Args& args) {
    unsigned address = 0;
    // Six arguments are the address and the five fields. The limit is one below kLastMicroAddress
    // because the last word stays zero in a Work, though "run start" may name that address.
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
        // Each field is shifted to its lowest cell: a value of 5 in a field starting at cell 3
        // adds 40 to the word.
        bits |= value << layout.lowCell;
    }
    work_.microMemory[address] = MicroInstruction::FromBits(bits);
    kept_ = &comments_.words[address];
    return true;
}

void WriteWordLine(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    // Stops before the last word, matching the limit WordLine sets when reading.
    for (unsigned a = 0; a < kLastMicroAddress; ++a) {
        const MicroInstruction word = work.microMemory[a];
        std::string line = "word " + std::to_string(a);
        // "word 7" has 6 characters and gets 2 blanks, "word 254" already has 8. The max keeps
        // resize from ever cutting an address.
        line.resize(std::max<std::size_t>(line.size(), 8), ' '); // the fields in one column
        for (WordField field : kWordFields) {
            line += " " + ToUtf8(BinaryText(word, field));
        }
        // The comment is for human readers; ReadLine drops everything from the "#" on, so it does
        // not affect what is read back.
        line += "   # " + WordComment(word, a, work.addressing);
        writer.WhenSet(kept.words[a], word.Bits() == was.microMemory[a].Bits(), word.Bits() == 0,
                       line);
    }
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
    if (args[0] == "start") {
        unsigned address = 0;
        if (!Repeat(case_ != nullptr ? caseStartSeen_ : runStartSeen_,
                    "адрес запуска уже задан выше") ||
            !Address(args[1], kLastMicroAddress, address)) {
            return false;
        }
        run.start = static_cast<std::uint8_t>(address);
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

void WriteRun(Writer& writer, const Work&, const WorkFile& basis) {
    const RunPlan& run = basis.assignment.run;
    const WorkComments& kept = basis.comments;
    // The run belongs to the assignment, not to the Work, so it comes from the basis and counts as
    // unchanged. A start of 0 is written only if the author had a line for it.
    writer.WhenSet(kept.runStart, true, run.start == 0, "run start " + std::to_string(run.start));
    // The 0 merely fills a generated text that is not written when there are no ticks.
    writer.WhenSet(kept.runTicks, true, !run.ticks,
                   "run ticks " + std::to_string(run.ticks.value_or(0)));
}

// "check NAME = VALUE", the names and values of the grader's checks; any number, in order.
bool Reader::CheckLine(const Args& args) {
    if (args.empty()) {
        return ArgumentCount(args, 1);
    }
    std::string text;
    for (const std::string_view arg : args) {
        text += text.empty() ? "" : " ";
        text += arg;
    }
    std::variant<Check, std::string> check = ParseCheck(text);
    if (const std::string* reason = std::get_if<std::string>(&check)) {
        return Error(WorkFileFault::BadCheck, "проверка: " + *reason);
    }
    if (case_ != nullptr) {
        case_->checks.push_back(std::get<Check>(std::move(check)));
        kept_ = keep_ ? &comments_.cases.back().checks.emplace_back() : nullptr;
        return true;
    }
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
    std::string name;
    for (const std::string_view arg : args) {
        name += name.empty() ? "" : " ";
        name += arg;
    }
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

void WriteCases(Writer& writer, const Work&, const WorkFile& basis) {
    const std::vector<TestCase>& cases = basis.assignment.cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i < basis.comments.cases.size() && !basis.comments.cases[i].text.empty()) {
            writer.Last(basis.comments.cases[i].text);
            continue;
        }
        const TestCase& c = cases[i];
        std::string text = "case " + c.name + "\n";
        for (std::size_t k = 0; k < kConstantCount; ++k) {
            if (c.constants[k]) {
                const ConstantInfo& row = kConstants[k];
                Work shown;
                StoreIn(shown, row.work, *c.constants[k]);
                text += "constant " + std::string(row.name) + " " +
                        ToUtf8(BinaryTextIn(shown, row.work)) + "\n";
            }
        }
        for (std::size_t cell = 0; cell < kMainMemoryCells; ++cell) {
            if (c.memory[cell]) {
                Register value;
                StoreValue(*c.memory[cell], value);
                text += "memory " + std::to_string(cell) + " " + ToUtf8(BinaryText(value)) + "\n";
            }
        }
        if (c.run) {
            text += "run start " + std::to_string(c.run->start) + "\n";
            if (c.run->ticks) {
                text += "run ticks " + std::to_string(*c.run->ticks) + "\n";
            }
        }
        for (const Check& check : c.checks) {
            text += "check " + check.text + "\n";
        }
        writer.Last(text);
    }
}

void WriteCheckLine(Writer& writer, const Work&, const WorkFile& basis) {
    const std::vector<Check>& checks = basis.assignment.checks;
    const std::vector<KeptStatement>& kept = basis.comments.checks;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        // Checks and their kept lines are added in pairs while reading and share an index. A basis
        // with checks but no comments gets generated lines.
        writer.WhenSet(i < kept.size() ? kept[i] : KeptStatement{}, true, false,
                       "check " + checks[i].text);
    }
}

constexpr auto kStatements = std::to_array<Statement>({
    {"format", "format microprogram-workbench 1", &Reader::Format, WriteFormat},
    {"addressing", "addressing natural|forced two|forced one|forced|forced none",
     &Reader::Addressing, WriteAddressing},
    {"constant", "constant A|B|C|CT1|CT2 разряды", &Reader::Constant, WriteConstant},
    {"condition", "condition X1|X2|X3 термы", &Reader::ConditionLine, WriteConditionLine},
    {"memory", "memory адрес разряды", &Reader::Memory, WriteMemory},
    {"word", "word адрес О/У МО ЛУ А1 А2", &Reader::WordLine, WriteWordLine},
    {"run", "run start адрес|run ticks число", &Reader::Run, WriteRun},
    {"check", "check ИМЯ = ЗНАЧЕНИЕ", &Reader::CheckLine, WriteCheckLine},
    {"case", "case имя", &Reader::Case, WriteCases},
});

const Statement* StatementOf(std::string_view keyword) {
    for (const Statement& statement : kStatements) {
        if (statement.keyword == keyword) {
            return &statement;
        }
    }
    return nullptr;
}

std::vector<std::string> Keywords() {
    std::vector<std::string> keywords;
    for (const Statement& statement : kStatements) {
        keywords.emplace_back(statement.keyword);
    }
    return keywords;
}

bool Reader::ReadLine(int number, std::string_view line, std::string_view kept) {
    line_ = number;
    if (line.size() > kMaxWorkLineBytes) {
        return Error(WorkFileFault::LineTooLong, "строка длиннее 1000 байт");
    }
    if (!utf8_ && !IsUtf8(line)) {
        return Error(WorkFileFault::InvalidUtf8, "строка не в кодировке UTF-8");
    }
    Tokens(line.substr(0, line.find('#')), tokens_);
    if (tokens_.empty()) {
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
        if (kept_ != nullptr) {
            *kept_ = KeptStatement{{}, std::string(kept)};
        }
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

} // namespace

std::string Describe(const WorkFileError& error) {
    if (error.line <= 0) {
        return error.file + ": " + error.reason;
    }
    return error.file + ":" + std::to_string(error.line) + ": " + error.reason;
}

// The result is a view into statement.line and must not outlive it. It is empty both when there is
// no "#" and when only blanks follow it.
std::string_view OwnComment(const KeptStatement& statement) {
    std::string_view line = statement.line;
    const std::size_t hash = line.find('#');
    if (hash == line.npos) {
        return {};
    }
    line.remove_prefix(hash + 1);
    // CR is trimmed along with the blanks because a kept line may still end in one, in a file
    // whose first line ends in a bare LF.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == line.npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

std::variant<WorkFile, WorkFileError> ReadWorkFile(std::string_view text, std::string_view file) {
    WorkFile read;
    // The reader fills read.comments in place, while the work and the assignment are taken from it
    // only after a successful reading.
    Reader reader(file, &read.comments);
    if (auto error = reader.Read(text)) {
        return std::move(*error);
    }
    read.work = reader.work();
    read.assignment = reader.TakeAssignment();
    return read;
}

std::variant<AssignedWork, WorkFileError> ReadAssignedWork(std::string_view text,
                                                           std::string_view file) {
    Reader reader(file, nullptr);
    if (auto error = reader.Read(text)) {
        return std::move(*error);
    }
    return AssignedWork{reader.work(), reader.TakeAssignment()};
}

std::vector<std::string_view> WorkStatementKeywords() {
    // The views point into the static table and stay valid for the whole program.
    std::vector<std::string_view> keywords;
    for (const Statement& statement : kStatements) {
        keywords.push_back(statement.keyword);
    }
    return keywords;
}

std::string WriteWork(const Work& work, const WorkFile& basis) {
    // The values come from work, while the basis supplies the author's lines, the values they
    // stood for and the assignment. A line is kept only where both works agree.
    Writer writer(basis);
    for (const Statement& statement : kStatements) {
        statement.write(writer, work, basis);
    }
    return writer.Finish();
}

std::string WriteWork(const Work& work) {
    // With an empty basis every line is generated: addressing, constants and conditions appear
    // even when zero, while zero memory cells and words are left out.
    return WriteWork(work, WorkFile{});
}

} // namespace wb
