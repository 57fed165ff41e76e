// The workbench file: its reader's errors, the issue's example, and write/read round trips.
#include "work_file.h"

#include "work_random.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

namespace {

using wb::WorkFileFault;

constexpr const char* kExample = "# Microprogram workbench\n"
                                 "format microprogram-workbench 1\n"
                                 "addressing natural\n"
                                 "constant A 00000101\n"
                                 "constant B 00000011\n"
                                 "condition X1 A[0]&неCT1[2]\n"
                                 "condition X2\n"
                                 "memory 5 11111111\n"
                                 "word 0 0 000001 000 00000000 00000000   # A(1:8):=const\n"
                                 "word 1 0 000010 000 00000000 00000000   # B(1:8):=const\n"
                                 "word 2 0 001110 000 00000000 00000000   # A:=A+B\n"
                                 "word 3 0 111111 000 00000000 00000000   # (СТОП)\n";

const std::string kHead = "format microprogram-workbench 1\n";

wb::Work Read(const std::string& text) {
    auto result = wb::ReadWork(text, "t.mpw");
    if (const auto* error = std::get_if<wb::WorkFileError>(&result)) {
        ADD_FAILURE() << wb::Describe(*error);
        return {};
    }
    return std::get<wb::Work>(result);
}

TEST(WorkFile, ExampleReadsIntoItsWork) {
    const wb::Work work = Read(kExample);
    wb::Work expected;
    expected.constA.SetBits(5);
    expected.constB.SetBits(3);
    expected.conditions[0][0] = true;          // A[0]
    expected.conditions[0][24 + 5 + 2] = true; // неCT1[2]
    expected.mainMemory[5].SetBits(255);
    expected.microMemory[0] = wb::MicroInstruction::FromBits(1u << 19);
    expected.microMemory[1] = wb::MicroInstruction::FromBits(2u << 19);
    expected.microMemory[2] = wb::MicroInstruction::FromBits(14u << 19);
    expected.microMemory[3] = wb::MicroInstruction::FromBits(63u << 19);
    EXPECT_EQ(work, expected);
    EXPECT_EQ(Read(wb::WriteWork(work)), work);
}

TEST(WorkFile, WriterKeepsTheOrderAndNamesEachWordsMnemonic) {
    wb::Work work = Read(kExample);
    work.addressing = wb::WorkAddressing::ForcedNone;
    work.microMemory[254] = wb::MicroInstruction::FromBits(40u << 19 | 5u << 16 | 1u << 25);
    EXPECT_EQ(wb::WriteWork(work), "# Microprogram workbench\n"
                                   "format microprogram-workbench 1\n"
                                   "addressing forced none\n"
                                   "constant A 00000101\n"
                                   "constant B 00000011\n"
                                   "constant C 00000000\n"
                                   "constant CT1 00000\n"
                                   "constant CT2 00000\n"
                                   "condition X1 A[0]&неCT1[2]\n"
                                   "condition X2\n"
                                   "condition X3\n"
                                   "memory 5 11111111\n"
                                   "word 0 0 000001 000 00000000 00000000   # A(1:8):=const\n"
                                   "word 1 0 000010 000 00000000 00000000   # B(1:8):=const\n"
                                   "word 2 0 001110 000 00000000 00000000   # A:=A+B\n"
                                   "word 3 0 111111 000 00000000 00000000   # (СТОП)\n"
                                   "word 254 1 101000 101 00000000 00000000   # Ошибка в МК\n");
}

TEST(WorkFile, LayoutFreedomsOfTheText) {
    // CRLF, blanks, tabs, comments, a byte-order mark, terms in any order, leading zeros.
    const wb::Work work = Read("\xEF\xBB\xBF# head\r\n\r\nformat microprogram-workbench 1\r\n"
                               "\t constant  CT2\t10001 # five bits\r\n"
                               "condition X3 неCT2[4] & A[1]\r\n"
                               "memory 007 00000001\n"
                               "memory 32 00000000\n"
                               "addressing   forced   one\n");
    EXPECT_EQ(wb::CellsValue(work.constCt2), 17u);
    EXPECT_TRUE(work.conditions[2][1]);
    EXPECT_TRUE(work.conditions[2][43]);
    EXPECT_EQ(wb::CellsValue(work.mainMemory[7]), 1u);
    EXPECT_EQ(work.addressing, wb::WorkAddressing::ForcedOne);
    EXPECT_EQ(Read(kHead), wb::Work{});
}

struct ErrorCase {
    const char* name;
    std::string text;
    int line;
    WorkFileFault fault;
};

TEST(WorkFile, FirstErrorNamesFileLineAndReason) {
    const std::string head = kHead;
    const std::vector<ErrorCase> cases = {
        {"an empty file has no format line", "", 1, WorkFileFault::NoFormatLine},
        {"a statement before the format line", "# c\nword 0 0 000000 000 00000000 00000001\n", 2,
         WorkFileFault::NoFormatLine},
        {"another format", "format something-else 1\n", 1, WorkFileFault::OtherFormat},
        {"another version", "\nformat microprogram-workbench 2\n", 2, WorkFileFault::OtherVersion},
        {"the format line twice", head + head, 2, WorkFileFault::Repeated},
        {"format without its version", "format microprogram-workbench\n", 1,
         WorkFileFault::WrongArgumentCount},
        {"unknown keyword", head + "# ok\nregister A 1\n", 3, WorkFileFault::UnknownKeyword},
        {"keywords are lower case", head + "Word 0 0 000000 000 00000000 00000001\n", 2,
         WorkFileFault::UnknownKeyword},
        {"unknown addressing", head + "addressing forced three\n", 2, WorkFileFault::UnknownName},
        {"addressing twice", head + "addressing natural\naddressing forced\n", 3,
         WorkFileFault::Repeated},
        {"unknown constant", head + "constant D 00000000\n", 2, WorkFileFault::UnknownName},
        {"constant too narrow", head + "constant A 0101\n", 2, WorkFileFault::WrongWidth},
        {"counter constant of 8 bits", head + "constant CT1 00000000\n", 2,
         WorkFileFault::WrongWidth},
        {"constant with a wrong digit", head + "constant B 0000000x\n", 2,
         WorkFileFault::WrongDigit},
        {"constant twice", head + "constant C 00000000\nconstant C 00000001\n", 3,
         WorkFileFault::Repeated},
        {"constant without bits", head + "constant A\n", 2, WorkFileFault::WrongArgumentCount},
        {"condition X4", head + "condition X4 A[0]\n", 2, WorkFileFault::UnknownName},
        {"condition with a Cyrillic Х", head + "condition Х1 A[0]\n", 2,
         WorkFileFault::UnknownName},
        {"register bit 8 does not exist", head + "condition X1 A[8]\n", 2,
         WorkFileFault::UnknownTerm},
        {"counter bit 5 does not exist", head + "condition X2 CT1[5]\n", 2,
         WorkFileFault::UnknownTerm},
        {"inverted register", head + "condition X2 неA[1]\n", 2, WorkFileFault::UnknownTerm},
        {"Latin не", head + "condition X2 heCT1[1]\n", 2, WorkFileFault::UnknownTerm},
        {"trailing &", head + "condition X3 A[1]&\n", 2, WorkFileFault::UnknownTerm},
        {"term twice", head + "condition X1 B[3]&B[3]\n", 2, WorkFileFault::Repeated},
        {"condition twice", head + "condition X1\ncondition X1 A[0]\n", 3, WorkFileFault::Repeated},
        {"memory address 33", head + "memory 33 00000001\n", 2, WorkFileFault::AddressOutOfRange},
        {"memory address not decimal", head + "memory 0x1 00000001\n", 2,
         WorkFileFault::BadAddress},
        {"memory address negative", head + "memory -1 00000001\n", 2, WorkFileFault::BadAddress},
        {"memory address too long for any type", head + "memory 99999999999999999999 00000001\n", 2,
         WorkFileFault::AddressOutOfRange},
        {"memory cell 32 holding data", head + "memory 32 00000001\n", 2,
         WorkFileFault::CellNeverWritten},
        {"memory cell twice", head + "memory 4 00000001\nmemory 4 00000001\n", 3,
         WorkFileFault::Repeated},
        {"memory cell of 9 bits", head + "memory 4 000000001\n", 2, WorkFileFault::WrongWidth},
        {"word 255 is never written", head + "word 255 0 000000 000 00000000 00000001\n", 2,
         WorkFileFault::AddressOutOfRange},
        {"word with five fields", head + "word 1 0 000000 000 00000000\n", 2,
         WorkFileFault::WrongArgumentCount},
        {"word with a wide О/У", head + "word 1 00 000000 000 00000000 00000000\n", 2,
         WorkFileFault::WrongWidth},
        {"word with a narrow ЛУ", head + "word 1 0 000000 00 00000000 00000000\n", 2,
         WorkFileFault::WrongWidth},
        {"word with a wrong digit", head + "word 1 0 000002 000 00000000 00000000\n", 2,
         WorkFileFault::WrongDigit},
        {"word twice",
         head + "word 9 0 000001 000 00000000 00000000\nword 9 0 000001 000 00000000 00000000\n", 3,
         WorkFileFault::Repeated},
        {"invalid UTF-8, even in a comment", head + "# \xD0\n", 2, WorkFileFault::InvalidUtf8},
        {"UTF-8 surrogate", head + "# \xED\xA0\x80\n", 2, WorkFileFault::InvalidUtf8},
        {"overlong UTF-8", head + "# \xC0\xAF\n", 2, WorkFileFault::InvalidUtf8},
        {"a line over 1000 bytes", head + "#" + std::string(1000, ' ') + "\n", 2,
         WorkFileFault::LineTooLong},
        {"a file over 1 MB, at the line that passes it",
         head + std::string(wb::kMaxWorkFileBytes, 'x'), 2, WorkFileFault::TooLarge},
        {"the first error ends the reading", head + "constant A 1\nconstant D 00000000\n", 2,
         WorkFileFault::WrongWidth},
    };
    for (const ErrorCase& c : cases) {
        const auto result = wb::ReadWork(c.text, "dir/prog.mpw");
        const auto* error = std::get_if<wb::WorkFileError>(&result);
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(error->line, c.line) << c.name << ": " << wb::Describe(*error);
        EXPECT_EQ(error->fault, c.fault) << c.name << ": " << wb::Describe(*error);
        EXPECT_EQ(wb::Describe(*error).rfind("dir/prog.mpw:" + std::to_string(c.line) + ": ", 0),
                  0u)
            << c.name;
        EXPECT_FALSE(error->reason.empty()) << c.name;
    }
}

TEST(WorkFile, ErrorReasonsNameWhatIsWrong) {
    const auto reason = [](const std::string& text) {
        return std::get<wb::WorkFileError>(wb::ReadWork(text, "f")).reason;
    };
    EXPECT_NE(reason("format microprogram-workbench 7\n").find("7"), std::string::npos);
    EXPECT_NE(reason(kHead + "condition X1 A[9]\n").find("A[9]"), std::string::npos);
    EXPECT_NE(reason(kHead + "memory 40 00000000\n").find("40"), std::string::npos);
    EXPECT_NE(reason(kHead + "teleport\n").find("teleport"), std::string::npos);
}

TEST(WorkFile, RandomWorkSurvivesWriteAndRead) {
    std::mt19937 random(20261223);
    for (int i = 0; i < 300; ++i) {
        const wb::Work work = wbtest::RandomWork(random);
        const std::string text = wb::WriteWork(work);
        const auto read = wb::ReadWork(text, "random.mpw");
        const wb::Work* back = std::get_if<wb::Work>(&read);
        ASSERT_NE(back, nullptr) << wb::Describe(std::get<wb::WorkFileError>(read)) << "\n" << text;
        ASSERT_EQ(*back, work) << text;
        ASSERT_EQ(wb::WriteWork(*back), text);
    }
}

} // namespace
