#pragma once

// The workbench file (".mpw"): plain UTF-8 text, one statement a line, "#" starts a comment.
//
//     format microprogram-workbench 1
//     addressing natural | forced two | forced one | forced | forced none
//     constant A|B|C|CT1|CT2 BITS            8 bits, 5 for the counters
//     condition X1|X2|X3 [TERMS]             e.g. A[0]&неCT1[2]; nothing: the empty condition
//     memory ADDR BITS                       ADDR 0..32, 8 bits
//     word ADDR OU MO LU A1 A2               ADDR 0..254, fields of 1, 6, 3, 8, 8 bits
//     run start ADDR | run ticks N           an assignment's run: ADDR 0..255, N 1..1000000
//     check NAME = VALUE                     what the run must give (checks.h), any number
//     case NAME                              a test case: the constant, memory, run and check
//                                            lines after it, up to the next case, are its own
//
// The format line comes first; every other statement at most once per name or address, and
// what a file leaves out is zero (natural addressing, empty conditions). Lines end in LF, CRLF
// or, in a file with no LF at all, CR.
//
// What the author wrote besides the work is kept (WorkComments), so that saving a file gives
// back the comment block at its head and every statement's line, comment and all, while the
// statement says what it said; a changed or new statement is written with a generated comment.
//
// The run and check statements make the file an assignment (assignment.h). They came after the
// first readers, which refuse a file holding them by its unknown keyword rather than misread
// it, and a file without them is as it always was: the version stays 1. The case statement came
// later still and is read the same way: a reader before it refuses a task with cases at its
// first "case" line, and reads a task without cases as it always has. Cases stand after every
// other statement, at most 64 of them, each with a name of its own and at least one check (its
// own or the task's).

#include "assignment.h"
#include "constants.h"
#include "work.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wb {

inline constexpr std::size_t kMaxWorkFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxWorkLineBytes = 1000;

enum class WorkFileFault {
    TooLarge,
    InvalidUtf8,
    LineTooLong,
    NoFormatLine,
    OtherFormat,
    OtherVersion,
    UnknownKeyword,
    WrongArgumentCount,
    UnknownName,
    WrongWidth,
    WrongDigit,
    BadAddress,
    AddressOutOfRange,
    UnknownTerm,
    Repeated,
    CellNeverWritten,
    BadCheck,
    CaseStatement,
    EmptyCase,
};

// Why a file could not be read: its name, the 1-based line (0: the file as a whole), the reason
// in Russian. The file name and the texts quoted from the file are as they came: escape them
// (EscapeControls, text.h) before showing them.
struct WorkFileError {
    std::string file;
    int line = 0;
    WorkFileFault fault = WorkFileFault::TooLarge;
    std::string reason; // UTF-8
};

// "file:line: reason", as messages name a place in a file; "file: reason" for the whole file.
std::string Describe(const WorkFileError& error);

// One statement as its author wrote it.
struct KeptStatement {
    std::string above; // the comment and blank lines just above it, each ended by "\n"
    std::string line;  // the statement's line, its own comment included; empty: not in the file
    int place = 0;     // its place among the file's statements, 1 for the first; 0: not in it

    friend bool operator==(const KeptStatement&, const KeptStatement&) = default;
};

// The statement's own comment: what follows its "#", without the blanks around it.
std::string_view OwnComment(const KeptStatement& statement);

// Everything of a file's text that is not the work, by statement. A default one is a new file's.
struct WorkComments {
    bool byteOrderMark = false;
    std::string lineEnd = "\n";
    std::string head = "# Microprogram workbench\n"; // the lines before the format line
    KeptStatement format;
    KeptStatement addressing;
    std::array<KeptStatement, kConstantCount> constants; // by kConstants
    std::array<KeptStatement, kConditionCount> conditions;
    std::array<KeptStatement, kMainMemoryCells> memory;
    std::array<KeptStatement, kMicroMemoryWords> words;
    KeptStatement runStart;
    KeptStatement runTicks;
    std::vector<KeptStatement> checks; // by the assignment's checks
    // Each test case's lines as written, from the comment above its case line to the next
    // case's, written back as they are (a task is the instructor's: the student never changes
    // it), and its checks' lines for what each check means.
    struct KeptCase {
        std::string text;
        std::vector<KeptStatement> checks;

        friend bool operator==(const KeptCase&, const KeptCase&) = default;
    };
    std::vector<KeptCase> cases;
    std::string tail; // the comment and blank lines after the last statement

    friend bool operator==(const WorkComments&, const WorkComments&) = default;
};

// A work as a file holds it: the work, what its author wrote around it, and the assignment it
// is graded by (none: started at 0 by "Автомат", no checks). The assignment is the file's, not
// the workbench's: the student opens it, cannot change it, and saving writes it back.
struct WorkFile {
    Work work;
    WorkComments comments;
    Assignment assignment{};
};

// Reads a whole file's text; file names the file in an error. Either the work, complete, or
// the first error: nothing of a broken file is ever used.
std::variant<WorkFile, WorkFileError> ReadWorkFile(std::string_view text, std::string_view file);

// A work and the assignment it is graded by, without what its author wrote around them: what a
// grader reads, which never saves the file, and so never makes or frees the comments.
struct AssignedWork {
    Work work;
    Assignment assignment{};
};
std::variant<AssignedWork, WorkFileError> ReadAssignedWork(std::string_view text,
                                                           std::string_view file);

// The file's text for a work, based on the file it came from: the basis's byte-order mark, line
// ends and head, and each statement's line as written while the work says what the basis says
// there; a statement the basis left out stays out while the work leaves it at zero. Every other
// statement is generated, its comment saying what it does. The statements keep the basis's
// order; a statement the basis lacks follows the one before it in the usual order (format,
// addressing, constants, conditions, memory, words, run, checks). Reading the text gives back
// exactly the work, and writing the basis's own work gives the basis's bytes again when its
// lines all ended alike. The basis's assignment is written as the basis holds it.
std::string WriteWork(const Work& work, const WorkFile& basis);
// A new file's text: as if based on an empty work with no comments of its author.
std::string WriteWork(const Work& work);

// The statements' keywords, in the order a file is written: the random works' test holds its
// generator to every statement with it, so that a statement added without a way to vary it fails.
std::vector<std::string_view> WorkStatementKeywords();

} // namespace wb
