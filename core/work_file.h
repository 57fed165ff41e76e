#pragma once

// The workbench file (".mpw"): plain UTF-8 text, one statement a line, "#" starts a comment.
//
//     format microprogram-workbench 1
//     addressing natural | forced two | forced one | forced | forced none
//     constant A|B|C|CT1|CT2 BITS            8 bits, 5 for the counters
//     condition X1|X2|X3 [TERMS]             e.g. A[0]&неCT1[2]; nothing: the empty condition
//     memory ADDR BITS                       ADDR 0..32, 8 bits
//     word ADDR OU MO LU A1 A2               ADDR 0..254, fields of 1, 6, 3, 8, 8 bits
//
// The format line comes first; every other statement at most once per name or address, and
// what a file leaves out is zero (natural addressing, empty conditions).

#include "work.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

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
};

// Why a file could not be read: its name, the 1-based line, the reason in Russian.
struct WorkFileError {
    std::string file;
    int line = 0;
    WorkFileFault fault = WorkFileFault::TooLarge;
    std::string reason; // UTF-8
};

// "file:line: reason", as messages name a place in a file.
std::string Describe(const WorkFileError& error);

// Reads a whole file's text; file names the file in an error. Either the work, complete, or
// the first error: nothing of a broken file is ever used.
std::variant<Work, WorkFileError> ReadWork(std::string_view text, std::string_view file);

// The file's text for a work. ReadWork gives back exactly the same work, and writing what was
// read gives the same bytes again.
std::string WriteWork(const Work& work);

} // namespace wb
