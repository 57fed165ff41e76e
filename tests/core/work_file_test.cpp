// The workbench file: its reader's errors, the issue's example, and write/read round trips.
#include "work_file.h"

#include "work_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>

namespace {

using wb::WorkFileFault;

// This sample covers only part of a work: constants C, CT1 and CT2 and condition X3 have no
// statement, so the tests using it also rely on the defaults for what a file leaves out. The words
// list their fields as О/У, a 6-bit operation, ЛУ and two 8-bit addresses. The spacing is the
// author's, not the writer's, which pads word addresses to three columns.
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

// Reads with the reader that keeps the author's comments and layout, for tests that save the
// result again through the two-argument WriteWork.
wb::WorkFile ReadFile(const std::string& text) {
    auto result = wb::ReadWorkFile(text, "t.mpw");
    // ASSERT_ macros return void and cannot be used in a helper that returns a value. So the
    // failure is recorded with ADD_FAILURE and an empty file is returned; the calling test goes on
    // and usually fails its comparisons as well, with the described error printed first.
    if (const auto* error = std::get_if<wb::WorkFileError>(&result)) {
        ADD_FAILURE() << wb::Describe(*error);
        return {};
    }
    return std::get<wb::WorkFile>(result);
}

// Drops the assignment and returns only the work, which is what most round trips compare.
wb::Work Read(const std::string& text) {
    // The reader that keeps no comments, as the grader reads.
    auto result = wb::ReadAssignedWork(text, "t.mpw");
    if (const auto* error = std::get_if<wb::WorkFileError>(&result)) {
        ADD_FAILURE() << wb::Describe(*error);
        return {};
    }
    return std::get<wb::AssignedWork>(result).work;
}

// Checks the reader against a work built by hand, so that a mistake shared by the reader and the
// writer cannot hide behind a round trip. The round trip follows as a second check.
TEST(WorkFile, ExampleReadsIntoItsWork) {
    const wb::Work work = Read(kExample);
    wb::Work expected;
    expected.constA.SetBits(5);
    expected.constB.SetBits(3);
    expected.conditions[0][0] = true;          // A[0]
    // A condition is a flat row of boxes: 24 register bits come first and the inverted CT1 bits
    // start at 24 + 5 = 29, so неCT1[2] is box 31. Reordering the boxes would break these indexes.
    expected.conditions[0][24 + 5 + 2] = true; // неCT1[2]
    expected.mainMemory[5].SetBits(255);
    // The operation field starts at bit 19, so 000001 in the text becomes 1u << 19. The same shift
    // gives 14 for 001110 and 63 for 111111 below.
    expected.microMemory[0] = wb::MicroInstruction::FromBits(1u << 19);
    expected.microMemory[1] = wb::MicroInstruction::FromBits(2u << 19);
    expected.microMemory[2] = wb::MicroInstruction::FromBits(14u << 19);
    expected.microMemory[3] = wb::MicroInstruction::FromBits(63u << 19);
    EXPECT_EQ(work, expected);
    EXPECT_EQ(Read(wb::WriteWork(work)), work);
}

// Pins the text the writer produces when it has no author's file to follow, byte for byte.
TEST(WorkFile, WriterKeepsTheOrderAndNamesEachWordsMnemonic) {
    wb::Work work = Read(kExample);
    work.addressing = wb::WorkAddressing::ForcedNone;
    // Fills the last writable address with О/У 1 at bit 25, operation 40 (101000) at bit 19 and ЛУ
    // 5 (101) at bit 16. Operation 40 has no mnemonic, so the error text takes its place, and the
    // three-digit address shows how the shorter ones are padded.
    work.microMemory[254] = wb::MicroInstruction::FromBits(40u << 19 | 5u << 16 | 1u << 25);
    // Constants and conditions are written even when zero or empty, while memory cells and words
    // appear only when they hold something. Under ForcedNone a word has no way on, so each comment
    // also says that it jumps to itself.
    EXPECT_EQ(wb::WriteWork(work),
              "# Microprogram workbench\n"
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
              "word 0   0 000001 000 00000000 00000000   # A(1:8):=const; переход на себя (0)\n"
              "word 1   0 000010 000 00000000 00000000   # B(1:8):=const; переход на себя (1)\n"
              "word 2   0 001110 000 00000000 00000000   # A:=A+B; переход на себя (2)\n"
              "word 3   0 111111 000 00000000 00000000   # (СТОП); переход на себя (3)\n"
              "word 254 1 101000 101 00000000 00000000   # Ошибка в МК; переход на себя (254)\n");
    // With natural addressing a word whose О/У is 0 simply goes on to the next address, so the
    // same word loses the jump part of its comment. The expected text ends in a newline to prove
    // that nothing follows the mnemonic.
    work.addressing = wb::WorkAddressing::Natural;
    EXPECT_NE(wb::WriteWork(work).find("word 2   0 001110 000 00000000 00000000   # A:=A+B\n"),
              std::string::npos);
}

// The addressing comes last here and the memory before it, so the test also shows that statements
// may follow the format line in any order.
TEST(WorkFile, LayoutFreedomsOfTheText) {
    // CRLF, blanks, tabs, comments, a byte-order mark, terms in any order, leading zeros.
    const wb::Work work = Read("\xEF\xBB\xBF# head\r\n\r\nformat microprogram-workbench 1\r\n"
                               "\t constant  CT2\t10001 # five bits\r\n"
                               "condition X3 неCT2[4] & A[1]\r\n"
                               "memory 007 00000001\n"
                               "memory 32 00000000\n"
                               "addressing   forced   one\n");
    // 10001 is 16 + 1 = 17, which also fixes the leftmost digit as the highest bit.
    EXPECT_EQ(wb::CellsValue(work.constCt2), 17u);
    EXPECT_TRUE(work.conditions[2][1]);
    // Box 43 is неCT2[4]: the inverted CT2 bits start at 39, and 39 + 4 = 43. The term stands
    // first in the text, yet lands in the same box wherever it is written.
    EXPECT_TRUE(work.conditions[2][43]);
    // Addresses are decimal, so 007 is cell 7. The zero for cell 32 in the same text is accepted,
    // while a nonzero value there is refused with CellNeverWritten.
    EXPECT_EQ(wb::CellsValue(work.mainMemory[7]), 1u);
    EXPECT_EQ(work.addressing, wb::WorkAddressing::ForcedOne);
    // A format line alone is a complete file and gives the default work.
    EXPECT_EQ(Read(kHead), wb::Work{});
}

// One bad text and the fault it must give. The text is a std::string because most cases are joined
// to the format line at run time.
struct ErrorCase {
    const char* name;
    std::string text;
    // Lines count from 1; 0 means that the fault belongs to the whole file and that no line number
    // is printed.
    int line;
    WorkFileFault fault;
};

// Both readers must stop at the first fault, with the same wording, line and fault code. That
// keeps a file from being accepted by one and refused by the other.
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
        {"invalid UTF-8 after a long ASCII run", head + "# abcdefghijklmnop\xD0\n", 2,
         WorkFileFault::InvalidUtf8},
        {"an error above an invalid UTF-8 line comes first", head + "constant D 00000000\n# \xD0\n",
         2, WorkFileFault::UnknownName},
        {"a line over 1000 bytes", head + "#" + std::string(1000, ' ') + "\n", 2,
         WorkFileFault::LineTooLong},
        {"a file over 1 MB, named as a whole", head + std::string(wb::kMaxWorkFileBytes, 'x'), 0,
         WorkFileFault::TooLarge},
        {"the first error ends the reading", head + "constant A 1\nconstant D 00000000\n", 2,
         WorkFileFault::WrongWidth},
        {"a check of no quantity", head + "check D = 1\n", 2, WorkFileFault::BadCheck},
        {"a check without a value", head + "check A\n", 2, WorkFileFault::BadCheck},
        {"a check beyond its quantity", head + "check CT1 = 32\n", 2, WorkFileFault::BadCheck},
        {"a check of a cell past 32", head + "check mem[33] = 1\n", 2, WorkFileFault::BadCheck},
        {"a check with nothing", head + "check # what?\n", 2, WorkFileFault::WrongArgumentCount},
        {"a run from past 255", head + "run start 256\n", 2, WorkFileFault::AddressOutOfRange},
        {"a run of no ticks", head + "run ticks 0\n", 2, WorkFileFault::AddressOutOfRange},
        {"a run of too many ticks", head + "run ticks 1000001\n", 2,
         WorkFileFault::AddressOutOfRange},
        {"ticks in binary", head + "run ticks 0b11\n", 2, WorkFileFault::BadAddress},
        {"the ticks twice", head + "run ticks 5\nrun ticks 5\n", 3, WorkFileFault::Repeated},
        {"a run of neither kind", head + "run fast 1\n", 2, WorkFileFault::UnknownName},
        {"a run without its number", head + "run start\n", 2, WorkFileFault::WrongArgumentCount},
    };
    for (const ErrorCase& c : cases) {
        // The directory in the path shows that the message repeats the path as it was given, not
        // just the file name.
        const auto result = wb::ReadAssignedWork(c.text, "dir/prog.mpw");
        const auto* error = std::get_if<wb::WorkFileError>(&result);
        // An ASSERT, not an EXPECT, because the pointer is dereferenced below. It ends the whole
        // test, so the cases after a text that was wrongly accepted are not run.
        ASSERT_NE(error, nullptr) << c.name;
        // The reader that keeps the author's lines stops at the same error.
        const auto kept = wb::ReadWorkFile(c.text, "dir/prog.mpw");
        const auto* keptError = std::get_if<wb::WorkFileError>(&kept);
        ASSERT_NE(keptError, nullptr) << c.name;
        EXPECT_EQ(wb::Describe(*keptError), wb::Describe(*error)) << c.name;
        EXPECT_EQ(keptError->fault, error->fault) << c.name;
        EXPECT_EQ(error->line, c.line) << c.name << ": " << wb::Describe(*error);
        EXPECT_EQ(error->fault, c.fault) << c.name << ": " << wb::Describe(*error);
        const std::string place =
            c.line == 0 ? "dir/prog.mpw: " : "dir/prog.mpw:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(wb::Describe(*error), place + error->reason) << c.name;
        // The comparison above would also hold for an empty reason, so this is checked apart.
        EXPECT_FALSE(error->reason.empty()) << c.name;
    }
}

