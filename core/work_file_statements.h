#pragma once

// The statements of the workbench file (work_file.h), as its reader and its writer both know
// them: one row per statement, and the words their arguments are written in.

#include "conditions.h"
#include "work.h"
#include "work_file.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wb::work_file {

inline constexpr std::string_view kFormatName = "microprogram-workbench";
inline constexpr std::string_view kFormatVersion = "1";
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One row per addressing: its words in the file and the value it stands for.
struct AddressingRow {
    std::string_view words;
    WorkAddressing addressing;
};
inline constexpr std::array<AddressingRow, 5> kAddressingRows{{
    {"natural", WorkAddressing::Natural},
    {"forced two", WorkAddressing::ForcedTwo},
    {"forced one", WorkAddressing::ForcedOne},
    {"forced", WorkAddressing::Forced},
    {"forced none", WorkAddressing::ForcedNone},
}};

inline constexpr std::array<std::string_view, kConditionCount> kConditionNames{"X1", "X2", "X3"};

// The 44 grid positions by the text of their term, "A[0]" to "неCT2[4]"; made once, as every
// condition line looks its terms up among them.
const std::string& TermUtf8(int position);

using Args = std::span<const std::string_view>;

class Reader;
class Writer;

// One row per statement: its keyword, how it is written (the message on a wrong count of
// arguments shows it), its reader and its writer. A writer puts down all statements of its
// keyword; the rows stand in the order a file is written. Adding a statement is a row in
// work_file_statements.cpp, a reader (work_file_reader.cpp) and a writer
// (work_file_writer.cpp), and a place in WorkComments.
struct Statement {
    std::string_view keyword;
    std::string_view shape;
    bool (Reader::*read)(const Args& args);
    void (*write)(Writer& writer, const Work& work, const WorkFile& basis);
};

// The rows, in the order a file is written.
std::span<const Statement> Statements();
const Statement* StatementOf(std::string_view keyword);
std::vector<std::string> Keywords();

} // namespace wb::work_file
