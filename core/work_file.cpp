#include "work_file.h"

#include "listing.h"
#include "micro_ops.h"
#include "text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace wb {

namespace {

constexpr std::string_view kFormatName = "microprogram-workbench";
constexpr std::string_view kFormatVersion = "1";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One row per addressing: its words in the file and the value it stands for.
struct AddressingRow {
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
    return kAddressingRows[0].words;
}

constexpr std::array<std::string_view, 5> kConstantNames{"A", "B", "C", "CT1", "CT2"};
constexpr std::array<std::string_view, kConditionCount> kConditionNames{"X1", "X2", "X3"};

// The 44 grid positions by the text of their term, "A[0]" to "неCT2[4]".
std::string TermText(int position) {
    const ConditionTerm term = TermAtPosition(position);
    std::string text = ToUtf8(TermSourceName(term.source));
    text += '[';
    text += static_cast<char>('0' + term.cell - 1);
    text += ']';
    return text;
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Reads the statements of one file, line by line, stopping at the first error.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    std::variant<Work, WorkFileError> Read(std::string_view text) {
        if (text.size() > kMaxWorkFileBytes) {
            return Fail(LineAt(text, kMaxWorkFileBytes), WorkFileFault::TooLarge,
                        "файл больше 1 МБ");
        }
        if (text.substr(0, kBom.size()) == kBom) {
            text.remove_prefix(kBom.size());
        }
        int number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!ReadLine(number, line)) {
                return *error_;
            }
        }
        if (!formatSeen_) {
            return Fail(1, WorkFileFault::NoFormatLine, NoFormatReason());
        }
        return work_;
    }