// The reason must quote the offending piece of the text, so that the user can find it without
// counting columns. Only the quoted part is searched for, which leaves the wording around it free
// to change.
TEST(WorkFile, ErrorReasonsNameWhatIsWrong) {
    const auto reason = [](const std::string& text) {
        // If the text were read without an error, std::get would throw and the test would fail.
        // The lambda returns a copy of the string, so nothing refers to the temporary result.
        return std::get<wb::WorkFileError>(wb::ReadAssignedWork(text, "f")).reason;
    };
    EXPECT_NE(reason("format microprogram-workbench 7\n").find("7"), std::string::npos);
    EXPECT_NE(reason(kHead + "condition X1 A[9]\n").find("A[9]"), std::string::npos);
    EXPECT_NE(reason(kHead + "memory 40 00000000\n").find("40"), std::string::npos);
    EXPECT_NE(reason(kHead + "teleport\n").find("teleport"), std::string::npos);
}

TEST(WorkFile, EveryExampleSavedUnchangedGivesItsOwnBytes) {
    std::vector<std::filesystem::path> examples;
    // EXAMPLES_DIR comes from the build. The iterator does not enter subdirectories, so an example
    // placed in one would not be checked.
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR)) {
        if (entry.path().extension() == ".mpw") {
            examples.push_back(entry.path());
        }
    }
    // Without a minimum, a wrong or empty directory would leave the loop below nothing to do and
    // the test would pass.
    ASSERT_GE(examples.size(), 6u);
    for (const std::filesystem::path& path : examples) {
        // Binary mode keeps the bytes as stored; text mode on Windows would turn CRLF into LF and
        // hide a change of line ends.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const wb::WorkFile file = ReadFile(bytes.str());
        // The work is passed both on its own and inside the file. With the two equal, no statement
        // counts as changed, so the writer has to give back the author's text.
        EXPECT_EQ(wb::WriteWork(file.work, file), bytes.str()) << path;
    }
}

// A commented template as an instructor writes one.
const std::string kTemplate = "# Sum of two cells.\n"
                              "#\n"
                              "# Cell 0 plus cell 1.\n"
                              "\n"
                              "format microprogram-workbench 1   # version one\n"
                              "constant A   00000001 # one\n"
                              "memory 0 00000011  # three\n"
                              "memory 4 00000000  # kept free for the result\n"
                              "# The loop.\n"
                              "word 0   0 001111 000 00000000 00000000   # clear the sum\n"
                              "word 1   1 000000 001 00000011 00000000   # done?\n"
                              "word 2   0 111111 000 00000000 00000000   # stop\n"
                              "# end of the program\n";

TEST(WorkFile, SavingKeepsTheAuthorsCommentsWhileTheirStatementsStand) {
    const wb::WorkFile file = ReadFile(kTemplate);
    // The head is what stands before the format line, with the blank line included. Keeping it
    // whole lets the saved file start with the same bytes.
    EXPECT_EQ(file.comments.head, "# Sum of two cells.\n#\n# Cell 0 plus cell 1.\n\n");
    // OwnComment gives the text without the "#" and the blanks around it, while the text above a
    // statement keeps its "#" and newline, as the next check shows.
    EXPECT_EQ(wb::OwnComment(file.comments.words[1]), "done?");
    EXPECT_EQ(file.comments.words[0].above, "# The loop.\n");
    EXPECT_EQ(file.comments.tail, "# end of the program\n");
    // The author wrote no line for constants B, C, CT1 and CT2 or for the conditions. They are
    // still at their defaults, so saving must not add them.
    EXPECT_EQ(wb::WriteWork(file.work, file), kTemplate); // the statements a file left out too

    wb::Work work = file.work;
    // A changed word loses its comment "done?", which described the old word. The new one has О/У
    // 1, ЛУ 2 and first address 7, so it goes to 7 if X2 holds and otherwise to the next word, 2;
    // the generated comment says just that.
    work.microMemory[1] = wb::MicroInstruction::FromBits(1u << 25 | 2u << 16 | 7u << 8);
    work.microMemory[0] = {};      // cleared: its line goes, the comment above it moves on
    work.mainMemory[4].SetBits(1); // changed from the zero the author wrote
    work.constB.SetBits(2);        // a statement the file left out
    // A word the author did not have. It is written after word 2 and before the closing comment,
    // with a generated mnemonic.
    work.microMemory[3] = wb::MicroInstruction::FromBits(63u << 19);
    const std::string saved = wb::WriteWork(work, file);
    // Three fates show side by side: untouched lines keep their own spacing, changed or new ones
    // take the writer's layout, and the cleared word 0 is gone. Constant B appears because it is
    // now nonzero, while C and the counters stay out.
    EXPECT_EQ(saved, "# Sum of two cells.\n"
                     "#\n"
                     "# Cell 0 plus cell 1.\n"
                     "\n"
                     "format microprogram-workbench 1   # version one\n"
                     "constant A   00000001 # one\n"
                     "constant B 00000010\n"
                     "memory 0 00000011  # three\n"
                     "memory 4 00000001\n"
                     "# The loop.\n"
                     "word 1   1 000000 010 00000111 00000000   # NOP; если X2 — на 7, иначе на 2\n"
                     "word 2   0 111111 000 00000000 00000000   # stop\n"
                     "word 3   0 111111 000 00000000 00000000   # (СТОП)\n"
                     "# end of the program\n");
    // Keeping comments must not alter the meaning: the saved text reads back to the changed work,
    // not to the one the file was loaded with.
    EXPECT_EQ(Read(saved), work);
}