private:
    static int LineAt(std::string_view text, std::size_t offset) {
        int line = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            line += text[i] == '\n' ? 1 : 0;
        }
        return line;
    }

    static std::string NoFormatReason() {
        return "первой должна идти строка «format " + std::string(kFormatName) + " " +
               std::string(kFormatVersion) + "»";
    }

    std::variant<Work, WorkFileError> Fail(int line, WorkFileFault fault, std::string reason) {
        return WorkFileError{std::string(file_), line, fault, std::move(reason)};
    }

    bool Error(WorkFileFault fault, std::string reason) {
        error_ = WorkFileError{std::string(file_), line_, fault, std::move(reason)};
        return false;
    }

    bool ReadLine(int number, std::string_view line) {
        line_ = number;
        if (line.size() > kMaxWorkLineBytes) {
            return Error(WorkFileFault::LineTooLong, "строка длиннее 1000 байт");
        }
        if (!IsUtf8(line)) {
            return Error(WorkFileFault::InvalidUtf8, "строка не в кодировке UTF-8");
        }
        const std::vector<std::string_view> tokens = Tokens(line.substr(0, line.find('#')));
        if (tokens.empty()) {
            return true;
        }
        const std::string_view keyword = tokens[0];
        const std::vector<std::string_view> args(tokens.begin() + 1, tokens.end());
        if (!formatSeen_ && keyword != "format") {
            return Error(WorkFileFault::NoFormatLine, NoFormatReason());
        }
        if (keyword == "format") {
            return Format(args);
        }
        if (keyword == "addressing") {
            return Addressing(args);
        }
        if (keyword == "constant") {
            return Constant(args);
        }
        if (keyword == "condition") {
            return ConditionLine(args);
        }
        if (keyword == "memory") {
            return Memory(args);
        }
        if (keyword == "word") {
            return WordLine(args);
        }
        return Error(WorkFileFault::UnknownKeyword, "неизвестное слово " + Quoted(keyword));
    }

    bool ArgumentCount(std::string_view keyword, const std::vector<std::string_view>& args,
                       std::size_t count, std::string_view shape) {
        if (args.size() == count) {
            return true;
        }
        return Error(WorkFileFault::WrongArgumentCount,
                     "строка " + std::string(keyword) + " записывается как " + Quoted(shape));
    }

    bool Repeat(bool& seen, std::string reason) {
        if (seen) {
            return Error(WorkFileFault::Repeated, std::move(reason));
        }
        seen = true;
        return true;
    }

    // Binary digits of a given width into value.
    bool Bits(std::string_view text, int width, std::string_view what, unsigned& value) {
        value = 0;
        for (const char c : text) {
            if (c != '0' && c != '1') {
                return Error(WorkFileFault::WrongDigit,
                             std::string(what) + ": " + Quoted(text) + " — не двоичное число");
            }
            value = value << 1 | static_cast<unsigned>(c - '0');
        }
        if (text.size() != static_cast<std::size_t>(width)) {
            return Error(WorkFileFault::WrongWidth, std::string(what) + ": нужно двоичных цифр " +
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
        const std::size_t significant = std::min(text.find_first_not_of('0'), text.size());
        address = 0;
        for (const char c : text.substr(significant)) {
            address = address * 10 + static_cast<unsigned>(c - '0');
            if (address > last) {
                return Error(WorkFileFault::AddressOutOfRange,
                             "адрес " + Quoted(text) + " вне пределов 0.." + std::to_string(last));
            }
        }
        return true;
    }

    bool Format(const std::vector<std::string_view>& args) {
        if (formatSeen_) {
            return Error(WorkFileFault::Repeated, "строка format уже была");
        }
        if (!ArgumentCount("format", args, 2, "format microprogram-workbench 1")) {
            return false;
        }
        if (args[0] != kFormatName) {
            return Error(WorkFileFault::OtherFormat,
                         "это не файл микропрограммы: формат " + Quoted(args[0]));
        }
        if (args[1] != kFormatVersion) {
            return Error(WorkFileFault::OtherVersion,
                         "версия формата " + Quoted(args[1]) +
                             " не поддерживается, поддерживается версия " +
                             std::string(kFormatVersion));
        }
        formatSeen_ = true;
        return true;
    }

    bool Addressing(const std::vector<std::string_view>& args) {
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
                return true;
            }
        }
        return Error(WorkFileFault::UnknownName,
                     "тип адресации " + Quoted(words) +
                         " неизвестен: natural, forced two, forced one, forced или forced none");
    }

    bool Constant(const std::vector<std::string_view>& args) {
        if (!ArgumentCount("constant", args, 2, "constant A|B|C|CT1|CT2 разряды")) {
            return false;
        }
        for (std::size_t i = 0; i < kConstantNames.size(); ++i) {
            if (args[0] != kConstantNames[i]) {
                continue;
            }
            const int width = i < 3 ? Register::kSize : Counter::kSize;
            unsigned value = 0;
            if (!Repeat(constantSeen_[i],
                        "константа " + std::string(args[0]) + " уже задана выше") ||
                !Bits(args[1], width, "константа " + std::string(args[0]), value)) {
                return false;
            }
            std::array<Register*, 3> registers{&work_.constA, &work_.constB, &work_.constC};
            if (i < 3) {
                StoreValue(value, *registers[i]);
            } else {
                StoreValue(value, i == 3 ? work_.constCt1 : work_.constCt2);
            }
            return true;
        }
        return Error(WorkFileFault::UnknownName,
                     "нет константы " + Quoted(args[0]) + ": A, B, C, CT1 или CT2");
    }

    bool ConditionLine(const std::vector<std::string_view>& args) {
        if (args.empty()) {
            return ArgumentCount("condition", args, 1, "condition X1|X2|X3 термы");
        }
        std::size_t x = 0;
        while (x < kConditionNames.size() && args[0] != kConditionNames[x]) {
            ++x;
        }
        if (x == kConditionNames.size()) {
            return Error(WorkFileFault::UnknownName,
                         "нет условия " + Quoted(args[0]) + ": X1, X2 или X3");
        }
        if (!Repeat(conditionSeen_[x], "условие " + std::string(args[0]) + " уже задано выше")) {
            return false;
        }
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
            if (end != std::string_view::npos && rest.empty()) {
                return Error(WorkFileFault::UnknownTerm, "после «&» нет терма");
            }
            int position = 0;
            while (position < kGridPositions && TermText(position) != term) {
                ++position;
            }
            if (position == kGridPositions) {
                return Error(WorkFileFault::UnknownTerm,
                             "нет терма " + Quoted(term) +
                                 ": A[0..7], B[0..7], C[0..7], CT1[0..4], неCT1[0..4], "
                                 "CT2[0..4], неCT2[0..4]");
            }
            bool& box = grid[static_cast<std::size_t>(position)];
            if (box) {
                return Error(WorkFileFault::Repeated, "терм " + Quoted(term) + " повторяется");
            }
            box = true;
        }
        return true;
    }

    bool Memory(const std::vector<std::string_view>& args) {
        unsigned address = 0;
        unsigned value = 0;
        if (!ArgumentCount("memory", args, 2, "memory адрес разряды") ||
            !Address(args[0], kLastMainAddress, address) ||
            !Repeat(memorySeen_[address],
                    "ячейка ОП " + std::to_string(address) + " уже задана выше") ||
            !Bits(args[1], Register::kSize, "ячейка ОП", value)) {
            return false;
        }
        if (address == kLastMainAddress && value != 0) {
            return Error(WorkFileFault::CellNeverWritten,
                         "ячейка ОП 32 никогда не записывается и может быть только нулевой");
        }
        StoreValue(value, work_.mainMemory[address]);
        return true;
    }

    bool WordLine(const std::vector<std::string_view>& args) {
        unsigned address = 0;
        if (!ArgumentCount("word", args, 6, "word адрес О/У МО ЛУ А1 А2") ||
            !Address(args[0], kLastMicroAddress - 1u, address) ||
            !Repeat(wordSeen_[address],
                    "микрокоманда " + std::to_string(address) + " уже задана выше")) {
            return false;
        }
        constexpr std::array<std::string_view, kWordFields.size()> kFieldNames{
            "О/У", "Поле МО", "ЛУ", "Адрес 1", "Адрес 2"};
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < kWordFields.size(); ++i) {
            const FieldLayout layout = LayoutOf(kWordFields[i]);
            unsigned value = 0;
            if (!Bits(args[i + 1], layout.width, kFieldNames[i], value)) {
                return false;
            }
            bits |= value << layout.lowCell;
        }
        work_.microMemory[address] = MicroInstruction::FromBits(bits);
        return true;
    }

    std::string_view file_;
    int line_ = 0;
    std::optional<WorkFileError> error_;
    Work work_;
    bool formatSeen_ = false;
    bool addressingSeen_ = false;
    std::array<bool, 5> constantSeen_{};
    std::array<bool, kConditionCount> conditionSeen_{};
    std::array<bool, kMainMemoryCells> memorySeen_{};
    std::array<bool, kMicroMemoryWords> wordSeen_{};
};

} // namespace