// A statement its author wrote with a comment is written anew once the work says otherwise.
TEST(WorkFile, ChangedStatementsOfTheAuthorAreWrittenAnew) {
    // Each statement carries a comment, so a line kept by mistake would be easy to tell from one
    // written anew.
    const wb::WorkFile file = ReadFile("format microprogram-workbench 1\n"
                                       "addressing forced two # kept\n"
                                       "constant CT1 00011 # kept\n"
                                       "condition X2 A[0] # kept\n");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(wb::Work&);
        const char* line; // the statement's line in the saved file
    } const cases[] = {
        {"the addressing", [](wb::Work& w) { w.addressing = wb::WorkAddressing::ForcedOne; },
         "addressing forced one\n"},
        {"a constant", [](wb::Work& w) { w.constCt1.SetBits(4); }, "constant CT1 00100\n"},
        {"a condition", [](wb::Work& w) { w.conditions[1][1] = true; }, "condition X2 A[0]&A[1]\n"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        wb::Work work = file.work;
        c.change(work);
        const std::string saved = wb::WriteWork(work, file);
        // Each expected line ends in a newline right after its value, so it is found only if "#
        // kept" is gone along with the old value.
        EXPECT_NE(saved.find(c.line), std::string::npos) << c.name << ":\n" << saved;
        // Reading back also proves that the old statement was replaced and not left beside the new
        // one, since a second statement for the same item is refused as Repeated.
        EXPECT_EQ(Read(saved), work) << c.name;
    }
}

// An assignment as an instructor writes one: the task in the head, the checks with what they
// mean, among the data.
const std::string kAssignment = "# Add cells 0 and 1 into cell 2.\n"
                                "\n"
                                "format microprogram-workbench 1\n"
                                "# How it is graded.\n"
                                "check mem[2] = 8     # the sum\n"
                                "run   ticks 40\n"
                                "memory 0 00000011\n"
                                "check outcome=ticks\n"
                                "run start 0\n"
                                "memory 1 00000101\n"
                                "check mem[ 1 ] = 0b101  # cell 1 left alone\n";

TEST(WorkFile, AnAssignmentsRunAndChecksComeBackAsWritten) {
    const wb::WorkFile file = ReadFile(kAssignment);
    // ASSERT because the checks are indexed below.
    ASSERT_EQ(file.assignment.checks.size(), 3u);
    EXPECT_EQ(file.assignment.checks[0].text, "mem[2] = 8");
    // The stored text is brought to one spacing, so "outcome=ticks" gains blanks and "mem[ 1 ]"
    // loses them. The notation of the value stays: 0b101 is not turned into 5.
    EXPECT_EQ(file.assignment.checks[1].text, "outcome = ticks");
    EXPECT_EQ(file.assignment.checks[2].text, "mem[1] = 0b101");
    // The two run lines stand apart in the file, ticks before start, and are gathered into one
    // plan: start at 0, for 40 ticks.
    EXPECT_EQ(file.assignment.run, (wb::RunPlan{0, 40}));
    EXPECT_EQ(wb::OwnComment(file.comments.checks[0]), "the sum");
    EXPECT_EQ(file.comments.checks[0].above, "# How it is graded.\n");
    EXPECT_EQ(file.comments.head, "# Add cells 0 and 1 into cell 2.\n\n");
    // The grader's reader, which keeps no comments, reads the same work and assignment.
    const auto assigned = wb::ReadAssignedWork(kAssignment, "t.mpw");
    // Stops the test with a clear failure before std::get below could throw.
    ASSERT_TRUE(std::holds_alternative<wb::AssignedWork>(assigned));
    EXPECT_EQ(std::get<wb::AssignedWork>(assigned).work, file.work);
    EXPECT_EQ(std::get<wb::AssignedWork>(assigned).assignment, file.assignment);

    // Saved unchanged: the same bytes, each statement where its author put it.
    EXPECT_EQ(wb::WriteWork(file.work, file), kAssignment);
    // A student's solution changes the work and keeps every line of the assignment.
    wb::Work solved = file.work;
    // Operation 63 is the stop word. Writing it to address 0 changes the work alone, so the run
    // and the checks must come through the save untouched.
    solved.microMemory[0] = wb::MicroInstruction::FromBits(63u << 19);
    const std::string saved = wb::WriteWork(solved, file);
    // The saved text is compared after reading it again and not as a whole, because the new word
    // adds a line whose place is not the point here.
    const wb::WorkFile back = ReadFile(saved);
    EXPECT_EQ(back.assignment, file.assignment);
    // The loop indexes both lists by the length of the first, so a shorter second list has to end
    // the test here.
    ASSERT_EQ(back.comments.checks.size(), file.comments.checks.size());
    for (std::size_t i = 0; i < file.comments.checks.size(); ++i) {
        EXPECT_EQ(back.comments.checks[i].above, file.comments.checks[i].above);
        EXPECT_EQ(back.comments.checks[i].line, file.comments.checks[i].line);
    }
    EXPECT_EQ(back.comments.runTicks.line, file.comments.runTicks.line);
    EXPECT_EQ(back.work, solved);
    // A file without any stays as it was: no run or check line is added.
    const wb::WorkFile plain = ReadFile(kTemplate);
    // With no run or check statement the assignment equals a default one, which lets code tell
    // plain files from assignments by comparing.
    EXPECT_EQ(plain.assignment, wb::Assignment{});
    EXPECT_EQ(wb::WriteWork(plain.work, plain).find("check"), std::string::npos);
}