std::string Describe(const WorkFileError& error) {
    return error.file + ":" + std::to_string(error.line) + ": " + error.reason;
}

std::variant<Work, WorkFileError> ReadWork(std::string_view text, std::string_view file) {
    return Reader(file).Read(text);
}

std::string WriteWork(const Work& work) {
    std::string out = "# Microprogram workbench\n";
    out += "format " + std::string(kFormatName) + " " + std::string(kFormatVersion) + "\n";
    out += "addressing " + std::string(WordsOf(work.addressing)) + "\n";
    out += "constant A " + ToUtf8(BinaryText(work.constA)) + "\n";
    out += "constant B " + ToUtf8(BinaryText(work.constB)) + "\n";
    out += "constant C " + ToUtf8(BinaryText(work.constC)) + "\n";
    out += "constant CT1 " + ToUtf8(BinaryText(work.constCt1)) + "\n";
    out += "constant CT2 " + ToUtf8(BinaryText(work.constCt2)) + "\n";
    for (std::size_t x = 0; x < kConditionNames.size(); ++x) {
        out += "condition " + std::string(kConditionNames[x]);
        const char* separator = " ";
        for (int p = 0; p < kGridPositions; ++p) {
            if (work.conditions[x][static_cast<std::size_t>(p)]) {
                out += separator;
                out += TermText(p);
                separator = "&";
            }
        }
        out += "\n";
    }
    for (unsigned a = 0; a < kLastMainAddress; ++a) {
        if (CellsValue(work.mainMemory[a]) != 0) {
            out +=
                "memory " + std::to_string(a) + " " + ToUtf8(BinaryText(work.mainMemory[a])) + "\n";
        }
    }
    for (unsigned a = 0; a < kLastMicroAddress; ++a) {
        const MicroInstruction word = work.microMemory[a];
        if (word.Bits() == 0) {
            continue;
        }
        out += "word " + std::to_string(a);
        for (WordField field : kWordFields) {
            out += " " + ToUtf8(BinaryText(word, field));
        }
        const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
        out += "   # ";
        out += ToUtf8(row != nullptr ? row->Mnemonic : kNoMnemonicText);
        out += "\n";
    }
    return out;
}

} // namespace wb