// A task written checks first, then the words the student completes: saving keeps that order,
// a changed word in its place, a new one after the word before it, a cleared one's comment
// over what follows.
TEST(WorkFile, SavingKeepsTheOrderTheAuthorWrote) {
    // The constant stands after the words and the checks before them, unlike the writer's own
    // order. A writer that sorted its statements would fail the byte comparison.
    const std::string task = "# Put 5 into A.\n"
                             "format microprogram-workbench 1\n"
                             "check A = 5   # the answer\n"
                             "check outcome = stopped\n"
                             "# The words to complete.\n"
                             "word 0 0 000001 000 00000000 00000000   # A(1:8):=const\n"
                             "word 2 0 111111 000 00000000 00000000   # stop\n"
                             "constant A 00000101\n"
                             "# end\n";
    const wb::WorkFile file = ReadFile(task);
    EXPECT_EQ(wb::WriteWork(file.work, file), task);

    wb::Work work = file.work;
    // The three edits meet at one spot: word 1 belongs after word 0, which is itself cleared, so
    // the place has to be remembered even though the line before it vanishes.
    work.microMemory[1] = wb::MicroInstruction::FromBits(63u << 19); // new, after word 0
    work.constA.SetBits(6);                                          // changed in its place
    work.microMemory[0] = {}; // cleared: the comment above it stays over word 1
    const std::string saved = wb::WriteWork(work, file);
    // The new word has the padded address of generated lines, while word 2 keeps the author's
    // single blank. The check still asks for A = 5 although the constant is now 6: an assignment
    // does not follow the work.
    EXPECT_EQ(saved, "# Put 5 into A.\n"
                     "format microprogram-workbench 1\n"
                     "check A = 5   # the answer\n"
                     "check outcome = stopped\n"
                     "# The words to complete.\n"
                     "word 1   0 111111 000 00000000 00000000   # (СТОП)\n"
                     "word 2 0 111111 000 00000000 00000000   # stop\n"
                     "constant A 00000110\n"
                     "# end\n");
    EXPECT_EQ(Read(saved), work);
}

// Editors differ in how they end lines, and a save that changed this would mark the entire file as
// modified.
TEST(WorkFile, LineEndsAndByteOrderMarkComeBackAsTheyWere) {
    const std::string lf = "# c\nformat microprogram-workbench 1\nconstant A 00000001\n";
    // The last case mixes endings: LF ends the lines, and the CRs before some of them must come
    // back too, even two in a row. A single line-end setting for the file would not be enough to
    // restore them.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"LF", lf},
        {"CRLF", "# c\r\nformat microprogram-workbench 1\r\nconstant A 00000001\r\n"},
        {"CR alone, as old editors end lines",
         "# c\rformat microprogram-workbench 1\rconstant A 00000001\r"},
        {"a byte-order mark", "\xEF\xBB\xBF" + lf},
        {"LF, with stray CRs before some LFs",
         "# c\nformat microprogram-workbench 1\nconstant A 00000001\r\n# end\r\r\n"},
    };
    for (const auto& [name, text] : cases) {
        const auto read = wb::ReadWorkFile(text, "f.mpw");
        const auto* file = std::get_if<wb::WorkFile>(&read);
        // The message is built only when the assertion fails. The result then holds an error, so
        // std::get does not throw.
        ASSERT_NE(file, nullptr) << name << ": " << wb::Describe(std::get<wb::WorkFileError>(read));
        EXPECT_EQ(wb::CellsValue(file->work.constA), 1u) << name;
        // The work is unchanged, so any difference can only come from line ends, the mark or the
        // layout.
        EXPECT_EQ(wb::WriteWork(file->work, *file), text) << name;
    }
    // A long file of CR-ended lines is read as lines, not refused as one long line.
    std::string cr = "format microprogram-workbench 1\r";
    // A hundred lines of 47 or 48 bytes make about 4800 in all, far over the 1000 bytes allowed
    // for one line. If CR did not end a line, the text would be refused as too long.
    for (int a = 0; a < 100; ++a) {
        cr += "word " + std::to_string(a) + " 0 000001 000 00000000 00000000 # load A\r";
    }
    // Word 99 is the last line, so finding it proves that the reading went through to the end.
    EXPECT_EQ(Read(cr).microMemory[99].Bits(), 1u << 19);
}

// The generated comment depends on the addressing and on О/У, ЛУ and the two addresses, not on the
// operation alone. This table covers each rule for where a word goes next.
TEST(WorkFile, GeneratedCommentsSayWhereAWordGoes) {
    using wb::WorkAddressing;
    struct Case {
        const char* name;
        WorkAddressing addressing;
        unsigned address;
        // The fields in the order of the text: О/У, operation, ЛУ, first address, second address.
        unsigned ou, mo, lu, a1, a2;
        const char* comment;
    };
    // Natural addressing jumps only when О/У is 1; otherwise ЛУ and the addresses are ignored, as
    // in the first row. A condition that fails goes to the next word there, and to the first
    // address under the forced rules. One that holds goes to the second address with two
    // addresses, and to the first plus one with one address. That sum wraps in 8 bits: 255 + 1
    // gives 0, as the row with both rules shows.
    const std::vector<Case> cases = {
        {"natural, operational", WorkAddressing::Natural, 4, 0, 15, 1, 9, 0, "A:=0"},
        {"natural, the last word goes on to 255", WorkAddressing::Natural, 254, 0, 15, 0, 0, 0,
         "A:=0"},
        {"natural, jump", WorkAddressing::Natural, 7, 1, 0, 0, 3, 0, "NOP; переход на 3"},
        {"natural, conditional jump", WorkAddressing::Natural, 6, 1, 0, 1, 8, 0,
         "NOP; если X1 — на 8, иначе на 7"},
        {"natural, ЛУ 5 repeats the word", WorkAddressing::Natural, 6, 1, 0, 5, 8, 0,
         "NOP; переход на себя (6)"},
        {"two addresses", WorkAddressing::ForcedTwo, 7, 0, 0, 3, 9, 20,
         "NOP; если X3 — на 20, иначе на 9"},
        {"two addresses, no condition", WorkAddressing::ForcedTwo, 7, 1, 15, 0, 9, 20,
         "A:=0; переход на 9"},
        {"one address", WorkAddressing::ForcedOne, 7, 0, 24, 1, 2, 0,
         "CT2:=CT2+1; если X1 — на 3, иначе на 2"},
        {"both rules: the one-address rule decides", WorkAddressing::Forced, 7, 0, 0, 2, 255, 20,
         "NOP; если X2 — на 0, иначе на 255"},
        {"neither rule", WorkAddressing::ForcedNone, 7, 0, 0, 0, 9, 0, "NOP; переход на себя (7)"},
        {"no microoperation", WorkAddressing::Natural, 0, 0, 30, 0, 0, 0, "Ошибка в МК"},
    };
    for (const Case& c : cases) {
        wb::Work work;
        work.addressing = c.addressing;
        // Shifts bind tighter than |, so no brackets are needed. Each case has some nonzero field;
        // a word of all zeros would get no line, and there would be no comment to find.
        work.microMemory[c.address] =
            wb::MicroInstruction::FromBits(c.ou << 25 | c.mo << 19 | c.lu << 16 | c.a1 << 8 | c.a2);
        const std::string text = wb::WriteWork(work);
        // This is the only word in the work and words are written last, so the rest of the text is
        // that single line. Adding 1 skips the newline that the search used to match the start of
        // a line.
        const std::string line = text.substr(text.find("\nword ") + 1);
        // The comment must run to the end of the line, so extra text after it fails as well.
        EXPECT_EQ(line.substr(line.find("# ") + 2), std::string(c.comment) + "\n") << c.name;
    }
}

TEST(WorkFile, LookAlikeLettersAreNamed) {
    const auto reason = [](const std::string& line) {
        const auto read = wb::ReadAssignedWork(kHead + line + "\n", "f.mpw");
        const auto* error = std::get_if<wb::WorkFileError>(&read);
        // A text that is accepted gives the word "read" instead of an exception, so a failed
        // comparison shows what happened and the other cases still run.
        return error != nullptr ? error->reason : std::string("read");
    };
    // Each written with Cyrillic letters where the name has Latin ones, and the other way.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"condition \u04251 A[0]", "«\u0425» — кириллическая буква, а в имени X1 — латинская X"},
        {"condition X1 \u0421\u04222[2]",
         "«\u0421» — кириллическая буква, а в имени CT2[2] — латинская C"},
        {"constant \u0410 00000000", "«\u0410» — кириллическая буква, а в имени A — латинская A"},
        {"condition X2 heCT1[1]",
         "«h» — латинская буква, а в имени неCT1[1] — кириллическая \u043D"},
        {"w\u043Erd 0 0 000000 000 00000000 00000000",
         "«\u043E» — кириллическая буква, а в имени word — латинская o"},
        {"addressing f\u043Erced",
         "«\u043E» — кириллическая буква, а в имени forced — латинская o"},
    };
    for (const auto& [line, hint] : cases) {
        // The hint is searched for inside the reason, which may say more around it. Only the first
        // wrong letter is named: in heCT1[1] both h and e are Latin, and the hint speaks of h.
        EXPECT_NE(reason(line).find(hint), std::string::npos) << line << ": " << reason(line);
    }
    // X9 is no look-alike of a known name, so the whole reason is compared to prove that no hint
    // about letters is added.
    EXPECT_EQ(reason("condition X9 A[0]"), "нет условия «X9»: X1, X2 или X3");
}

// The random work varies every statement that holds part of a work, so that a statement added
// to the reader and writer is also in this round trip.
TEST(WorkFile, RandomWorkSurvivesWriteAndRead) {
    // Splits a text into its distinct lines, so that files can be compared without regard to order
    // or repeats.
    const auto linesOf = [](const std::string& text) {
        std::set<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.insert(line);
        }
        return lines;
    };
    // Lines that an empty work also has, such as a zero constant, prove nothing about variation
    // and are left out of the count.
    const std::set<std::string> emptyWork = linesOf(wb::WriteWork(wb::Work{}));
    std::map<std::string, int> varied;
    // A fixed seed makes a failure repeatable with the same library. The standard fixes the
    // generator's numbers but not how distributions use them, so another standard library may draw
    // other works.
    std::mt19937 random(20261223);
    for (int i = 0; i < 300; ++i) {
        const wb::Work work = wbtest::RandomWork(random);
        const wb::Assignment assignment = wbtest::RandomAssignment(random);
        // Only the assignment is filled in. With no author's text to follow, the writer has to
        // produce each line itself.
        const std::string text = wb::WriteWork(work, wb::WorkFile{{}, {}, assignment});
        for (const std::string& line : linesOf(text)) {
            if (!emptyWork.contains(line)) {
                // The text up to the first blank is the statement's keyword, so "constant A
                // 00000001" counts under "constant".
                ++varied[line.substr(0, line.find(' '))];
            }
        }
        const auto read = wb::ReadWorkFile(text, "random.mpw");
        const wb::WorkFile* back = std::get_if<wb::WorkFile>(&read);
        ASSERT_NE(back, nullptr) << wb::Describe(std::get<wb::WorkFileError>(read)) << "\n" << text;
        ASSERT_EQ(back->work, work) << text;
        ASSERT_EQ(back->assignment, assignment) << text;
        // Written with the comments just read, the text must not change, so repeated saving does
        // not drift.
        ASSERT_EQ(wb::WriteWork(back->work, *back), text);
        // Without those comments the writer must generate the same text again, which shows that it
        // depends on the work and the assignment alone.
        ASSERT_EQ(wb::WriteWork(back->work, wb::WorkFile{{}, {}, back->assignment}), text);
        // Read without its comments, the same work.
        ASSERT_EQ(Read(text), work) << text;
    }
    // The list comes from the code under test, so a keyword added there fails here until the
    // random work or assignment produces it. The format line is the same in each file and cannot
    // vary.
    for (const std::string_view keyword : wb::WorkStatementKeywords()) {
        if (keyword != "format") {
            // Indexing the map gives 0 for a keyword that was never counted, so a missing one
            // fails the comparison like any other.
            EXPECT_GT(varied[std::string(keyword)], 0) << "no random work varies " << keyword;
        }
    }
}

} // namespace
